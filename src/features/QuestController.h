// The quests of a run: the definitions (text assets named in `questAssets`,
// in tier order) and the three active ones, one per tier. Run-long: the first
// copy stays and survives scene loads, a later copy destroys its own object.
//
// Once level 2-1 has been won, the main menu's first opening in a run starts
// the start-up sequence: a new set is drawn when fewer than three definitions
// hold the activated flag they were authored with, or 12 hours after the last
// draw; then the quest files are read and the active quests, not yet claimed,
// are put on the bus. Every quest file is written when the controller goes.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "features/Quest.h"

class QuestController : public engine::Behaviour {
 public:
  static constexpr const char* SAVE_FOLDER = Quest::SAVE_FOLDER;
  static constexpr const char* QUEST_TIMESTAMP = "quest_timestamp";
  static constexpr const char* REWARD_STATE = "quest_reward_state";
  // How long a set lasts, in seconds.
  static constexpr double kSetSeconds = 43200;
  static constexpr int kTiers = 3;

  // The definitions' asset paths ("Quests/<name>"), in the order of the list.
  std::vector<std::string> questAssets;
  TV_BEHAVIOUR(QuestController, engine::Behaviour, questAssets)

  static QuestController* instance;
  static QuestController* Instance() { return instance; }

  // Every definition that reads, in the order of questAssets.
  std::vector<std::unique_ptr<Quest>> registerQuests;
  // The active quests, in the order of registerQuests.
  std::vector<Quest*> activeQuests;
  // A set was drawn in this run and the panel has not been opened since.
  bool newQuestActived = false;
  // The start-up sequence has been started in this run.
  bool hasInit = false;
  // The start-up sequence has listed the active quests.
  bool questsListed = false;

  ~QuestController() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // The end of the run tears the world down without destroying objects one
  // by one: the files are written here too.
  void OnApplicationQuit() override;

  // Level 1 of restaurant 2 has been won.
  static bool IsQuestUnlocked();
  // Starts the start-up sequence once per run, once quests are unlocked.
  void InitiateQuest();
  void LoadFromJson();
  void SaveToJson();
  // Some active quest is complete and not claimed.
  bool HasClaimableQuest() const;
  // Some active quest is neither complete nor claimed.
  bool HasUncompletedQuest() const;
  // Marks the quest claimed and saves it; it stays on the bus.
  void ClaimQuest(int index);
  // Swaps the active quest for another offerable one of its tier; false
  // (logged, nothing changed) when there is none.
  bool RenewQuest(int index);
  Quest* ActiveQuest(int index) const;
  bool IsActive(const Quest* quest) const;

  // The gift of the current set has been taken.
  static bool ClaimState();
  static void SetClaimState(bool claimed);

 private:
  engine::Routine StartUp();
  // A uniformly drawn offerable definition of the tier whose id is none of
  // `taken`; null when there is none.
  Quest* DrawQuest(int tier, const std::vector<int>& taken) const;
  void LoadDefinitions();
};
