/*
 * Plays the form's opening sound and animation at the start, then leaves it open until the player
 * sends or hides it. Sending hands a composed mail link to the platform first. Both exits
 * deactivate the object and take the view off the UI stack; the matching push is made by
 * RateUsController::OnClickContinue.
 */
#include "features/FeedbackController.h"

#include "app/AudioController.h"
#include "data/DataController.h"
#include "engine/Application.h"
#include "engine/Event.h"
#include "engine/Settings.h"
#include "engine/anim/Animator.h"
#include "features/MailLink.h"
#include "ui/UIController.h"

TV_REGISTER_BEHAVIOUR(FeedbackController);
TV_REGISTER_METHOD(FeedbackController, OnClickSendEmail);
TV_REGISTER_METHOD(FeedbackController, OnHide);

void FeedbackController::Start() {
  if (!popUpClip.empty())
    if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(popUpClip);
  if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->Play("Appear");
}

void FeedbackController::OnClickSendEmail() {
  // Without a DataController the user id becomes an empty string, and the mail is still composed
  // and opened.
  DataController* hub = DataController::Instance();
  // Unlike the settings' contact mail, the details follow one another directly.
  engine::Application::OpenURL(maillink::Compose(
      SUBJECT,
      {hub ? hub->GetGameData().userID : std::string(), engine::Application::deviceUniqueIdentifier(),
       engine::Settings::GetString("device_model", "Desktop"), "DataController"},
      "", BODY));
  gameObject()->SetActive(false);
  if (UIController* stack = UIController::Instance()) stack->PopUiOutStack(this);
}

void FeedbackController::OnHide() {
  if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->Play("Disappear");
  gameObject()->SetActive(false);
  if (UIController* stack = UIController::Instance()) stack->PopUiOutStack(this);
}

void FeedbackController::Spawn(engine::Object* parent) {
  // The copy is switched on explicitly, so it does not depend on the active state of the object it
  // was copied from.
  engine::Object::Instantiate(gameObject(), parent)->SetActive(true);
}
