#include "data/PlayerClassifyController.h"

#include "data/DataController.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "services/FirebaseServiceController.h"

TV_REGISTER_BEHAVIOUR(PlayerClassifyController);

PlayerClassifyController* PlayerClassifyController::instance = nullptr;

namespace {

template <class Record>
void ReadInto(const std::optional<std::string>& text, Record& record, const char* name) {
  Record fresh;
  std::string error;
  if (text && !engine::TryFromJsonText(*text, fresh, &error))
    engine::Log::Error(std::string("Definition \"") + name + "\" does not read (" + error + "); using its defaults");
  record = text && error.empty() ? fresh : Record{};
}

int KeysGranted() {
  DataController* hub = DataController::Instance();
  return hub ? hub->GetTotalKeyGranted() : 0;
}

}  // namespace

PlayerClassifyController::~PlayerClassifyController() {
  if (instance == this) instance = nullptr;
}

void PlayerClassifyController::OnEnable() {
  if (instance == this) return;
  if (!instance) {
    instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
    return;
  }
  engine::Object::Destroy(gameObject());
}

void PlayerClassifyController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void PlayerClassifyController::LoadData() {
  ReadInto(FirebaseServiceController::GetPlayerClassifyData(), playerClassifyData, "player_classify_data");
  ReadInto(FirebaseServiceController::GetNewUpdateData(), newUpdateData, "new_update");
  ReadInto(FirebaseServiceController::GetShopRewardRubyData(), shopRewardRubyData, "shop_reward_ruby");
  ReadInto(FirebaseServiceController::GetEarthData(), earthData, "earth_data");
}

int PlayerClassifyController::GetPlayerClassifyLevel() const {
  DataController* hub = DataController::Instance();
  float spent = hub ? hub->UserIapValue() : 0;
  if (spent >= playerClassifyData.moneyThreshold) return 4;
  if (spent > 0) return 3;
  if (spent != 0) return 0;
  int keys = KeysGranted();
  const std::vector<int>& t = playerClassifyData.keyThresholds;
  if (t.size() >= 2 && keys >= t[1]) return 2;
  if (!t.empty() && keys >= t[0]) return 1;
  return 0;
}

void PlayerClassifyController::UpdatePlayerClassifyLevel() {
  DataController* hub = DataController::Instance();
  if (!hub) return;
  float v = hub->UserIapValue();
  std::string label = "f1";
  if (v > 300) label = "i300";
  else if (v > 150) label = "i150";
  else if (v > 50) label = "i50";
  else if (v > 25) label = "i25";
  else if (v > 10) label = "i10";
  else if (v > 3) label = "i3";
  else if (v > 0) label = "i1";
  else if (v == 0) {
    int keys = KeysGranted();
    const std::vector<int>& t = playerClassifyData.keyThresholds;
    if (t.size() >= 2 && keys >= t[1]) label = "f3";
    else if (!t.empty() && keys >= t[0]) label = "f2";
  }
  hub->SetPayingType(label);
}

void PlayerClassifyController::SaveGameResult(bool gameResult, bool isUseItem) {
  if (gameResult) ++winCount;
  else ++loseCount;
  if (DataController* hub = DataController::Instance()) hub->GetGameData().SaveGameResult(gameResult, isUseItem);
}

int PlayerClassifyController::GetPlayerTier() const {
  DataController* hub = DataController::Instance();
  if (!hub || hub->currentChapter <= 1) return 0;
  return hub->GetGameData().PlayerTier();
}
