/*
 * Turns the slider's value into an index, 0 or 1, that picks the handle, background and label
 * together. SetSlideValue only moves the slider; the drawing is done in OnValueChanged.
 */
#include "ui/SliderController.h"

#include "engine/Event.h"
#include "engine/Log.h"

TV_REGISTER_BEHAVIOUR(SliderController);
TV_REGISTER_METHOD(SliderController, SetSlideValue);
TV_REGISTER_METHOD(SliderController, OnValueChanged);

namespace {
// A missing image or a list that is too short keeps the old picture.
void ShowSprite(const engine::Ref<engine::Image>& image, const std::vector<std::string>& sprites, size_t index) {
  if (image && index < sprites.size()) image->sprite = sprites[index];
}
void ShowLabel(const std::vector<engine::Ref<engine::Text>>& labels, size_t index, bool shown) {
  if (index < labels.size() && labels[index]) labels[index]->gameObject()->SetActive(shown);
}
}  // namespace

void SliderController::SetSlideValue(int value) {
  auto* slider = gameObject()->GetComponent<engine::Slider>();
  if (!slider) {
    engine::Log::Warning("SliderController on \"" + gameObject()->Path() + "\" has no slider");
    return;
  }
  slider->SetValue(static_cast<float>(value));
}

void SliderController::OnValueChanged(float value) {
  // 0.49 gives 0 and 0.5 gives 1, so 1 - on below is the label to hide.
  const size_t on = value < 0.5f ? 0 : 1;
  ShowSprite(handle, handleSprites, on);
  ShowSprite(backgroundSlider, bgSliderSprites, on);
  ShowLabel(statusTexts, on, true);
  ShowLabel(statusTexts, 1 - on, false);
}
