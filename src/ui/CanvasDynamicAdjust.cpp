/*
 * Sets the scaler's match value once, in Start, from the screen size at that moment.
 */
#include "ui/CanvasDynamicAdjust.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"

TV_REGISTER_BEHAVIOUR(CanvasDynamicAdjust);

float CanvasDynamicAdjust::MatchFor(float width, float height) {
  // The divisor is the span 19/9 - 4/3 = 7/9. A 1920x1080 screen gives (1.778 - 1.333) / 0.778,
  // about 0.57.
  return (width / height - 4.0f / 3.0f) / (7.0f / 9.0f);
}

void CanvasDynamicAdjust::Start() {
  auto* scaler = gameObject()->GetComponent<engine::CanvasScaler>();
  if (!scaler) {
    engine::Log::Warning("CanvasDynamicAdjust on \"" + gameObject()->Path() + "\" has no canvas scaler");
    return;
  }
  scaler->matchWidthOrHeight =
      MatchFor(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
}
