/*
 * Opens the rating popup if the stored rating allows it, collects a star count and sends the
 * player on to the store or the feedback form. Spawn decides and OnShow opens; OnClickStar keeps
 * the count, and only OnClickContinue stores it. The remaining exits end in Close and leave the
 * stored rating alone. Each exit takes the view off the UI stack and deactivates RateusPanel.
 */
#include "features/RateUsController.h"

#include "app/AudioController.h"
#include "engine/Application.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Settings.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "features/FeedbackController.h"
#include "services/FirebaseServiceController.h"
#include "ui/UIController.h"

TV_REGISTER_BEHAVIOUR(RateUsController);
TV_REGISTER_METHOD(RateUsController, OnClickStar);
TV_REGISTER_METHOD(RateUsController, OnClickContinue);
TV_REGISTER_METHOD(RateUsController, OnClickLater);
TV_REGISTER_METHOD(RateUsController, OnClickOpenStore);
TV_REGISTER_METHOD(RateUsController, OnHide);

void RateUsController::Awake() { storeUrl = engine::Settings::GetString("store_url"); }

void RateUsController::Spawn(engine::Object* parent, bool forceSpawn) {
  // A missing rating reads as 0, so a player who never rated sees the popup. A stored 5 stops it
  // unless forceSpawn is set.
  if (engine::Prefs::GetInt(RATING, 0) < 5 || forceSpawn) OnShow(engine::SceneNode(parent));
  // The opening animation brings the body in from nothing.
  if (RateusPanel)
    if (auto* group = RateusPanel->GetComponent<engine::CanvasGroup>()) {
      group->alpha = 0;
      // Spawn may have declined to open the popup, so the fade starts only on a panel that is
      // active.
      if (RateusPanel->activeSelf()) engine::Tween::Fade(group, 1, FadeInSeconds).SetRealtime();
    }
}

void RateUsController::SpawnInScene(engine::Object* parent, bool forceSpawn) {
  if (auto* popup = engine::Object::FindObjectOfType<RateUsController>(true)) {
    popup->Spawn(parent, forceSpawn);
    return;
  }
  engine::Log::Warning("RateUsController: this scene has no rate-us popup");
}

void RateUsController::Play(const std::string& state) {
  if (RateusPanel)
    if (auto* animator = RateusPanel->GetComponent<engine::Animator>()) animator->Play(state);
}

void RateUsController::OnShow(engine::SceneNode /*parent*/) {
  engine::Log::Info("Rate us: opening");
  if (RateusPanel) RateusPanel->SetActive(true);
  if (UIController* stack = UIController::Instance()) stack->PushUitoStack(this);
  // Kept in a field because OnHide reads it again to pick the closing animation that belongs to
  // this opening.
  rateconfig = FirebaseServiceController::GetRateConfig();
  Play(rateconfig == "0" ? "Appear" : "Appear1");
  if (!popUpClip.empty())
    if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(popUpClip);
  // Hidden until OnClickStar shows it, so a star has to be picked before the button can be
  // pressed.
  if (continueBtn) continueBtn->SetActive(false);
}

void RateUsController::OnClickStar(int star) {
  currentStar = star;
  // The count is one-based and the index zero-based: star 3 lights 0, 1 and 2 and turns off 3 and
  // 4, so a lower second choice also corrects the row.
  for (size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->SetActive(static_cast<int>(i) < star);
  // The animation brings the continue button in.
  Play("BtnAppear");
  if (continueBtn) continueBtn->SetActive(true);
}

void RateUsController::OnClickContinue() {
  // Lower ratings are stored too, but 4 is still below the limit in Spawn, so the popup can be
  // offered again.
  engine::Prefs::SetInt(RATING, currentStar);
  UIController* stack = UIController::Instance();
  // This view leaves the stack before the feedback form is pushed, so the form takes its place.
  if (stack) stack->PopUiOutStack(this);
  if (currentStar < 5) {
    if (feedBackPanel) {
      feedBackPanel->SetActive(true);
      if (auto* animator = feedBackPanel->GetComponent<engine::Animator>()) animator->Play("Appear");
      if (auto* form = feedBackPanel->GetComponent<FeedbackController>(); form && stack) stack->PushUitoStack(form);
    }
  } else {
    engine::Application::OpenURL(storeUrl);
  }
  Play("Disappear");
  if (RateusPanel) RateusPanel->SetActive(false);
}

void RateUsController::Close(const std::string& state) {
  if (UIController* stack = UIController::Instance()) stack->PopUiOutStack(this);
  Play(state);
  if (RateusPanel) RateusPanel->SetActive(false);
}

void RateUsController::OnClickLater() { Close("Disappear"); }

// "0" pairs Disappear with Appear, and any other value pairs Disappear1 with Appear1, as in
// OnShow.
void RateUsController::OnHide() { Close(rateconfig == "0" ? "Disappear" : "Disappear1"); }

void RateUsController::OnClickOpenStore() {
  engine::Application::OpenURL(storeUrl);
  OnHide();
}

void RateUsController::ShowFeedBack() {
  if (UIController* stack = UIController::Instance()) stack->PushUitoStack(this);
  if (feedBackPanel) feedBackPanel->SetActive(true);
  // The popup may be gone by the time the delayed call runs, so the callback holds a Ref and tests
  // it before use.
  engine::Ref<RateUsController> self(this);
  engine::Tween::DelayedCall(this, 0.2f, [self] {
    if (self) self->OnHide();
  });
}
