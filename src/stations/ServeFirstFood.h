// The serving tap of the stations that keep their drinks on plates: the food
// of the first plate that holds any goes to a waiting customer; when it does,
// the station's serving sound plays and the plate is emptied (its tap area
// stays as it was). A food that bounces stays on its plate.
#pragma once
#include <string>

#include "level/TapPulse.h"

namespace stations {

// False when no plate holds food.
template <class Plates>
bool ServeFirstFood(const Plates& plates, const std::string& serveSfx) {
  for (const auto& plate : plates) {
    if (!plate || !plate->activeFood) continue;
    if (plate->activeFood->OnClick()) {
      levelfx::PlaySfx(serveSfx);
      plate->activeFood.reset();
    }
    return true;
  }
  return false;
}

}  // namespace stations
