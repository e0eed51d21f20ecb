/*
 * Carries the player's record between the local store and the cloud, and settles at sign-in which
 * one the run starts with. Read and token callbacks touch only the shared inbox_: the record under
 * its mutex, and atomic flags that Update consumes on the main thread. AuthAppleIDCallBack first
 * asks whether a cloud record exists; HandleNoServerData starts locally, while HandlePullData
 * fetches the record for HandleDataReady to compare. signInPending_ holds posts back until that is
 * settled, and runStarted_ lets StartRun act once.
 */
#include "app/DatabaseController.h"

#include <exception>
#include <filesystem>

#include "app/AccountAlert.h"
#include "app/AppleSignInController.h"
#include "app/SceneController.h"
#include "data/DataController.h"
#include "data/DataEvents.h"
#include "data/LevelDataController.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "platform/AppleSignIn.h"
#include "platform/Authentication.h"
#include "platform/CloudDatabase.h"
#include "platform/Services.h"
#include "services/FirebaseServiceController.h"

TV_REGISTER_BEHAVIOUR(DatabaseController);

DatabaseController* DatabaseController::instance = nullptr;

namespace {

constexpr const char* kAccountStatusChanged = "account_status_changed";

// Accepts "save.dat" and "save.dat.backup": for the second, the extension is ".backup" and the
// stem "save.dat" still ends in ".dat". A plain "notes.backup" is refused.
bool IsRecordFile(const std::filesystem::path& path) {
  return path.extension() == ".dat" || (path.extension() == ".backup" && path.stem().extension() == ".dat");
}

// Updates the key only where it already exists; LogOutFacebook is what creates it.
void MarkAccountStatusChanged() {
  if (engine::Prefs::HasKey(kAccountStatusChanged)) engine::Prefs::SetInt(kAccountStatusChanged, 1);
}

FirebaseAuth* BackendAuth() {
  FirebaseServiceController* backend = FirebaseServiceController::Instance();
  return backend ? backend->GetFirebaseAuth() : nullptr;
}

}  // namespace

DatabaseController::~DatabaseController() {
  if (instance == this) instance = nullptr;
}

void DatabaseController::Awake() {
  // A later copy leaves before it subscribes; otherwise one save would be posted twice.
  if (instance) return;
  instance = this;
  engine::Object::DontDestroyOnLoad(gameObject());
  // A save that asked for the cloud copy posts it once the file is written.
  DataEvents::RecordSaved().AddListener(this, [this](bool posted) {
    if (posted) PostData();
  });
}

void DatabaseController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

AppleSignInController* DatabaseController::AppleSignIn() const {
  return gameObject()->GetComponent<AppleSignInController>();
}

// ---- posting and reading ----

void DatabaseController::PostData() {
  // Type 2 means no cloud saves, and it is the default, so a player who never signed in posts
  // nothing.
  if (engine::Prefs::GetInt(LOGIN_TYPE, 2) == 2) return;
  // Until the sign-in has settled which record is the player's, a post could
  // overwrite the cloud record the player is about to choose.
  if (signInPending_) {
    engine::Log::Info("DatabaseController: no post while a sign-in is being settled");
    return;
  }
  DataController* hub = DataController::Instance();
  if (!hub) return;
  GameData& record = hub->GetGameData();
  DatabaseClient client;
  client.DateTime = record.SaveTime;
  client.ClientID = record.userID;
  // A record without an owner takes the stored ID, which is also written back into the live
  // record. This has to come before the copy below, so that the posted record carries the ID as
  // well.
  if (client.ClientID.empty()) {
    client.ClientID = engine::Prefs::GetString("ath_user_id", "");
    record.userID = client.ClientID;
  }
  if (client.ClientID.empty()) return;
  client.GameData = record;
  engine::Log::Info("DatabaseClient.ClientID " + client.ClientID);
  ++postCount_;
  if (platform::IRealtimeDatabase* db = platform::Services::Database())
    db->SetValue(client.ClientID, engine::ToJsonText(client));
}

