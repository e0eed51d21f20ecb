/*
 * Edits a line of UTF-8 text while the field holds the event system's focus. Each focused frame
 * builds the next text from the typed characters and Backspace, then hands it to SetText, which
 * cuts it and tells listeners. Clicks start an edit; Return, loss of focus and disabling all end
 * it through DeactivateInputField, so onEndEdit has one source.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"

namespace engine {

TV_REGISTER_BEHAVIOUR(InputField);

namespace {
// Bytes of the form 10xxxxxx continue a UTF-8 character, so counting the others counts characters:
// a two-byte letter adds one.
size_t CodepointCount(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string Truncated(const std::string& s, int limit) {
  if (limit <= 0) return s;
  size_t n = 0, i = 0;
  for (; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      // Stopping at the start of the next character never splits one: with a limit of 2, a letter,
      // a two-byte letter and another letter are cut after 3 bytes.
      if (n == static_cast<size_t>(limit)) break;
      ++n;
    }
  }
  return s.substr(0, i);
}

// Continuation bytes go first, then the byte that leads them, so one whole character is removed.
// An empty string stays empty.
void DropLast(std::string& s) {
  while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
  if (!s.empty()) s.pop_back();
}
}  // namespace

void InputField::Awake() { text = Truncated(text, characterLimit); }

void InputField::SetText(const std::string& value) {
  const std::string cut = Truncated(value, characterLimit);
  // Update calls this every focused frame, so unchanged text must not raise the event.
  if (cut == text) return;
  text = cut;
  onValueChanged.Invoke(text);
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  EventSystem::SetFocus(this);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the focus is given up: OnFocusLost leads back here, and a nested call then
  // returns at once instead of ending the edit twice.
  focused_ = false;
  if (EventSystem::focused() == this) EventSystem::SetFocus(nullptr);
  onEndEdit.Invoke(text);
}

void InputField::OnDisable() {
  UIControl::OnDisable();
  DeactivateInputField();
}

void InputField::OnPointerClick(const PointerEvent&) { ActivateInputField(); }

void InputField::Update() {
  if (!focused_) return;
  std::string next = text;
  if (!Input::inputString().empty() &&
      (characterLimit <= 0 || CodepointCount(next) < static_cast<size_t>(characterLimit)))
    next = Truncated(next + Input::inputString(), characterLimit);
  // Backspace acts after the frame's typing, and both reach SetText as one change. Return is
  // tested last, so onEndEdit receives what was typed in the same frame.
  if (Input::GetKeyDown(Key::Backspace)) DropLast(next);
  SetText(next);
  if (Input::GetKeyDown(Key::Return)) DeactivateInputField();
}

void InputField::Draw(DrawContext& ctx) const {
  const UIRect r = RectTransform::RectOf(gameObject());
  const FrameBox box = ctx.Place(gameObject(), r.center(), r.size());
  if (!gameObject()->GetComponent<Graphic>()) {
    ctx.AddRect(box, {1, 1, 1, 1}, true, 6);
    ctx.AddRect(box, focused_ ? Color{0.25f, 0.55f, 0.85f, 1} : Color{0.45f, 0.45f, 0.5f, 1}, false, 6, 2);
  }
  FrameBox inner = box;
  inner.w = std::max(0.0f, box.w - 20);
  const float px = ctx.PixelScale(gameObject());
  // The caret blinks twice a second in real time.
  const bool caret = focused_ && std::fmod(Time::unscaledTime(), 1.0) < 0.5;
  if (text.empty() && !focused_) {
    ctx.AddText(inner, placeholder, fontSize * px, {0.55f, 0.55f, 0.58f, 1}, DrawText::AlignLeft, px);
  } else {
    ctx.AddText(inner, text + (caret ? "|" : ""), fontSize * px, textColor, DrawText::AlignLeft, px);
  }
}

}  // namespace engine
