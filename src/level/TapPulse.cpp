/*
 * Builds both pulses on one helper, ThereAndBack, which runs an out leg and starts the back leg
 * when that completes. TapPulse and HintPulse supply the kind of tween and the far point. The rest
 * value comes from the caller instead of being read from the target, so a pulse begun in the
 * middle of another still heads back to the true rest value.
 */
#include "level/TapPulse.h"

#include "app/AudioController.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace levelfx {

namespace {
constexpr float kPulseLeg = 0.1f;

// The back leg starts when the out leg ends; both are tweens on the target,
// so they end with it. Only the out leg carries the key.
template <class Leg>
void ThereAndBack(engine::Object* target, Leg leg, engine::Vec3 there, engine::Vec3 back, const std::string& key) {
  // A Ref is captured so that a target destroyed during the out leg reads as null and gets no back
  // leg.
  engine::Ref<engine::Object> ref(target);
  leg(target, there).SetEase(engine::Ease::OutQuint).SetId(key).OnComplete([ref, leg, back] {
    if (engine::Object* o = ref.get()) leg(o, back).SetEase(engine::Ease::InQuint);
  });
}

}  // namespace

std::string TweenKey(const std::string& word, int below, bool withTime) {
  // The word "Tray" with below = 100 gives "Tray0" to "Tray99".
  std::string key = word + std::to_string(engine::Random::Range(0, below));
  if (withTime) key += std::to_string(engine::Time::time());
  return key;
}

void TapPulse(engine::Object* target, engine::Vec3 originScale, const std::string& key) {
  if (!target) return;
  const engine::Vec3 up(originScale.x * 1.05f, originScale.y * 1.05f, originScale.z);
  ThereAndBack(
      target, [](engine::Object* o, engine::Vec3 to) { return engine::Tween::Scale(o, to, kPulseLeg); }, up,
      originScale, key);
}

void HintPulse(engine::Object* target, engine::Vec3 originPosition, const std::string& key) {
  if (!target) return;
  // The height is relative but z is absolute: from (1, 2, 0) the out leg goes to (1, 2.32, -2).
  const engine::Vec3 up(originPosition.x, originPosition.y + 0.32f, -2);
  ThereAndBack(
      target, [](engine::Object* o, engine::Vec3 to) { return engine::Tween::MoveLocal(o, to, kPulseLeg); }, up,
      originPosition, key);
  Vibrate();
}

void PlaySfx(const std::string& clip) {
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(clip);
}

void Vibrate() {
  if (AudioController* audio = AudioController::Instance()) audio->Vibrate();
}

}  // namespace levelfx
