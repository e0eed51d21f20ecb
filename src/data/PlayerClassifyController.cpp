/*
 * Sorts the player into a payer class from the purchase total and keys held by the data hub, and
 * hands out that class's advertisement records. LoadData fills the thresholds and per-class lists
 * and then announces them; before it runs, the getters work from the defaults, whose class lists
 * are empty. The class is worked out afresh on each call, while the paying-type label reaches the
 * hub only through UpdatePlayerClassifyLevel.
 */
#include "data/PlayerClassifyController.h"

#include "engine/RunLong.h"
#include "data/DataController.h"
#include "data/ReadDefinition.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "data/DataEvents.h"
#include "data/DefinitionSources.h"

TV_REGISTER_BEHAVIOUR(PlayerClassifyController);

PlayerClassifyController* PlayerClassifyController::instance = nullptr;

namespace {

int KeysGranted() {
  DataController* hub = DataController::Instance();
  return hub ? hub->GetTotalKeyGranted() : 0;
}

float PurchaseTotal() {
  DataController* hub = DataController::Instance();
  return hub ? hub->UserIapValue() : 0;
}

template <class Entry>
Entry ClassEntry(const std::vector<Entry>& perClass, int playerClass, const char* field) {
  // A short list yields a default-built entry here, since LoadData reports missing classes but
  // does not fill them in.
  if (playerClass >= 0 && static_cast<size_t>(playerClass) < perClass.size())
    return perClass[static_cast<size_t>(playerClass)];
  engine::Log::Error(std::string("player_classify_data: no ") + field + " entry for class " +
                     std::to_string(playerClass) + "; using the defaults");
  return Entry{};
}

}  // namespace

PlayerClassifyController::~PlayerClassifyController() {
  if (instance == this) instance = nullptr;
}

void PlayerClassifyController::OnEnable() {
  if (!ClaimRunLongInstance(instance, this)) engine::Object::Destroy(gameObject());
}

void PlayerClassifyController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void PlayerClassifyController::LoadData() {
  playerClassifyData =
      ReadDefinition<PlayerClassifyData>(DefinitionSources::GetPlayerClassifyData(), "player_classify_data");
  PlayerClassifyData& d = playerClassifyData;
  // GetPlayerClassifyLevel reads entry 0 as the bound of class 1 and entry 1 as that of class 2,
  // so a list of another length is replaced whole. With 15 and 35, 20 keys give class 1 and 35
  // keys give class 2.
  if (d.keyThresholds.size() != 2) {
    engine::Log::Error("player_classify_data: keyThresholds has " + std::to_string(d.keyThresholds.size()) +
                       " entries, 2 needed; using 15 and 35");
    d.keyThresholds = PlayerClassifyData{}.keyThresholds;
  }
  if (d.adsSettingsCollection.size() < ClassCount || d.adsFullConditions.size() < ClassCount)
    engine::Log::Error("player_classify_data: " + std::to_string(d.adsSettingsCollection.size()) +
                       " advertisement settings and " + std::to_string(d.adsFullConditions.size()) +
                       " interstitial conditions, one per class 0 to 4 needed");

  newUpdateData = ReadDefinition<NewUpdateData>(DefinitionSources::GetNewUpdateData(), "new_update");
  shopRewardRubyData =
      ReadDefinition<ShopRewardRubyData>(DefinitionSources::GetShopRewardRubyData(), "shop_reward_ruby");
  earthData = ReadDefinition<EarthData>(DefinitionSources::GetEarthData(), "earth_data");
  // Raised last, so a listener finds all four records already assigned.
  DataEvents::PlayerClassesLoaded().Invoke();
}

int PlayerClassifyController::GetPlayerClassifyLevel() const {
  const float spent = PurchaseTotal();
  // Checked from the top down: with a threshold of 5.99, a total of 5.99 gives class 4 and 2.00
  // gives class 3. Keys count only when the total is exactly 0.
  if (spent >= playerClassifyData.moneyThreshold) return 4;
  if (spent > 0) return 3;
  // A negative total is class 0 whatever the keys.
  if (spent != 0) return 0;
  const int keys = KeysGranted();
  const std::vector<int>& t = playerClassifyData.keyThresholds;
  if (t.size() >= 2 && keys >= t[1]) return 2;
  if (!t.empty() && keys >= t[0]) return 1;
  return 0;
}

AdsSettings PlayerClassifyController::GetAdsSettings() const {
  return ClassEntry(playerClassifyData.adsSettingsCollection, GetPlayerClassifyLevel(), "adsSettingsCollection");
}

AdsFullCondition PlayerClassifyController::GetAdsFullCondition() const {
  return ClassEntry(playerClassifyData.adsFullConditions, GetPlayerClassifyLevel(), "adsFullConditions");
}

std::string PlayerClassifyController::PayingTypeLabel(float v, int keys, const std::vector<int>& t) {
  // The bounds are exclusive and do not follow moneyThreshold: exactly 300 gives i150, and 5.99
  // gives i3.
  if (v > 300) return "i300";
  if (v > 150) return "i150";
  if (v > 50) return "i50";
  if (v > 25) return "i25";
  if (v > 10) return "i10";
  if (v > 3) return "i3";
  if (v > 0) return "i1";
  if (v < 0) return "f1";
  if (t.size() >= 2 && keys >= t[1]) return "f3";
  if (!t.empty() && keys >= t[0]) return "f2";
  return "f1";
}

void PlayerClassifyController::UpdatePlayerClassifyLevel() {
  DataController* hub = DataController::Instance();
  if (!hub) {
    engine::Log::Error("UpdatePlayerClassifyLevel: no data hub");
    return;
  }
  hub->SetPayingType(PayingTypeLabel(hub->UserIapValue(), KeysGranted(), playerClassifyData.keyThresholds));
}

void PlayerClassifyController::SaveGameResult(bool gameResult, bool isUseItem) {
  // The run counters move even without a hub; only the record is skipped then.
  if (gameResult) ++winCount;
  else ++loseCount;
  if (DataController* hub = DataController::Instance()) hub->GetGameData().SaveGameResult(gameResult, isUseItem);
}

int PlayerClassifyController::GetPlayerTier() const {
  DataController* hub = DataController::Instance();
  if (!hub || hub->currentChapter <= 1) return 0;
  return hub->GetGameData().PlayerTier();
}
