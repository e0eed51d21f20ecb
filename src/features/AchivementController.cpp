#include "features/AchivementController.h"

#include <algorithm>

#include "data/DataController.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/RunLong.h"
#include "services/FirebaseServiceController.h"

TV_REGISTER_BEHAVIOUR(AchivementController);

AchivementController* AchivementController::instance = nullptr;

std::string AchivementName(AchivementID id) {
  const int v = static_cast<int>(id);
  return "Achivement_" + std::to_string(v == kAchivementCount - 1 ? 0 : v + 1);
}

std::optional<AchivementID> AchivementFromName(const std::string& name) {
  for (int v = 0; v < kAchivementCount; ++v)
    if (AchivementName(static_cast<AchivementID>(v)) == name) return static_cast<AchivementID>(v);
  return std::nullopt;
}

namespace {

int StepShown(const AchivementData& data) { return std::clamp(data.idDone, 0, kAchivementSteps - 1); }

}  // namespace

AchivementController::~AchivementController() {
  if (instance == this) instance = nullptr;
}

void AchivementController::Awake() {
  if (!ClaimRunLongInstance(instance, this)) {
    engine::Object::Destroy(gameObject());
    return;
  }
  if (const std::optional<std::string> text = FirebaseServiceController::GetAchivement())
    LoadDefaultAchievement(*text);
  else
    engine::Log::Error("Achievements: no definitions to read");
}

void AchivementController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

AchivementDatas& AchivementController::achivementDatas() {
  if (DataController* hub = DataController::Instance()) return hub->GetAchievementData();
  // Without the record (a scene run on its own) progress goes nowhere.
  static AchivementDatas nowhere;
  nowhere = {};
  return nowhere;
}

void AchivementController::LoadDefaultAchievement(const std::string& text) {
  AchivementDataDefaults parsed;
  std::string error;
  if (!engine::TryFromJsonText(text, parsed, &error)) {
    engine::Log::Error("Achievements: the definitions do not read (" + error + ")");
    achivementDataDefaults = {};
    return;
  }
  auto& list = parsed.Achivement;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [](const AchivementDataDefault& d) {
                              const bool whole = d.Target.size() >= kAchivementSteps &&
                                                 d.Reward.size() >= kAchivementSteps;
                              if (!whole)
                                engine::Log::Error("Achievements: \"" + d.id +
                                                   "\" lacks three targets and rewards; left out");
                              return !whole;
                            }),
             list.end());
  achivementDataDefaults = std::move(parsed);
}

AchivementDatas AchivementController::GetDefaultAchievement() const {
  AchivementDatas fresh;
  for (const AchivementDataDefault& d : achivementDataDefaults.Achivement) fresh.ListAchivementData.push_back({d.id});
  return fresh;
}

int AchivementController::GetAchivementCount() {
  return static_cast<int>(achivementDatas().ListAchivementData.size());
}

AchivementData& AchivementController::GetAchivementData(AchivementID id) {
  const std::string name = AchivementName(id);
  auto& list = achivementDatas().ListAchivementData;
  for (AchivementData& data : list)
    if (data.id == name) return data;
  list.push_back({name});
  return list.back();
}

const AchivementDataDefault* AchivementController::GetAchivementDataDefault(AchivementID id) const {
  const std::string name = AchivementName(id);
  for (const AchivementDataDefault& d : achivementDataDefaults.Achivement)
    if (d.id == name) return &d;
  return nullptr;
}

int AchivementController::GetCurrentAchivementValue(AchivementID id) { return GetAchivementData(id).CurrentValue; }

int AchivementController::GetAchivementTarget(AchivementID id) {
  const AchivementDataDefault* d = GetAchivementDataDefault(id);
  return d ? d->Target[StepShown(GetAchivementData(id))] : 0;
}

int AchivementController::GetAchivementReward(AchivementID id) {
  const AchivementDataDefault* d = GetAchivementDataDefault(id);
  return d ? d->Reward[StepShown(GetAchivementData(id))] : 0;
}

