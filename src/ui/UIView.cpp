/*
 * Opens and closes panels around closing_, the one pending close a panel can have. OpenPanel
 * cancels it, and ClosePanel replaces it with a new wait that ends in FinishClose.
 */
#include "ui/UIView.h"

#include "app/AudioController.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "ui/UIController.h"

TV_REGISTER_BEHAVIOUR(UIView);

namespace {
void PlayState(engine::Object* shown, const char* state) {
  if (!shown) return;
  if (auto* animator = shown->GetComponent<engine::Animator>()) animator->Play(state);
}
}  // namespace

void UIView::OnDestroy() {
  if (UIController* stack = UIController::Instance()) stack->Forget(this);
}

void UIView::OpenPanel(engine::Object* shown, const std::string& clip, BackKey backKey) {
  StopCoroutine(closing_);
  closing_ = {};
  // Noted now because the time scale may have changed by the time the panel closes.
  openedFrozen_ = engine::Time::timeScale() == 0;
  pressed_ = false;
  if (backKey == BackKey::Closes)
    if (UIController* stack = UIController::Instance()) stack->PushUitoStack(this);
  if (shown) shown->SetActive(true);
  PlayState(shown, "Appear");
  if (!clip.empty())
    if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(clip);
}

bool UIView::FirstPress() {
  if (pressed_) return false;
  pressed_ = true;
  return true;
}

void UIView::ClosePanel(engine::Object* shown, float delay, CloseAction action, std::function<void()> then) {
  // Popped before the wait, so a back press during "Disappear" reaches the panel below.
  if (UIController* stack = UIController::Instance()) stack->PopUiOutStack(this);
  PlayState(shown, "Disappear");
  // A second close restarts the wait and drops the first one's callback: pressed again 0.1 s into
  // a 0.2 s delay, the panel goes at 0.3 s.
  StopCoroutine(closing_);
  closing_ = {};
  if (delay <= 0) {
    FinishClose(engine::Ref<engine::Object>(shown), action, then);
    return;
  }
  const bool realtime = alwaysRealtime_ || openedFrozen_ || engine::Time::timeScale() == 0;
  closing_ = StartCoroutine(CloseAfter(shown, delay, realtime, action, std::move(then)));
}

// Takes its arguments by value, since they must last through the wait.
engine::Routine UIView::CloseAfter(engine::Ref<engine::Object> shown, double delay, bool realtime, CloseAction action,
                                   std::function<void()> then) {
  if (realtime) co_await engine::WaitForSecondsRealtime(delay);
  else co_await engine::WaitForSeconds(delay);
  FinishClose(shown, action, then);
}

void UIView::FinishClose(const engine::Ref<engine::Object>& shown, CloseAction action,
                         const std::function<void()>& then) {
  // Runs while the panel still exists. Destroy then removes this panel's whole object, whereas
  // Hide switches off only the shown part.
  if (then) then();
  if (action == CloseAction::Destroy) engine::Object::Destroy(gameObject());
  else if (shown) shown->SetActive(false);
}
