// The phone's vibration: nothing to shake on the desktop, so each call is
// only recorded (with the real time it came at) for tests to read.
#pragma once
#include <cstddef>
#include <vector>

namespace engine {

struct VibrationCall {
  double time = 0;        // real time of the run
  int milliseconds = -1;  // -1: the device's default
};

class Vibration {
 public:
  static void Vibrate(int milliseconds = -1);
  static const std::vector<VibrationCall>& calls();
  static size_t count() { return calls().size(); }
  static void Clear();
};

}  // namespace engine
