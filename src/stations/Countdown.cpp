/*
 * Start sets the end time, then each frame calls either Run or Hold; both record the frame number,
 * by which Follow tells a gap from consecutive frames.
 */
#include "stations/Countdown.h"

#include "engine/Time.h"

void Countdown::Start(float& timeRemain, float seconds) {
  timeRemain = shown_ = seconds;
  end_ = engine::Time::time() + seconds;
  lastFrame_ = engine::Time::frameCount();
}

void Countdown::Follow(float timeRemain) {
  const int64_t frame = engine::Time::frameCount();
  if (timeRemain != shown_) end_ = engine::Time::time() + timeRemain;
  else if (frame > lastFrame_ + 1) end_ = engine::Time::time() - engine::Time::deltaTime() + shown_;
  lastFrame_ = frame;
}

bool Countdown::Run(float& timeRemain) {
  Follow(timeRemain);
  const double now = engine::Time::time();
  const bool done = now >= end_ - kTolerance;
  // Not positive once done: 0.02 s late gives -0.02, while an end still ahead but within the
  // tolerance gives 0.
  timeRemain = shown_ = done ? static_cast<float>(end_ - now > 0 ? 0 : end_ - now) : static_cast<float>(end_ - now);
  return done;
}

void Countdown::Hold(float& timeRemain) {
  end_ = engine::Time::time() + timeRemain;
  shown_ = timeRemain;
  lastFrame_ = engine::Time::frameCount();
}
