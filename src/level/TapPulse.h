// The small answers a tap gets in a level: the scale pulse of a tapped tray
// or station, the hint pulse that draws the eye to an object, and the tap's
// sound and vibration. Tweens are keyed by a word plus a random number (and
// the game time where several can start in one frame), so that pulses of one
// kind on different objects never replace each other.
#pragma once
#include <string>

#include "engine/Math.h"

namespace engine {
class Object;
}

namespace levelfx {

// "word" followed by a random integer below `below`, then the game time when asked.
std::string TweenKey(const std::string& word, int below, bool withTime);

// Scales to 1.05 on x and y (z kept) in 0.1 s, quintic out, and back to the
// rest scale in 0.1 s, quintic in.
void TapPulse(engine::Object* target, engine::Vec3 originScale, const std::string& key);
// Moves up 0.32 and to z -2 in 0.1 s, quintic out, back to the rest position
// in 0.1 s, quintic in, and vibrates the phone.
void HintPulse(engine::Object* target, engine::Vec3 originPosition, const std::string& key);

// Through the game's audio, when there is one.
void PlaySfx(const std::string& clip);
void Vibrate();

}  // namespace levelfx
