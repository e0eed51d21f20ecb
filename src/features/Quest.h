// A quest: a short goal that counts one kind of message on the game's bus
// until it reaches its threshold, then pays its gold when claimed. The
// definitions are text assets ("Quests/<name>"), one kind each; the quest
// controller holds them for the whole run, so a definition's progress is the
// live progress. Each one keeps its progress between runs in its quest file,
// "<data folder>/GameEvent/Quests/<name with spaces as underscores>.quest".
//
// The kinds read the payload of the message they are made for:
//   CoinQuest     OnCoinChange [change]: adds gains only
//   CommonQuest   any message: adds 1
//   ItemQuest     OnUseItem [item id]: adds 1 for its own item
//   LevelQuest    OnWinGame [state at start, burned, thrown, unserved]: by questType
//   UpgradeQuest  OnUpgradeIngredient / OnUpgradeMachine [new level, price]
#pragma once
#include <memory>
#include <string>

#include "data/IMessageHandle.h"
#include "data/ItemType.h"
#include "data/Message.h"
#include "engine/Fields.h"

class Quest : public IMessageHandle {
 public:
  static constexpr const char* SAVE_FOLDER = "/GameEvent/Quests/";

  int id = 0;
  int tier = 1;
  int coinReward = 0;
  int rewardThreshold = 0;
  int count = 0;
  int tmpCount = 0;
  bool isClaimed = false;
  bool isActivated = false;
  std::string nameKey;
  std::string defaultName;
  std::string descriptionKey;
  std::string description;  // "{0}" stands for rewardThreshold
  BraskoMessageType messageType = BraskoMessageType::OnGameStart;
  TV_FIELDS(Quest, id, tier, coinReward, rewardThreshold, count, tmpCount, isClaimed, isActivated, nameKey,
            defaultName, descriptionKey, description, messageType)

  // The asset's name, which names the quest file.
  std::string name;

  Quest() = default;
  ~Quest() override = default;

  int RewardThreshold() const { return rewardThreshold; }

  std::string Name() const;
  std::string Description() const;
  std::string Progress() const;
  bool IsCompleted() const { return count >= rewardThreshold; }

  // Subscribes to (or leaves) messageType on the bus.
  void Register();
  void UnRegister();
  // Becomes one of the active quests; saves.
  void Active();
  // Back to inactive with no progress, off the bus; saves.
  void Deactive();
  // The same without saving and without touching the subscription.
  void Reset();
  // Writes the quest file whole (through a temporary file).
  void SaveToJson() const;
  // 1 for null, else the order of the ids.
  int CompareTo(const Quest* other) const;

  // Counts one received message.
  void Handle(const Message& message) override = 0;
  // Whether the quest may be offered now.
  virtual bool MeetUnlockRequirement() const = 0;
  // Takes isActivated, isClaimed and count from the quest file (tmpCount
  // follows count); everything else stays the definition's. A missing file
  // changes nothing; one that does not read is logged and changes nothing.
  virtual void LoadFromJson() = 0;

  // The kind's name as the assets spell it ("CoinQuest").
  virtual const char* KindName() const = 0;
  // The quest file's text: compact JSON, the fields in order, the kind's last.
  virtual std::string FileText() const = 0;

  std::string FilePath() const;
  // The folder of the quest files in the current data folder.
  static std::string Folder();
  // A definition from its asset text: "kind" picks the class, the other keys
  // its fields. Null (logged) for an unknown kind or a text that does not read.
  static std::unique_ptr<Quest> FromAssetText(const std::string& text, const std::string& assetName);

 protected:
  // The file's progress values, when the file exists and reads; the scratch
  // record of the kind starts at zero progress, so missing keys read as 0 and false.
  template <class Kind>
  void LoadProgressAs();
  void TakeProgress(const Quest& scratch);
  // The file's text, or nullopt when there is none; logs a file that cannot be read.
  bool ReadFileText(std::string& text) const;
  static void LogUnreadable(const std::string& path, const std::string& error);
};

// The parts every kind shares, written once: its file text and its reader.
template <class Kind>
class QuestOf : public Quest {
 public:
  std::string FileText() const override { return engine::ToJsonText(static_cast<const Kind&>(*this)); }
  void LoadFromJson() override { LoadProgressAs<Kind>(); }
};

template <class Kind>
void Quest::LoadProgressAs() {
  std::string text;
  if (!ReadFileText(text)) return;
  Kind scratch;
  std::string error;
  if (!engine::TryFromJsonText(text, scratch, &error)) {
    LogUnreadable(FilePath(), error);
    return;
  }
  TakeProgress(scratch);
}

class CoinQuest : public QuestOf<CoinQuest> {
 public:
  TV_FIELDS_BASE(CoinQuest, Quest)
  void Handle(const Message& message) override;
  bool MeetUnlockRequirement() const override { return true; }
  const char* KindName() const override { return "CoinQuest"; }
};

class CommonQuest : public QuestOf<CommonQuest> {
 public:
  TV_FIELDS_BASE(CommonQuest, Quest)
  void Handle(const Message& message) override;
  bool MeetUnlockRequirement() const override { return true; }
  const char* KindName() const override { return "CommonQuest"; }
};

class ItemQuest : public QuestOf<ItemQuest> {
 public:
  ItemType itemType = Anti_OverCook;
  TV_FIELDS_BASE(ItemQuest, Quest, itemType)
  void Handle(const Message& message) override;
  // The booster is unlocked for the player.
  bool MeetUnlockRequirement() const override;
  const char* KindName() const override { return "ItemQuest"; }
};

class LevelQuest : public QuestOf<LevelQuest> {
 public:
  // 0 every win, 1 nothing burned, 2 nothing thrown, 3 nobody left unserved,
  // 4 a win of a level already won three times.
  int questType = 0;
  TV_FIELDS_BASE(LevelQuest, Quest, questType)
  void Handle(const Message& message) override;
  bool MeetUnlockRequirement() const override { return true; }
  const char* KindName() const override { return "LevelQuest"; }
};

class UpgradeQuest : public QuestOf<UpgradeQuest> {
 public:
  // True: counts upgrades that reach level 3; false: adds the prices paid.
  bool isLevelQuest = false;
  TV_FIELDS_BASE(UpgradeQuest, Quest, isLevelQuest)
  void Handle(const Message& message) override;
  bool MeetUnlockRequirement() const override { return true; }
  const char* KindName() const override { return "UpgradeQuest"; }
};
