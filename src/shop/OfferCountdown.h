// What the offers share: the countdown texts of their icons and panels, the
// props that fly from a bought pack to its icon, and the menu a panel reports
// to. Times left are doubles (the stored stamps are floats), so a countdown
// ticks every second even where a float stamp steps by 64 s.
#pragma once
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"

namespace offers {

// " 05:09" under an hour, else " 30:00:00" (hours not reduced modulo 24).
std::string ColonCountdown(double remaining);
// "2h 5m 9s", or "5m 9s" when the whole hours are 0.
std::string WordCountdown(double remaining);

// The game's UTC time stamp in seconds.
double Now();

// The opened popup sets the main menu's tab to 5, when a main menu is there.
void MarkPopupOpen();

struct PropFlight {
  int count = 0;
  float burst = 0;       // offsets on x and y, uniform in -burst..burst
  float burstBase = 0;   // seconds of prop i's burst: burstBase + i * step
  float flyBase = 0;     // seconds of prop i's flight: flyBase + i * step
  float step = 0;
};
// `flight.count` copies of `prop` under `parent` from `from` (z − 0.1), each
// bursting out (quintic ease-out) and then flying to `target` (quadratic
// ease-in), destroyed on arrival.
void FlyProps(engine::Object* prop, engine::Object* parent, engine::Vec3 from, const PropFlight& flight,
              engine::Vec3 target);

}  // namespace offers