// Every path ends by raising dataReady, so Update always gets to HandleDataReady. After a failure
// the inbox holds no record, and `data` keeps the value it had.
void DatabaseController::GetData(const std::string& user) {
  platform::IRealtimeDatabase* db = platform::Services::Database();
  if (user.empty() || !db) {
    engine::Log::Warning("Cant download player data, use local one: no database or no user");
    inbox_->dataReady.store(true, std::memory_order_release);
    return;
  }
  // The callback captures the inbox and not the controller, so the worker thread never touches
  // this object.
  db->GetValue(user, [inbox = inbox_](const platform::DatabaseRead& read) {
    // Worker thread: parse, store, raise the flag; nothing else.
    if (!read.ok) {
      engine::Log::Warning("Cant download player data, use local one: " + read.error);
    } else if (read.exists) {
      DatabaseClient parsed;
      std::string error;
      if (engine::TryFromJsonText(read.json, parsed, &error)) {
        // The record is stored before the flag is raised with release order; when Update sees the
        // flag, the record is there to take.
        std::lock_guard lock(inbox->mutex);
        inbox->downloaded = std::move(parsed);
      } else {
        engine::Log::Warning("Cant download player data, use local one: the cloud record does not read: " + error);
      }
    }
    inbox->dataReady.store(true, std::memory_order_release);
  });
}

// ---- signing in ----

void DatabaseController::AuthAppleIDCallBack(const std::string& firebaseUser) {
  SpawnLoadingOverlay();
  // The user and the pending mark must be set before the read starts, because the handlers that
  // Update calls rely on both.
  signInUser_ = firebaseUser;
  signInPending_ = true;
  if (FirebaseAuth* auth = BackendAuth()) auth->SignIn(firebaseUser);
  platform::IRealtimeDatabase* db = platform::Services::Database();
  if (!db) {
    engine::Log::Warning("DatabaseController: no cloud database; the local record is used");
    inbox_->dataReady.store(true, std::memory_order_release);
    return;
  }
  // This read only tests for existence and drops the content; HandlePullData reads again to parse
  // it. Each outcome raises exactly one flag.
  db->GetValue(firebaseUser, [inbox = inbox_](const platform::DatabaseRead& read) {
    if (!read.ok) {
      engine::Log::Warning("Cant download player data, use local one: " + read.error);
      inbox->dataReady.store(true, std::memory_order_release);
    } else if (read.exists) {
      inbox->pulldata.store(true, std::memory_order_release);
    } else {
      inbox->isNoServerData.store(true, std::memory_order_release);
    }
  });
}

void DatabaseController::LoginWithAppleID() {
  SpawnLoadingOverlay();
  if (AppleSignInController* apple = AppleSignIn()) {
    // The sign-in may finish after this controller is destroyed, so the callback tests its Ref
    // first.
    apple->PerformLoginWithAppleIdAndFirebase([self = engine::Ref<DatabaseController>(this)](const std::string& user) {
      if (self) self->AuthAppleIDCallBack(user);
    });
  } else {
    engine::Log::Error("DatabaseController: no AppleSignInController beside it; the local record is used");
    DespawnLoadingOverlay();
    StartRun(true);
  }
}

void DatabaseController::QuickLoginWithAppleID() {
  SpawnLoadingOverlay();
  if (AppleSignInController* apple = AppleSignIn()) {
    apple->AttemptQuickLogin([self = engine::Ref<DatabaseController>(this)](const std::string& user) {
      if (self) self->AuthAppleIDCallBack(user);
    });
  } else {
    DespawnLoadingOverlay();
    StartRun(true);
  }
}

void DatabaseController::LoginWithFaceBook() {
  // No social-network sign-in runs behind this button, so no overlay is shown:
  // nothing would ever take it down again.
  const std::vector<std::string> permissions = {"public_profile"};
  engine::Log::Info("DatabaseController: social sign-in asked for " + permissions.front() +
                    "; this platform has no social-network sign-in");
}

