// Behaviours of the engine's own demo scene: a spinner, a pulse that runs a
// timed sequence with a tween and logs each step, a tap area that reacts, and
// a fill that a tween drives.
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Vibration.h"
#include "engine/input/Selectable.h"
#include "engine/ui/Graphic.h"

namespace engine::demo {

class DemoSpinner : public Behaviour {
 public:
  float degreesPerSecond = 90;
  TV_BEHAVIOUR(DemoSpinner, Behaviour, degreesPerSecond)

  void Update() override {
    Vec3 e = gameObject()->localEulerAngles();
    e.z += degreesPerSecond * Time::deltaTime();
    gameObject()->SetLocalEulerAngles(e);
  }
};
TV_REGISTER_BEHAVIOUR(DemoSpinner);

class DemoPulse : public Behaviour {
 public:
  float interval = 0.5f;
  float scaleTo = 1.3f;
  int pulses = 3;
  Ref<Object> target;
  TV_BEHAVIOUR(DemoPulse, Behaviour, interval, scaleTo, pulses, target)

  void Start() override {
    Log::Info("Demo: " + gameObject()->name() + " starts pulsing " + (target ? target->name() : std::string("itself")));
    StartCoroutine(Pulse());
  }

 private:
  Routine Pulse() {
    Object* what = target ? target.get() : gameObject();
    for (int i = 1; i <= pulses; ++i) {
      co_await WaitForSeconds(interval);
      Tween::Scale(what, scaleTo, interval / 2).SetEase(Ease::OutQuint).SetId("DemoPulse").OnComplete([what] {
        Tween::Scale(what, 1.0f, 0.1f).SetEase(Ease::InQuint);
      });
      Log::Info("Demo: pulse " + std::to_string(i) + " at " + std::to_string(Time::time()).substr(0, 4) + " s");
    }
    Log::Info("Demo: done");
  }
};
TV_REGISTER_BEHAVIOUR(DemoPulse);

// Counts taps on its tap area and on the serve button, and answers each with
// a pulse, a log line, a click sound and a buzz.
class DemoTapTarget : public Selectable {
 public:
  Ref<Text> label;
  Ref<SkeletonAnimation> chef;
  TV_BEHAVIOUR(DemoTapTarget, Selectable, label, chef)

  void OnSelect(const Finger&) override { React("tapped"); }
  void OnClickServe() { React("served"); }

 private:
  void React(const std::string& how) {
    ++count_;
    Log::Info("Demo: " + gameObject()->name() + " " + how + " (" + std::to_string(count_) + ")");
    Object* o = gameObject();
    Tween::Scale(o, 1.25f, 0.1f).SetEase(Ease::OutQuint).SetId("DemoTap").OnComplete([o] {
      Tween::Scale(o, 1.0f, 0.15f).SetEase(Ease::InQuint);
    });
    if (label) label->text = "<color=#FFD54A>Taps:</color> " + std::to_string(count_);
    if (chef) {
      chef->state().SetAnimation(0, "wave", false);
      chef->state().AddAnimation(0, "idle", true, 0);
    }
    if (auto* sound = o->GetComponent<AudioSource>()) sound->PlayOneShot("tap");
    Vibration::Vibrate();
  }
  int count_ = 0;
};
TV_REGISTER_BEHAVIOUR(DemoTapTarget);
TV_REGISTER_METHOD(DemoTapTarget, OnClickServe);

// Fills an image from empty to full and back, for ever.
class DemoFill : public Behaviour {
 public:
  Ref<Image> image;
  float duration = 3;
  TV_BEHAVIOUR(DemoFill, Behaviour, image, duration)

  void Start() override {
    Ref<Image> target = image ? image : Ref<Image>(gameObject()->GetComponent<Image>());
    if (!target) return;
    Tween::Value(gameObject(), 0, 1, duration,
                 [target](float v) {
                   if (target) target->fillAmount = v;
                 })
        .SetEase(Ease::Linear)
        .SetLoops(-1, true);
  }
};
TV_REGISTER_BEHAVIOUR(DemoFill);

}  // namespace engine::demo
