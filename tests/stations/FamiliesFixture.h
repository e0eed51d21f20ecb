// The test kitchen's dispensers, batch and self-refilling stations and drink
// plates (hidden until a test shows them), with a sound source that keeps
// every effect played, and the level's end as the bus announces it.
#pragma once
#include <algorithm>
#include <string>

#include "StationsFixture.h"
#include "app/AudioController.h"
#include "engine/audio/AudioSource.h"

namespace stationtest {

class FamiliesTest : public StationsTest {
 protected:
  FamiliesTest() {
    engine::Object* audio = engine::Object::Create("Audio");
    sfx_ = engine::Object::Create("Sfx", audio)->AddComponent<engine::AudioSource>();
    sfx_->playOnAwake = false;
    audio->AddComponent<AudioController>()->sfxSource = sfx_;
  }

  // How often a clip has played since the last mark.
  long Sounds(const std::string& clip) const {
    const auto& calls = sfx_->calls();
    return std::count(calls.begin() + static_cast<long>(mark_), calls.end(), "PlayOneShot(" + clip + ")");
  }
  void MarkSounds() { mark_ = sfx_->calls().size(); }
  void EndLevel() {
    MessageManager::Instance()->SendMessage(Message(BraskoMessageType::OnGameEnd));
    h.Step();
  }
  template <class T>
  T* Shown(const std::string& path) {
    engine::Object* o = Show(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  // Steps until a station leaves a state; the seconds that took.
  double Until(const Machine* m, MachineStates leaves, double limit = 30) {
    const double start = engine::Time::time();
    while (m->state == leaves && engine::Time::time() - start < limit) h.Step();
    return engine::Time::time() - start;
  }

 private:
  engine::AudioSource* sfx_ = nullptr;
  size_t mark_ = 0;
};

}  // namespace stationtest
