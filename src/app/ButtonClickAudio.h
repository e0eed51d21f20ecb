// The feel of a button: it shrinks to 0.85 while held (unless isNotScale)
// and plays its click sound when clicked. The press follows the button's own
// held state, so each press shrinks once and restores once whatever order
// the pointer's events come in, also when the button is switched off
// mid-press.
#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"

class ButtonClickAudio : public engine::Behaviour {
 public:
  std::string btnClickAudio;  // empty: no sound
  bool isNotScale = false;
  TV_BEHAVIOUR(ButtonClickAudio, engine::Behaviour, btnClickAudio, isNotScale)

  static constexpr float PressedScale = 0.85f;

  engine::Vec3 originScale{1, 1, 1};

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnPointerDown();
  void OnPointerUp();
  void OnClick();

  bool isHeld() const { return held_; }

 private:
  bool held_ = false;
  int clickListener_ = 0;
};
