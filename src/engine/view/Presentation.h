// Sets up what the engine shows and hears for each run: the screen size
// (settings "screen_width" and "screen_height", 1280 x 720 by default), the
// sorting layers (setting "sorting_layers", back to front), whether trigger
// tap areas take taps (setting "queries_hit_triggers", default true), and the
// frame hooks: layout, input and taps before the updates; animation, sound
// and video time after the late updates. Engine::Init installs it.
#pragma once

namespace engine {

class Presentation {
 public:
  static void Install();
  static void Uninstall();
};

}  // namespace engine
