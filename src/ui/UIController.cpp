/*
 * Keeps the open panels in uiStack_, last one on top, and hands the back key to the top one.
 * Panels enter and leave through UIView's OpenPanel, ClosePanel and OnDestroy. Handles can outlive
 * their panels, so the methods that read the stack call Prune first.
 */
#include "ui/UIController.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"

TV_REGISTER_BEHAVIOUR(UIController);
TV_REGISTER_BEHAVIOUR(BackKeyAction);

UIController* UIController::instance = nullptr;

UIController::~UIController() {
  if (instance == this) instance = nullptr;
}

void UIController::Awake() {
  // A later copy stays idle until its Start destroys it; the instance test in Update keeps it from
  // answering the key meanwhile.
  if (instance) return;
  instance = this;
  engine::Object::DontDestroyOnLoad(gameObject());
  // The panels of the old scene are gone with it; additive loads (the
  // loading screen) leave the stack alone.
  engine::SceneManager::AddSceneLoadedListener([](engine::Scene*, engine::LoadSceneMode mode) {
    // Goes through instance rather than a captured this, as the listener can outlive the object.
    if (mode == engine::LoadSceneMode::Single && instance) instance->ClearStack();
  });
}

void UIController::Start() {
  if (instance != this) engine::Object::Destroy(gameObject());
}

void UIController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void UIController::Update() {
  if (instance == this && engine::Input::backKeyPressed()) OnBackKey();
}

void UIController::Prune() const {
  std::erase_if(uiStack_, [](const engine::Ref<UIView>& v) { return !v || v->gameObject()->destroyed(); });
}

void UIController::PushUitoStack(UIView* uiView) {
  if (!canBack_ || !uiView) return;
  // Removed before being added, so no panel is listed twice: pushing A onto A, B, C gives B, C, A.
  std::erase_if(uiStack_, [uiView](const engine::Ref<UIView>& v) { return v == uiView; });
  uiStack_.emplace_back(uiView);
}

void UIController::PopUiOutStack(UIView* uiView) {
  if (!canBack_) return;
  for (auto it = uiStack_.rbegin(); it != uiStack_.rend(); ++it)
    if (*it == uiView) {
      // A reverse iterator's base is one element further on, so the step to the next one makes
      // base point at the match itself.
      uiStack_.erase(std::next(it).base());
      return;
    }
}

void UIController::ClearStack() {
  uiStack_.clear();
  isShowSandwichBtn_ = false;
}

int UIController::StackLenght() const {
  Prune();
  return static_cast<int>(uiStack_.size());
}

std::vector<UIView*> UIController::UiStack() const {
  Prune();
  std::vector<UIView*> out;
  for (const auto& v : uiStack_) out.push_back(v.get());
  return out;
}

// Replaces the stack whatever canBack_ is, skipping nulls.
void UIController::SetUiStack(const std::vector<UIView*>& views) {
  uiStack_.clear();
  for (UIView* v : views)
    if (v) uiStack_.emplace_back(v);
}

UIView* UIController::GetCurrentUi() const {
  Prune();
  return uiStack_.empty() ? nullptr : uiStack_.back().get();
}

// Ignores canBack_, so a panel destroyed while the key is off still leaves the stack.
void UIController::Forget(UIView* uiView) {
  std::erase_if(uiStack_, [uiView](const engine::Ref<UIView>& v) { return !v || v == uiView; });
}

void UIController::OnBackKey() {
  engine::Log::Info("Stack Lenght :" + std::to_string(StackLenght()));
  if (!canBack_) return;
  if (UIView* top = GetCurrentUi()) {
    // Nothing is popped here: a panel whose OnHide does not close it stays on top and gets the
    // next press too.
    top->OnHide();
    return;
  }
  for (BackKeyAction* fallback : engine::Object::FindObjectsOfType<BackKeyAction>())
    if (fallback->isActiveAndEnabled()) {
      // Only the first enabled action found runs.
      fallback->onBack.Invoke();
      return;
    }
}

engine::Object* UIController::SpawnInternetWarning() {
  if (!internetWarningTemplate) {
    engine::Log::Warning("UIController: no internet-warning template is set");
    return nullptr;
  }
  return engine::Object::Instantiate(internetWarningTemplate.get());
}

void UIController::SetUINoInternet(UIView* panel) {
  uiNoInternet_ = panel;
  // Added on each call, even for a null panel, so a kind can appear more than once; the two
  // setters below do the same.
  uiType_.push_back(UIType::NoInternetPanel);
}

void UIController::SetUILogin(UIView* panel) {
  uiLogin_ = panel;
  uiType_.push_back(UIType::LoginPanel);
}

void UIController::SetUILogOut(UIView* panel) {
  uiLogout_ = panel;
  uiType_.push_back(UIType::LogoutPanel);
}
