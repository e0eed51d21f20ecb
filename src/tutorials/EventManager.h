// The registry of the one-time gameplay tips: on a new installation it makes
// every tip pending, at start-up it restores their completion (from the
// record, else from an old tip file) and subscribes the pending ones to the
// message bus. Found by a search of the scene; it keeps no instance.
#pragma once
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "tutorials/GameEvent.h"

class EventManager : public engine::Behaviour {
 public:
  // Every tip of the game, by object name.
  std::vector<std::shared_ptr<GameEvent>> registerEvents;
  TV_BEHAVIOUR(EventManager, engine::Behaviour, registerEvents)

  bool hasInit = false;

  // Listens for the data hub's DataEvents::RunStarted.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Runs once per run; later calls return at once.
  void InitiateGameEvent();
  void UnRegisterGameEvent();
  void LoadFromJson();
  void RegisterGameEvent();
  void SaveToJson();

 private:
  // The reset of a new installation, before anything is registered.
  void FirstRunReset();
  bool firstRunChecked_ = false;
};
