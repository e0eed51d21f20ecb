#include "features/QuestController.h"

#include <algorithm>
#include <filesystem>

#include "data/DataController.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/RunLong.h"
#include "services/AdsController.h"

TV_REGISTER_BEHAVIOUR(QuestController);

QuestController* QuestController::instance = nullptr;

namespace {

// The rows' video placements, whose counts start again with each set.
constexpr const char* kQuestPlacements[] = {"quest_ads_1", "quest_ads_2", "quest_ads_3"};
// Before the files are read, after the per-frame steps of a draw.
constexpr double kListDelay = 0.25;

}  // namespace

QuestController::~QuestController() {
  if (instance == this) instance = nullptr;
}

void QuestController::Awake() {
  if (!ClaimRunLongInstance(instance, this)) return;
  LoadDefinitions();
}

void QuestController::Start() {
  if (instance != this) engine::Object::Destroy(gameObject());
}

void QuestController::OnDestroy() {
  if (instance != this) return;
  SaveToJson();
  instance = nullptr;
}

void QuestController::OnApplicationQuit() {
  if (instance == this) SaveToJson();
}

void QuestController::LoadDefinitions() {
  registerQuests.clear();
  for (const std::string& path : questAssets) {
    std::optional<std::string> text = engine::Assets::ReadText(path);
    if (!text) {
      engine::Log::Error("Quest definition \"" + path + "\" is missing; left out");
      continue;
    }
    const std::string name = std::filesystem::path(path).filename().string();
    if (std::unique_ptr<Quest> quest = Quest::FromAssetText(*text, name)) registerQuests.push_back(std::move(quest));
  }
}

bool QuestController::IsQuestUnlocked() {
  DataController* hub = DataController::Instance();
  return hub && hub->GetLevelState(2, 1) > 0;
}

void QuestController::InitiateQuest() {
  if (!IsQuestUnlocked() || hasInit) return;
  hasInit = true;
  StartCoroutine(StartUp());
}

engine::Routine QuestController::StartUp() {
  // The flags as the definitions were authored: the files are read below.
  const auto activated =
      std::count_if(registerQuests.begin(), registerQuests.end(), [](const auto& q) { return q->isActivated; });
  const double now = DataController::NowStamp();
  const double drawnAt = engine::Prefs::GetFloat(QUEST_TIMESTAMP, 0);
  if (activated <= 2 || now - drawnAt > kSetSeconds) {
    newQuestActived = true;
    SetClaimState(false);
    if (AdsController* ads = AdsController::Instance())
      for (const char* placement : kQuestPlacements) ads->ResetAdsCount(placement);
    engine::Prefs::SetFloat(QUEST_TIMESTAMP, static_cast<float>(now));
    std::vector<Quest*> chosen;
    std::vector<int> taken;
    for (int tier = 1; tier <= kTiers; ++tier) {
      Quest* quest = DrawQuest(tier, taken);
      if (!quest) {
        engine::Log::Error("Quests: no offerable quest of tier " + std::to_string(tier) +
                           "; the set is drawn without one");
        continue;
      }
      chosen.push_back(quest);
      taken.push_back(quest->id);
    }
    std::string names;
    for (const Quest* quest : chosen) names += (names.empty() ? "" : ", ") + quest->name;
    engine::Log::Info("Quests: a new set drawn: " + names);
    for (const auto& quest : registerQuests) {
      quest->Deactive();
      co_await engine::NextFrame{};
    }
    for (Quest* quest : chosen) {
      quest->Active();
      co_await engine::NextFrame{};
    }
  }
  co_await engine::WaitForSeconds(kListDelay);
  LoadFromJson();
  activeQuests.clear();
  for (const auto& quest : registerQuests) {
    if (!quest->isActivated) continue;
    activeQuests.push_back(quest.get());
    if (!quest->isClaimed) quest->Register();
  }
  questsListed = true;
  std::string names;
  for (const Quest* quest : activeQuests) names += (names.empty() ? "" : ", ") + quest->name;
  engine::Log::Info("Quests: the active set: " + names);
}

Quest* QuestController::DrawQuest(int tier, const std::vector<int>& taken) const {
  std::vector<Quest*> eligible;
  for (const auto& quest : registerQuests)
    if (quest->tier == tier && quest->MeetUnlockRequirement() &&
        std::find(taken.begin(), taken.end(), quest->id) == taken.end())
      eligible.push_back(quest.get());
  if (eligible.empty()) return nullptr;
  return eligible[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(eligible.size())))];
}

void QuestController::LoadFromJson() {
  for (const auto& quest : registerQuests) quest->LoadFromJson();
}

void QuestController::SaveToJson() {
  std::error_code ec;
  std::filesystem::create_directories(Quest::Folder(), ec);
  for (const auto& quest : registerQuests) quest->SaveToJson();
}

bool QuestController::HasClaimableQuest() const {
  return std::any_of(activeQuests.begin(), activeQuests.end(),
                     [](const Quest* q) { return q->count >= q->rewardThreshold && !q->isClaimed; });
}

bool QuestController::HasUncompletedQuest() const {
  return std::any_of(activeQuests.begin(), activeQuests.end(),
                     [](const Quest* q) { return q->count < q->rewardThreshold && !q->isClaimed; });
}

Quest* QuestController::ActiveQuest(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= activeQuests.size()) return nullptr;
  return activeQuests[static_cast<size_t>(index)];
}

bool QuestController::IsActive(const Quest* quest) const {
  return std::find(activeQuests.begin(), activeQuests.end(), quest) != activeQuests.end();
}

void QuestController::ClaimQuest(int index) {
  Quest* quest = ActiveQuest(index);
  if (!quest) return;
  quest->isClaimed = true;
  quest->SaveToJson();
}

bool QuestController::RenewQuest(int index) {
  Quest* old = ActiveQuest(index);
  if (!old) return false;
  Quest* fresh = DrawQuest(old->tier, {old->id});
  if (!fresh) {
    engine::Log::Error("Quests: no other offerable quest of tier " + std::to_string(old->tier) + "; \"" +
                       old->name + "\" stays");
    return false;
  }
  old->Deactive();
  fresh->isActivated = true;
  fresh->SaveToJson();
  fresh->Register();
  activeQuests[static_cast<size_t>(index)] = fresh;
  return true;
}

bool QuestController::ClaimState() { return engine::Prefs::GetInt(REWARD_STATE, 0) == 1; }

void QuestController::SetClaimState(bool claimed) { engine::Prefs::SetInt(REWARD_STATE, claimed ? 1 : 0); }
