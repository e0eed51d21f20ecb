// A station's countdown on the engine's own clock. It keeps the game time at
// which the state ends and compares it as the engine's timed waits do, in
// double precision with their tolerance, so a sequence that waits exactly a
// station's work time after starting it finds the station done. The station's
// float timeRemain is only the countdown's face: a write to it from outside
// (a second chance, a test) moves the end time along, and frames in which
// the station did not run (its object hidden) do not count.
#pragma once
#include <cstdint>

class Countdown {
 public:
  // The engine's timed waits end once game time is within this of their end.
  static constexpr double kTolerance = 1e-9;

  void Start(float& timeRemain, float seconds);
  // One frame; true once the end is reached.
  bool Run(float& timeRemain);
  // Stands still this frame.
  void Hold(float& timeRemain);

 private:
  void Follow(float timeRemain);
  double end_ = 0;
  float shown_ = 0;
  int64_t lastFrame_ = -1;
};