void DatabaseController::PassiveLoginInFacebook(const std::string& fbToken) {
  platform::Services::Auth().SignInWithAccessToken(fbToken, [inbox = inbox_](const platform::AuthResult& r) {
    switch (r.status) {
      case platform::AuthStatus::Cancelled:
        engine::Log::Info("PassiveAuthen was canceled.");
        break;
      case platform::AuthStatus::Failed:
        engine::Log::Info("PassiveAuthen was Failded.");
        // Only a failure raises a flag; Update then sets the login type back to 2. Success and
        // cancellation are just logged.
        inbox->passiveAuthFailed.store(true, std::memory_order_release);
        break;
      case platform::AuthStatus::Success:
        engine::Log::Info("PassiveAuthen was Success.");
        break;
    }
  });
}

// ---- the per-frame hand-off ----

void DatabaseController::Update() {
  // Only the live instance may consume flags. Each exchange reads and clears in one step, so a
  // flag raised by a worker at that moment is not lost, and flags further down the chain wait for
  // a later frame.
  if (instance != this) return;
  // One flag a frame, in this order.
  if (inbox_->isNoServerData.exchange(false, std::memory_order_acq_rel)) {
    HandleNoServerData();
  } else if (inbox_->pulldata.exchange(false, std::memory_order_acq_rel)) {
    HandlePullData();
  } else if (inbox_->passiveAuthFailed.exchange(false, std::memory_order_acq_rel)) {
    engine::Prefs::SetInt(LOGIN_TYPE, 2);
    DespawnLoadingOverlay();
  } else if (inbox_->dataReady.exchange(false, std::memory_order_acq_rel)) {
    HandleDataReady();
  }
}

void DatabaseController::HandleNoServerData() {
  MarkAccountStatusChanged();
  // A signed-in player without a cloud record saves to the cloud like any
  // other: the next posted save creates the record.
  engine::Prefs::SetInt(LOGIN_TYPE, 1);
  // Cleared before StartRun, since PostData turns away every save while it is set.
  signInPending_ = false;
  StartRun(true);
  // Comes after StartRun, so the ID is saved once the load it triggers has been called.
  if (DataController* hub = DataController::Instance()) hub->SaveUserID(signInUser_);
  DespawnLoadingOverlay();
}

void DatabaseController::HandlePullData() {
  GetData(signInUser_);
  // Type 1 would allow posts, but signInPending_ is still set and blocks them until the downloaded
  // record has been compared.
  engine::Prefs::SetInt(LOGIN_TYPE, 1);
  if (DataController* hub = DataController::Instance()) hub->SaveUserID(signInUser_);
  DespawnLoadingOverlay();
}

