// A one-line text entry: a tap gives it the keyboard; typed text is added up
// to characterLimit characters (0: no limit), Backspace removes the last one,
// and Return or a tap elsewhere ends the edit and reports the text. Draws a
// plain box with the text, or the placeholder in grey while empty.
#pragma once
#include "engine/Event.h"
#include "engine/ui/UIControl.h"

namespace engine {

class InputField : public UIControl, public Visual {
 public:
  std::string text;
  std::string placeholder = "Enter text...";
  int characterLimit = 0;
  float fontSize = 32;
  Color textColor{0.1f, 0.1f, 0.1f, 1};
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;
  TV_BEHAVIOUR(InputField, UIControl, text, placeholder, characterLimit, fontSize, textColor, onValueChanged, onEndEdit)

  // Cut to the limit; reported as a change when it differs.
  void SetText(const std::string& value);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnPointerClick(const PointerEvent&) override;
  void OnFocusLost() override { DeactivateInputField(); }
  void Draw(DrawContext& ctx) const override;

 private:
  bool focused_ = false;
};

}  // namespace engine
