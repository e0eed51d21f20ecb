#include "app/SceneController.h"

#include <algorithm>

#include "app/LoadingSceneController.h"
#include "engine/RunLong.h"
#include "data/DataController.h"
#include "data/DataEvents.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "services/APIController.h"

TV_REGISTER_BEHAVIOUR(SceneController);

SceneController* SceneController::instance = nullptr;

namespace {
// The engine's scene operations are polled this often while the bar follows them.
constexpr double kPollSeconds = 0.06;
constexpr float kLoadedBar = 0.82f;
constexpr float kBarStep = 0.06f;
}  // namespace

SceneController::~SceneController() {
  if (instance == this) instance = nullptr;
}

void SceneController::Awake() {
  if (!ClaimRunLongInstance(instance, this)) return;
  DataEvents::SceneRequested().AddListener(this,
                                           [this](const std::string& scene, bool save) { LoadScene(scene, save); });
}

void SceneController::Start() {
  if (instance != this) engine::Object::Destroy(gameObject());
}

void SceneController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

bool SceneController::CanChangeTo(const std::string& sceneName) {
  lastRequestedScene_ = sceneName;
  if (loading_) {
    engine::Log::Warning("SceneController: the change to \"" + sceneName + "\" is ignored; \"" + targetScene_ +
                         "\" is still loading");
    return false;
  }
  if (!engine::SceneManager::SceneExists(sceneName)) {
    engine::Log::Error("SceneController: there is no scene \"" + sceneName + "\"; staying in this one");
    return false;
  }
  return true;
}

void SceneController::LoadScene(const std::string& sceneName, bool saveData) {
  // The save comes first and stands even when the change is refused: the
  // caller asked for it because the record changed.
  if (saveData)
    if (DataController* hub = DataController::Instance()) hub->SaveData(false);
  if (!CanChangeTo(sceneName)) return;
  StartCoroutine(_LoadScene(sceneName));
}

void SceneController::SetLoadingBar(float value) {
  loadingBarValue_ = value;
  if (loadingScene_) loadingScene_->UpdateLoadingBar(value);
}

// Ends a change however its sequence ends: finished, failed on a throw, or
// stopped. Otherwise one failed step would leave "Loading" on top and every
// later change refused as still loading. It holds a Ref, since the sequence
// may end with its owner.
class SceneController::ChangeEnd {
 public:
  explicit ChangeEnd(SceneController* owner) : owner_(owner) {}
  ChangeEnd(const ChangeEnd&) = delete;
  ChangeEnd& operator=(const ChangeEnd&) = delete;
  ~ChangeEnd() {
    SceneController* owner = owner_.get();
    if (!owner) return;
    if (engine::SceneManager::GetSceneByName(LoadingScene)) engine::SceneManager::UnloadSceneAsync(LoadingScene);
    owner->loadingScene_.reset();
    owner->loading_ = false;
  }

 private:
  engine::Ref<SceneController> owner_;
};

engine::Routine SceneController::_LoadScene(std::string sceneName) {
  if (!CanChangeTo(sceneName)) co_return;
  loading_ = true;
  targetScene_ = sceneName;
  const ChangeEnd end(this);
  engine::Log::Info("Loading scene \"" + sceneName + "\"");

  engine::Scene* active = engine::SceneManager::GetActiveScene();
  const std::string previous = active ? active->name() : std::string();
  auto loadingOp = engine::SceneManager::LoadSceneAsync(LoadingScene, engine::LoadSceneMode::Additive);
  while (!loadingOp->isDone()) co_await engine::WaitForSecondsRealtime(kPollSeconds);

  loadingScene_ = engine::Object::FindObjectOfType<LoadingSceneController>(true);
  if (!loadingScene_)
    engine::Log::Error("SceneController: \"" + std::string(LoadingScene) +
                       "\" has no LoadingSceneController; changing scene without the bar");
  loadingBarValue_ = 0;

  if (!previous.empty()) {
    auto unloadOp = engine::SceneManager::UnloadSceneAsync(previous);
    while (!unloadOp->isDone()) {
      SetLoadingBar(unloadOp->progress() * 0.5f);
      co_await engine::WaitForSecondsRealtime(kPollSeconds);
    }
  }

  auto targetOp = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
  while (!targetOp->isDone()) {
    SetLoadingBar(std::min(targetOp->progress() * 0.5f + 0.5f, kLoadedBar));
    co_await engine::NextFrame();
  }
  if (engine::Scene* target = engine::SceneManager::GetSceneByName(sceneName)) engine::World::SetActiveScene(target);
  co_await engine::NextFrame();

  // The last stretch is a fixed animation, so the bar is seen to fill.
  SetLoadingBar(kLoadedBar);
  float value = kLoadedBar + kBarStep;
  co_await engine::WaitForSecondsRealtime(kPollSeconds);
  while (value < 1) {
    SetLoadingBar(value);
    value += kBarStep;
    co_await engine::WaitForSecondsRealtime(kPollSeconds);
  }
  SetLoadingBar(1);

  if (loadingScene_) co_await engine::WaitForSecondsRealtime(loadingScene_->FadeOutScene());

  if (APIController* api = APIController::Instance()) api->TrackScreen(sceneName);
}