// Picks the record to run with, on the main thread. A cloud ID of "null" or a record that cannot
// be brought up to date starts the local one. Different owners are decided by CompareData, the
// same owner by save time. The paths that start the run from here pass false, because
// LoadLocalData has already loaded the record.
void DatabaseController::HandleDataReady() {
  {
    // The lock covers only the hand-over. The slot is emptied so that a later dataReady without a
    // download does not take the same record again.
    std::lock_guard lock(inbox_->mutex);
    if (inbox_->downloaded) {
      data = std::move(*inbox_->downloaded);
      inbox_->downloaded.reset();
    }
  }
  DataController* hub = DataController::Instance();
  if (!hub) {
    engine::Log::Error("DatabaseController: no DataController to compare the cloud record with");
    signInPending_ = false;
    DespawnLoadingOverlay();
    return;
  }
  hub->LoadLocalData();
  if (data.ClientID == "null") {
    engine::Log::Info("data.ClientID == null");
    engine::Prefs::DeleteKey(kAccountStatusChanged);
    signInPending_ = false;
    StartRun(false);
  } else {
    MarkAccountStatusChanged();
    // A cloud record from an older build is read like a local file: brought
    // up to date with today's definitions before it is compared or taken.
    try {
      hub->BringUpToDate(data.GameData);
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("Cant download player data, use local one: the cloud record does not fit: ") +
                           e.what());
      // The failed update may have changed part of the record, so it is dropped whole.
      data = DatabaseClient{};
      signInPending_ = false;
      StartRun(false);
      DespawnLoadingOverlay();
      return;
    }
    const GameData& local = hub->GetGameData();
    if (data.ClientID != local.userID) {
      engine::Log::Info("data.ClientID != gd.userID" + data.ClientID + " gd.userID " + local.userID);
      // 1 takes the cloud record and 0 asks the player, with signInPending_ left set until the
      // answer. Any other result keeps the local record, now under the signed-in user.
      switch (data.CompareData(local)) {
        case 1:
          ProgressAfterLogin(true);
          break;
        case 0:
          // The player's answer in the alert settles the sign-in.
          if (!AccountAlert::Spawn(accountAlertTemplate, local, data.GameData)) {
            engine::Log::Error("DatabaseController: no record-choice alert; the local record is kept");
            CloseChoice();
          }
          break;
        default:
          hub->SaveUserID(signInUser_);
          signInPending_ = false;
          StartRun(false);
          break;
      }
    } else if (local.SaveTime <= data.DateTime) {
      // A tie goes to the cloud: the same owner keeps the local record only when it was saved
      // strictly later.
      ProgressAfterLogin(true);
    } else {
      signInPending_ = false;
      StartRun(false);
    }
  }
  // Also reached with the alert open, so the overlay does not stay over the question.
  DespawnLoadingOverlay();
}

void DatabaseController::ProgressAfterLogin(bool writeOver) {
  // Cleared ahead of the early returns, so that no exit leaves posting blocked.
  signInPending_ = false;
  DataController* hub = DataController::Instance();
  if (!hub) return;
  if (runStarted_) {
    // The game already runs on the local record; replacing it under the
    // running scenes would mix two records.
    engine::Log::Warning("DatabaseController: the run has started; the cloud record is not taken now");
    return;
  }
  // The cloud record's ID is taken over even when writeOver is false and the local content stays.
  hub->SaveUserID(data.ClientID);
  if (writeOver) hub->SaveData(data.GameData);
  StartRun(false);
}

void DatabaseController::ContinueWithChoice(bool takeCloud) {
  ProgressAfterLogin(takeCloud);
  // Either answer turns cloud saves on, so a kept local record can be posted from then on.
  engine::Prefs::SetInt(LOGIN_TYPE, 1);
}

void DatabaseController::CloseChoice() {
  signInPending_ = false;
  // Closing without an answer turns posting off, which leaves the cloud record as it is.
  engine::Prefs::SetInt(LOGIN_TYPE, 2);
}

// True loads the local record first; false expects the hub to hold the chosen one already.
void DatabaseController::StartRun(bool loadLocal) {
  DataController* hub = DataController::Instance();
  if (!hub) {
    engine::Log::Error("DatabaseController: no DataController to start the game with");
    return;
  }
  if (runStarted_) {
    engine::Log::Info("DatabaseController: the game is already starting");
    return;
  }
  // Set only once a hub was found, so a start that failed for lack of one can be tried again.
  runStarted_ = true;
  if (loadLocal) hub->LoadData();
  else hub->PrepareGameData();
}

// ---- signing out and deleting ----

void DatabaseController::LogOutFacebook() {
  data = DatabaseClient{};
  if (LevelDataController* levels = LevelDataController::Instance()) levels->ClearPassedLevel();
  engine::Prefs::SetInt(LOGIN_TYPE, 2);
  // Written without a HasKey test, so the key exists from here on and MarkAccountStatusChanged can
  // act on it.
  engine::Prefs::SetInt(kAccountStatusChanged, 1);
  if (FirebaseAuth* auth = BackendAuth()) auth->SignOut();
  platform::Services::Auth().SignOut();
}

// Changes only the stored type, which stops PostData; no service is signed out here.
void DatabaseController::LogoutAppleId() { engine::Prefs::SetInt(LOGIN_TYPE, 2); }

