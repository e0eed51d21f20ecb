/*
 * Gives a button its press shrink and click sound. Update compares the control's pressed state
 * with held_ and calls OnPointerDown or OnPointerUp on a change; the sound comes separately, from
 * the click listener added in Awake.
 */
#include "app/ButtonClickAudio.h"

#include "app/AudioController.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"

TV_REGISTER_BEHAVIOUR(ButtonClickAudio);

void ButtonClickAudio::Awake() {
  if (auto* button = gameObject()->GetComponent<engine::Button>())
    clickListener_ = button->onClick.AddListener(this, [this] { OnClick(); });
}

void ButtonClickAudio::OnDestroy() {
  if (clickListener_ == 0) return;
  if (auto* button = gameObject()->GetComponent<engine::Button>()) button->onClick.RemoveListener(clickListener_);
}

void ButtonClickAudio::Update() {
  const auto* control = gameObject()->GetComponent<engine::UIControl>();
  const bool pressed = control && control->isPressed();
  if (pressed && !held_) OnPointerDown();
  else if (!pressed && held_) OnPointerUp();
}

void ButtonClickAudio::OnDisable() { OnPointerUp(); }

void ButtonClickAudio::OnPointerDown() {
  if (held_) return;
  held_ = true;
  // The scale is taken at each press: 2 shrinks to 1.7 and returns to 2. Without the held_ guard a
  // second call would record the shrunken size as the original.
  originScale = gameObject()->localScale();
  if (!isNotScale) gameObject()->SetLocalScale(originScale * PressedScale);
}

void ButtonClickAudio::OnPointerUp() {
  if (!held_) return;
  held_ = false;
  if (!isNotScale) gameObject()->SetLocalScale(originScale);
}

void ButtonClickAudio::OnClick() {
  if (btnClickAudio.empty()) return;
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(btnClickAudio);
}
