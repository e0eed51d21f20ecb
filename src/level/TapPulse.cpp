#include "level/TapPulse.h"

#include "app/AudioController.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace levelfx {

namespace {
constexpr float kPulseLeg = 0.1f;

std::string TimeText() {
  return std::to_string(engine::Time::time());
}
}  // namespace

std::string TweenKey(const std::string& word, int below, bool withTime) {
  std::string key = word + std::to_string(engine::Random::Range(0, below));
  if (withTime) key += TimeText();
  return key;
}

// The back leg starts when the out leg ends; both are tweens on the target,
// so they end with it. Only the out leg carries the key.
void TapPulse(engine::Object* target, engine::Vec3 originScale, const std::string& key) {
  if (!target) return;
  const engine::Vec3 up(originScale.x * 1.05f, originScale.y * 1.05f, originScale.z);
  engine::Ref<engine::Object> ref(target);
  engine::Tween::Scale(target, up, kPulseLeg)
      .SetEase(engine::Ease::OutQuint)
      .SetId(key)
      .OnComplete([ref, originScale] {
        if (engine::Object* o = ref.get())
          engine::Tween::Scale(o, originScale, kPulseLeg).SetEase(engine::Ease::InQuint);
      });
}

void HintPulse(engine::Object* target, engine::Vec3 originPosition, const std::string& key) {
  if (!target) return;
  const engine::Vec3 up(originPosition.x, originPosition.y + 0.32f, -2);
  engine::Ref<engine::Object> ref(target);
  engine::Tween::MoveLocal(target, up, kPulseLeg)
      .SetEase(engine::Ease::OutQuint)
      .SetId(key)
      .OnComplete([ref, originPosition] {
        if (engine::Object* o = ref.get())
          engine::Tween::MoveLocal(o, originPosition, kPulseLeg).SetEase(engine::Ease::InQuint);
      });
  Vibrate();
}

void PlaySfx(const std::string& clip) {
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(clip);
}

void Vibrate() {
  if (AudioController* audio = AudioController::Instance()) audio->Vibrate();
}

}  // namespace levelfx