void DatabaseController::DeleteAccount() {
  std::optional<std::string> user = platform::Services::Auth().CurrentUser();
  if (!user || user->empty()) return;
  platform::IRealtimeDatabase* db = platform::Services::Database();
  if (!db) {
    engine::Log::Error("can't delete data: no cloud database");
    return;
  }
  // Fetched here, on the calling thread, so that the worker callback need not ask this object for
  // it.
  engine::Object* owner = gameObject();
  db->RemoveValue(*user, [owner, self = engine::Ref<DatabaseController>(this)](bool ok, const std::string& error) {
    // Worker thread: the rest belongs on the main thread, and dies with this object.
    engine::PostToMainThread(owner, [self, ok, error] {
      if (self) self->ReloadAfterDeleteAcc(ok, error);
    });
  });
}

void DatabaseController::ReloadAfterDeleteAcc(bool ok, const std::string& error) {
  // The cloud removal comes first: if it failed, preferences and local files all stay, and the
  // deletion can be asked for again.
  if (!ok) {
    engine::Log::Error("can't delete data " + error);
    return;
  }
  if (LevelDataController* levels = LevelDataController::Instance()) levels->currentLevel = levels->GetLevelData(1, 1);
  // Must precede LogOutFacebook, which writes the login type and the status key; the other way
  // round, both would be wiped.
  engine::Prefs::DeleteAll();
  engine::Prefs::Save();
  // Only the game's own record files and their backups: a name that merely
  // contains ".dat" (a folder, "x.data.json") is not one of them.
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(engine::Application::persistentDataPath(), ec)) {
    if (!entry.is_regular_file(ec) || !IsRecordFile(entry.path())) continue;
    std::filesystem::remove(entry.path(), ec);
    // One file that cannot be removed is logged and the loop goes on with the rest.
    if (ec) engine::Log::Warning("DatabaseController: cannot delete " + entry.path().string() + ": " + ec.message());
  }
  LogOutFacebook();
  if (DataController* hub = DataController::Instance()) hub->ResetAllData();
  if (SceneController* scenes = SceneController::Instance()) scenes->LoadScene("ReLogin", true);
}

// ---- overlays ----

void DatabaseController::SpawnLoadingOverlay() {
  // Several sign-in steps call this in turn; removing the old overlay first keeps at most one
  // tracked.
  DespawnLoadingOverlay();
  if (!loadingOverlayTemplate) {
    engine::Log::Warning("DatabaseController: no loading overlay template");
    return;
  }
  engine::Object* overlay = engine::Object::Instantiate(loadingOverlayTemplate.get());
  if (!overlay) return;
  // The overlay outlives scene changes, so it goes away only through DespawnLoadingOverlay.
  engine::Object::DontDestroyOnLoad(overlay);
  activeLoadingPanel = overlay;
}

void DatabaseController::DespawnLoadingOverlay() {
  if (activeLoadingPanel) engine::Object::Destroy(activeLoadingPanel.get());
  // Cleared at once, so a second call finds nothing to destroy.
  activeLoadingPanel = nullptr;
}

// Unlike the loading overlay, these panels are not remembered here, and nothing in this class
// closes them.
void DatabaseController::SpawnPanel(const engine::Ref<engine::Object>& panelTemplate, const char* what) {
  if (!panelTemplate) {
    engine::Log::Warning(std::string("DatabaseController: no ") + what + " template");
    return;
  }
  engine::Object::Instantiate(panelTemplate.get());
}

void DatabaseController::SpawnRemoveAdsSuccessOverlay() { SpawnPanel(removeAdsSuccessTemplate, "remove-ads-success"); }
void DatabaseController::SpawnRestoreOverlay() { SpawnPanel(restoreDoneTemplate, "restore-done"); }
void DatabaseController::SpawnRestoreFailedOverlay() { SpawnPanel(restoreFailedTemplate, "restore-failed"); }

// Scaled time stands still while the game is hidden. Showing it again sets the scale to 1,
// whatever it was before.
void DatabaseController::OnSocialGameShown(bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.f : 0.f); }