bool AchivementController::CheckAchivementNotification() {
  for (const AchivementData& data : achivementDatas().ListAchivementData) {
    if (data.idDone >= kAchivementSteps) continue;
    const std::optional<AchivementID> id = AchivementFromName(data.id);
    const AchivementDataDefault* d = id ? GetAchivementDataDefault(*id) : nullptr;
    if (d && data.CurrentValue >= d->Target[StepShown(data)]) return true;
  }
  return false;
}

void AchivementController::AddAchivementProgress(AchivementID id, int count) {
  AchivementData& data = GetAchivementData(id);
  // The one counter that a zero sets back: a run of successes.
  if (id == AchivementID::Achivement_2 && count == 0)
    data.CurrentValue = 0;
  else
    data.CurrentValue += count;
}

void AchivementController::OnServeFood(int foodId) {
  struct Dishes {
    std::vector<int> foods;
    AchivementID id;
  };
  static const std::vector<Dishes> kDishes = {
      {{1100, 1105, 1115, 1130, 1165}, AchivementID::Achivement_1},
      {{1000}, AchivementID::Achivement_3},
      {{2106, 2113, 2114, 2121}, AchivementID::Achivement_4},
      {{2000}, AchivementID::Achivement_5},
      {{2231, 2263}, AchivementID::Achivement_6},
      {{2300}, AchivementID::Achivement_7},
      {{3100, 3111, 3112, 3125, 3126}, AchivementID::Achivement_8},
      {{3216, 3233, 3251}, AchivementID::Achivement_9},
      {{3000, 3300}, AchivementID::Achivement_10},
  };
  for (const Dishes& dishes : kDishes) {
    if (std::find(dishes.foods.begin(), dishes.foods.end(), foodId) == dishes.foods.end()) continue;
    AddAchivementProgress(dishes.id, 1);
    AddAchivementProgress(AchivementID::Achivement_26, 1);
    return;
  }
}

void AchivementController::OnWinUseItems(const std::vector<int>& itemIds) {
  static const std::pair<int, AchivementID> kItems[] = {
      {100000, AchivementID::Achivement_12}, {110000, AchivementID::Achivement_13},
      {120000, AchivementID::Achivement_14}, {100100, AchivementID::Achivement_20},
      {100200, AchivementID::Achivement_21}};
  for (const auto& [item, id] : kItems)
    if (std::find(itemIds.begin(), itemIds.end(), item) != itemIds.end()) AddAchivementProgress(id, 1);
}

void AchivementController::OnEarnCoin(int /*amount*/) { AddAchivementProgress(AchivementID::Achivement_16, 1); }

void AchivementController::OnCustomerServed() { AddAchivementProgress(AchivementID::Achivement_15, 1); }

void AchivementController::OnCollectLike() { AddAchivementProgress(AchivementID::Achivement_22, 1); }

void AchivementController::OnDoCombo(int combo) {
  if (combo == 3) AddAchivementProgress(AchivementID::Achivement_17, 1);
  else if (combo == 4) AddAchivementProgress(AchivementID::Achivement_18, 1);
  else if (combo == 5) AddAchivementProgress(AchivementID::Achivement_19, 1);
}

void AchivementController::CheckAchivementWinAllChapter(int ResID) {
  if (ResID > 4) return;
  DataController* hub = DataController::Instance();
  const RestaurantData* restaurant = hub ? hub->GetRestaurantById(ResID) : nullptr;
  const std::optional<AchivementID> id = AchivementFromName("Achivement_" + std::to_string(ResID + 22));
  if (!restaurant || !id) {
    engine::Log::Warning("Achievements: no restaurant " + std::to_string(ResID) + " to check for all levels won");
    return;
  }
  const int levels = restaurant->levelProgressLock.empty() ? 0 : restaurant->levelProgressLock.back();
  AchivementData& data = GetAchivementData(*id);
  if (data.idDone >= kAchivementSteps) return;
  const int needed = data.CurrentValue + 1;
  for (int level = 1; level <= levels; ++level)
    if (hub->GetLevelState(ResID, level) < needed) return;
  data.CurrentValue = needed;
}
