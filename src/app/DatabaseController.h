// Cloud save of a signed-in player's record, sign-in results, log-out and
// account deletion. Run-long. The backend's continuations arrive on its worker
// threads: they only store what they read and set one flag; the per-frame
// update handles at most one flag a frame, on the main thread.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "data/DatabaseClient.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

class AppleSignInController;

class DatabaseController : public engine::Behaviour {
 public:
  static DatabaseController* instance;
  static DatabaseController* Instance() { return instance; }
  static constexpr const char* LOGIN_TYPE = "LOGIN_TYPE";

  DatabaseClient data;
  engine::Ref<engine::Object> accountAlertTemplate;
  engine::Ref<engine::Object> loadingOverlayTemplate;
  engine::Ref<engine::Object> restoreDoneTemplate;
  engine::Ref<engine::Object> restoreFailedTemplate;
  engine::Ref<engine::Object> removeAdsSuccessTemplate;
  engine::Ref<engine::Object> activeLoadingPanel;
  TV_BEHAVIOUR(DatabaseController, engine::Behaviour, accountAlertTemplate, loadingOverlayTemplate, restoreDoneTemplate,
               restoreFailedTemplate, removeAdsSuccessTemplate)

  ~DatabaseController() override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Posts the current record to the cloud; nothing for a guest, nothing while
  // a sign-in's comparison is still open.
  void PostData();
  void GetData(const std::string& user);
  void AuthAppleIDCallBack(const std::string& firebaseUser);
  void LoginWithAppleID();
  void QuickLoginWithAppleID();
  void LoginWithFaceBook();
  void PassiveLoginInFacebook(const std::string& fbToken);
  void ProgressAfterLogin(bool writeOver);
  void LogOutFacebook();
  void LogoutAppleId();
  void DeleteAccount();

  void SpawnLoadingOverlay();
  void DespawnLoadingOverlay();
  void SpawnRemoveAdsSuccessOverlay();
  void SpawnRestoreOverlay();
  void SpawnRestoreFailedOverlay();
  // The social-network service's hook: the game runs only while it is shown.
  void OnSocialGameShown(bool isGameShown);

  // The start of a run (the data hub's load and the run's preparation) happens
  // once per title screen, whichever path asks first: Play, a sign-in that
  // failed, or the end of a sign-in. `loadLocal` loads the record first.
  void StartRun(bool loadLocal);
  // A title screen opened: the next start may run.
  void AllowRunStart() { runStarted_ = false; }
  bool runStarted() const { return runStarted_; }

  // The flags the backend's continuations set (tests look at them).
  bool pulldata() const { return inbox_->pulldata.load(std::memory_order_acquire); }
  bool isNoServerData() const { return inbox_->isNoServerData.load(std::memory_order_acquire); }
  bool dataReady() const { return inbox_->dataReady.load(std::memory_order_acquire); }
  bool passiveAuthFailed() const { return inbox_->passiveAuthFailed.load(std::memory_order_acquire); }
  // A sign-in's result is read and not yet settled (the alert may be waiting).
  bool signInPending() const { return signInPending_; }
  // Posts sent in this run.
  int postCount() const { return postCount_; }

  // The record-choice alert's answers.
  void ContinueWithChoice(bool takeCloud);
  void CloseChoice();

 private:
  // What the worker threads hand over. Shared with their continuations, so a
  // late one never writes into a destroyed controller; the record goes in
  // under the lock before its flag is raised with release order.
  struct Inbox {
    std::mutex mutex;
    std::optional<DatabaseClient> downloaded;
    std::atomic<bool> pulldata{false};
    std::atomic<bool> isNoServerData{false};
    std::atomic<bool> dataReady{false};
    std::atomic<bool> passiveAuthFailed{false};
  };

  AppleSignInController* AppleSignIn() const;
  void HandleNoServerData();
  void HandlePullData();
  void HandleDataReady();
  void ReloadAfterDeleteAcc(bool ok, const std::string& error);
  void SpawnPanel(const engine::Ref<engine::Object>& panelTemplate, const char* what);

  std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
  std::string signInUser_;
  bool signInPending_ = false;
  bool runStarted_ = false;
  int postCount_ = 0;
};
