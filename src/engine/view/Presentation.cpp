#include "engine/view/Presentation.h"

#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/anim/Ticking.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Vibration.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/view/Display.h"
#include "engine/view/Drawable.h"

namespace engine {

void Presentation::Install() {
  Screen::SetSize(Settings::GetInt("screen_width", Screen::kDefaultWidth),
                  Settings::GetInt("screen_height", Screen::kDefaultHeight));
  SortingLayers::Reset();
  if (Settings::Has("sorting_layers") && Settings::All()["sorting_layers"].is_array()) {
    std::vector<std::string> layers;
    for (const auto& v : Settings::All()["sorting_layers"])
      if (v.is_string()) layers.push_back(v.get<std::string>());
    if (!layers.empty()) SortingLayers::Set(layers);
  }
  Physics2D::queriesHitTriggers = Settings::GetBool("queries_hit_triggers", true);
  ClearSpriteSizes();
  Input::Reset();
  EventSystem::Reset();
  Vibration::Clear();
  AudioSource::ClearHistory();
  Engine::AddPreUpdateHook([](double) {
    UILayout::Update();
    Input::BeginFrame();
    EventSystem::Process();
  });
  Engine::AddPostFrameHook([](double unscaled) { Ticking::TickAll(unscaled * Time::timeScale(), unscaled); });
}

void Presentation::Uninstall() {
  Display::Close();
  AudioOutput::Close();
  EventSystem::Reset();
  Input::Reset();
}

}  // namespace engine
