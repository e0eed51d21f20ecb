// Behaviours of the engine's own demo scene: a spinner, and a pulse that runs
// a timed sequence with a tween and logs each step.
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Tween.h"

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

}  // namespace engine::demo
