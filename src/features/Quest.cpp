#include "features/Quest.h"

#include <algorithm>
#include <filesystem>

#include "data/DataController.h"
#include "data/MessageManager.h"
#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "platform/Localization.h"

// ---- texts ----

std::string Quest::Name() const { return Localization::GetTranslation(nameKey, defaultName); }

std::string Quest::Description() const {
  return Localization::Format(Localization::GetTranslation(descriptionKey, description),
                              {std::to_string(rewardThreshold)});
}

std::string Quest::Progress() const {
  if (count >= rewardThreshold) return Localization::GetTranslation("achi_complete", "Completed");
  return std::to_string(count) + "/" + std::to_string(rewardThreshold);
}

// ---- the bus ----

void Quest::Register() {
  if (MessageManager* bus = MessageManager::Instance()) bus->AddSubcriber(messageType, this);
}

void Quest::UnRegister() {
  if (MessageManager* bus = MessageManager::Instance()) bus->RemoveSubcriber(messageType, this);
}

// ---- states ----

void Quest::Active() {
  isActivated = true;
  SaveToJson();
}

void Quest::Deactive() {
  UnRegister();
  Reset();
  SaveToJson();
}

void Quest::Reset() {
  count = 0;
  isClaimed = false;
  isActivated = false;
}

int Quest::CompareTo(const Quest* other) const {
  if (!other) return 1;
  return id < other->id ? -1 : (id > other->id ? 1 : 0);
}

// ---- the quest file ----

std::string Quest::Folder() { return engine::Application::persistentDataPath() + SAVE_FOLDER; }

std::string Quest::FilePath() const {
  std::string file = name;
  std::replace(file.begin(), file.end(), ' ', '_');
  return Folder() + file + ".quest";
}

void Quest::SaveToJson() const {
  std::error_code ec;
  std::filesystem::create_directories(Folder(), ec);
  if (!engine::WriteFileAtomic(FilePath(), FileText()))
    engine::Log::Error("Quest \"" + name + "\": its file could not be written; its progress stays in memory");
}

bool Quest::ReadFileText(std::string& text) const {
  const std::string path = FilePath();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return false;
  std::optional<std::string> bytes = engine::ReadFile(path);
  if (!bytes) {
    engine::Log::Error("Quest file " + path + " cannot be read; the quest keeps what it holds");
    return false;
  }
  text = std::move(*bytes);
  return true;
}

void Quest::LogUnreadable(const std::string& path, const std::string& error) {
  engine::Log::Error("Quest file " + path + " does not read (" + error + "); taken as missing");
}

void Quest::TakeProgress(const Quest& scratch) {
  isActivated = scratch.isActivated;
  isClaimed = scratch.isClaimed;
  count = scratch.count;
  tmpCount = count;
}

// ---- the definitions ----

namespace {

template <class Kind>
std::unique_ptr<Quest> ReadKind(const std::string& text, std::string& error) {
  auto quest = std::make_unique<Kind>();
  if (!engine::TryFromJsonText(text, *quest, &error)) return nullptr;
  return quest;
}

}  // namespace

std::unique_ptr<Quest> Quest::FromAssetText(const std::string& text, const std::string& assetName) {
  std::string kind;
  try {
    engine::Json j = engine::ParseJson(text);
    if (j.is_object() && j.contains("kind") && j["kind"].is_string()) kind = j["kind"].get<std::string>();
  } catch (const engine::JsonError& e) {
    engine::Log::Error("Quest \"" + assetName + "\" does not read (" + e.what() + "); left out");
    return nullptr;
  }
  std::string error;
  std::unique_ptr<Quest> quest;
  if (kind == "CoinQuest") quest = ReadKind<CoinQuest>(text, error);
  else if (kind == "CommonQuest") quest = ReadKind<CommonQuest>(text, error);
  else if (kind == "ItemQuest") quest = ReadKind<ItemQuest>(text, error);
  else if (kind == "LevelQuest") quest = ReadKind<LevelQuest>(text, error);
  else if (kind == "UpgradeQuest") quest = ReadKind<UpgradeQuest>(text, error);
  else error = "unknown kind \"" + kind + "\"";
  if (!quest) {
    engine::Log::Error("Quest \"" + assetName + "\" does not read (" + error + "); left out");
    return nullptr;
  }
  quest->name = assetName;
  return quest;
}

// ---- counting, per kind ----

void CoinQuest::Handle(const Message& message) {
  const int change = message.IntAt(0);
  if (change > 0) count += change;
}

void CommonQuest::Handle(const Message& /*message*/) { count += 1; }

void ItemQuest::Handle(const Message& message) {
  if (message.IntAt(0) == static_cast<int>(itemType)) count += 1;
}

bool ItemQuest::MeetUnlockRequirement() const {
  const DataController* hub = DataController::Instance();
  return hub && hub->IsItemUnlocked(static_cast<int>(itemType));
}

void LevelQuest::Handle(const Message& message) {
  switch (questType) {
    case 0: count += 1; break;
    case 1: if (message.IntAt(1) == 0) count += 1; break;
    case 2: if (message.IntAt(2) == 0) count += 1; break;
    case 3: if (message.IntAt(3) == 0) count += 1; break;
    case 4: if (message.IntAt(0) == 3) count += 1; break;
    default: break;
  }
}

void UpgradeQuest::Handle(const Message& message) {
  if (isLevelQuest) {
    if (message.IntAt(0) == 3) count += 1;
  } else {
    count += message.IntAt(1);
  }
}
