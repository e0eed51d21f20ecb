// A two-position switch drawn on a slider (music, sound, vibration in the
// settings): below the middle it shows the "off" handle, background and
// label, from the middle up the "on" ones.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

class SliderController : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> handle;
  engine::Ref<engine::Image> backgroundSlider;
  std::vector<std::string> handleSprites;              // 0 off, 1 on
  std::vector<std::string> bgSliderSprites;            // 0 off, 1 on
  std::vector<engine::Ref<engine::Text>> statusTexts;  // 0 off, 1 on
  TV_BEHAVIOUR(SliderController, engine::Behaviour, handle, backgroundSlider, handleSprites, bgSliderSprites,
               statusTexts)

  // The slider on this object; its change event reaches OnValueChanged.
  void SetSlideValue(int value);
  void OnValueChanged(float value);
};
