// The scripted player on the title screen: the consent popup's Agree, then Play.
#include "app/ScriptedPlayer.h"

#include "app/GDPRPopup.h"
#include "app/LoginController.h"

bool ScriptedPlayer::ActOnTitle() {
  engine::Object* target = nullptr;
  if (auto* popup = engine::Object::FindObjectOfType<GDPRPopup>()) target = popup->gameObject()->Find("Window/Agree");
  else if (auto* login = engine::Object::FindObjectOfType<LoginController>())
    if (!login->isClicked && login->playButton) target = login->playButton.get();
  if (!target || !target->activeInHierarchy() || titleTapped_ == target) return false;
  titleTapped_ = target;
  Tap(target, "the title screen");
  return true;
}
