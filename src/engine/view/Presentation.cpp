/*
 * Prepares one run's screen, input, sound and sprite state and hangs the per-frame work on the
 * engine's phases. Install clears what an earlier run may have left in these statics before it
 * adds the phases, so no phase starts on stale state. The phase constants, not the order of the
 * calls, are passed as each phase's place in the frame. Uninstall closes the outputs and empties
 * the shared state again.
 */
#include "engine/view/Presentation.h"

#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Settings.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/anim/Ticking.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Vibration.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Canvas.h"
#include "engine/view/Display.h"
#include "engine/view/Drawable.h"
#include "engine/view/RuntimeSprites.h"

namespace engine {

namespace {
// The kind is captured by value because the phase runs long after this call returns. Time scale is
// read on each run: at 0.5, a 0.016 second frame passes 0.008 scaled and 0.016 unscaled.
void AddTickPhase(const char* name, int order, TickPhase kind) {
  Engine::AddPhase(name, order,
                   [kind](double unscaled) { Ticking::TickPhaseNow(kind, unscaled * Time::timeScale(), unscaled); });
}

// The initialiser is run for its side effect, registering the module during static initialisation;
// the bool only gives it something to initialise.
[[maybe_unused]] const bool registered = [] {
  Engine::RegisterModule({"presentation", 100, Presentation::Install, Presentation::Uninstall});
  return true;
}();
}  // namespace

void Presentation::Install() {
  Screen::SetSize(Settings::GetInt("screen_width", Screen::kDefaultWidth),
                  Settings::GetInt("screen_height", Screen::kDefaultHeight));
  // Reset comes first so that a run without a usable setting does not inherit the previous run's
  // layers. Entries that are not strings are skipped, and a list left empty keeps the reset order.
  SortingLayers::Reset();
  if (Settings::Has("sorting_layers") && Settings::All()["sorting_layers"].is_array()) {
    std::vector<std::string> layers;
    for (const auto& v : Settings::All()["sorting_layers"])
      if (v.is_string()) layers.push_back(v.get<std::string>());
    if (!layers.empty()) SortingLayers::Set(layers);
  }
  Physics2D::queriesHitTriggers = Settings::GetBool("queries_hit_triggers", true);
  ClearSpriteSizes();
  ClearRuntimeSprites();
  Input::Reset();
  Pointer::Reset();
  EventSystem::Reset();
  Vibration::Clear();
  AudioSource::ClearHistory();
  Ticking::Reset();
  Engine::AddPhase("pointer", phase::kPointer, [](double) { Pointer::Feed(); });
  Engine::AddPhase("layout", phase::kLayout, [](double) { UILayout::Update(); });
  Engine::AddPhase("input", phase::kInput, [](double) { Input::BeginFrame(); });
  Engine::AddPhase("taps", phase::kTaps, [](double) { EventSystem::Process(); });
  AddTickPhase("animators", phase::kAnimators, TickPhase::Animators);
  AddTickPhase("skeletons", phase::kSkeletons, TickPhase::Skeletons);
  AddTickPhase("particles", phase::kParticles, TickPhase::Particles);
  AddTickPhase("video", phase::kVideo, TickPhase::Video);
  AddTickPhase("audio", phase::kAudio, TickPhase::Audio);
}

void Presentation::Uninstall() {
  Display::Close();
  AudioOutput::Close();
  EventSystem::Reset();
  Input::Reset();
  Pointer::Reset();
  ClearRuntimeSprites();
  Ticking::Reset();
}

}  // namespace engine
