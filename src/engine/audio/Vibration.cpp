/*
 * Appends each call to one static list, stamped with unscaled time; the list grows until Clear
 * empties it.
 */
#include "engine/audio/Vibration.h"

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

namespace {
// Built on first use, so it is ready for callers during static initialisation.
std::vector<VibrationCall>& Calls() {
  static std::vector<VibrationCall> c;
  return c;
}
}  // namespace

void Vibration::Vibrate(int milliseconds) {
  Calls().push_back({Time::unscaledTime(), milliseconds});
  Log::Debug("Vibrate");
}

const std::vector<VibrationCall>& Vibration::calls() { return Calls(); }

void Vibration::Clear() { Calls().clear(); }

}  // namespace engine
