// The "Zones" scene's carousel of islands: it lays its cells out along the
// snapping scroll view, selects and centres a tapped island, and a second
// tap on it, with the keys its zone needs, returns to the main menu on that
// zone. The back key returns without a change.
#pragma once
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/SnapScrollList.h"
#include "menu/Context.h"
#include "menu/IslandElement.h"

class IslandPanelController : public engine::Behaviour {
 public:
  engine::Ref<engine::SnapScrollList> scroller;
  float cellInterval = 0.2f;  // scroll units between cells
  float scrollOffset = 0.5f;  // where the selected cell sits in the view
  bool loop = false;
  engine::Ref<engine::Object> rootZone;  // its animator plays "Appear" and "Disappear"
  std::vector<engine::Ref<IslandElement>> pool;
  TV_BEHAVIOUR(IslandPanelController, engine::Behaviour, scroller, cellInterval, scrollOffset, loop, rootZone, pool)

  static constexpr int kItemCount = 5;
  static constexpr float kSelectSeconds = 0.35f;
  static constexpr float kCloseSeconds = 0.2f;

  float currentPosition = 0;
  bool isQuit = false;
  Context* GetContext() const { return context_.get(); }

  void Awake() override;
  void Start() override;
  void Update() override;

  void SelectCell(int index);
  void UpdatePosition(float position) { UpdatePosition(position, false); }
  void UpdatePosition(float position, bool forceRefresh);
  void Refresh() { UpdatePosition(currentPosition, false); }
  void UpdateSelection(int index);
  static int CircularIndex(int i, int size);
  void DelayClose();

 private:
  engine::Routine Close();
  std::shared_ptr<Context> context_ = std::make_shared<Context>();
};
