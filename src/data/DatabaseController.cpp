/*
 * Keeps one controller across scene loads and, when asked to post, makes sure the hub's record
 * carries a user id before the post is counted.
 */
#include "data/DatabaseController.h"

#include "data/DataController.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Prefs.h"

TV_REGISTER_BEHAVIOUR(DatabaseController);

DatabaseController* DatabaseController::instance = nullptr;

DatabaseController::~DatabaseController() {
  if (instance == this) instance = nullptr;
}

void DatabaseController::Awake() {
  // A later controller never takes the slot, so teardown clears it only for the one that holds it.
  if (instance) return;
  instance = this;
  engine::Object::DontDestroyOnLoad(gameObject());
}

void DatabaseController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void DatabaseController::PostData() {
  // An unset login type reads as 2, the guest value.
  if (engine::Prefs::GetInt(LOGIN_TYPE, 2) == 2) return;
  DataController* hub = DataController::Instance();
  if (!hub) return;
  GameData& record = hub->GetGameData();
  std::string clientId = record.userID;
  if (clientId.empty()) {
    clientId = engine::Prefs::GetString("ath_user_id", "");
    record.userID = clientId;
  }
  if (clientId.empty()) return;
  engine::Log::Info("DatabaseClient.ClientID " + clientId);
  ++postCount_;
}
