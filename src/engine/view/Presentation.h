// What the engine shows and hears, set up again for each run: the screen size
// (settings "screen_width" and "screen_height", 1280 x 720 by default), the
// sorting layers (setting "sorting_layers", back to front), whether trigger
// tap areas take taps (setting "queries_hit_triggers", default true), the
// state of input, sound and sprites, and the frame's phases: the scripted
// pointer, layout, input and taps before the updates; animators, skeletons,
// particles, video and audio after the late updates. It registers itself as
// an engine module, so Engine::Init installs it without knowing of it.
#pragma once

namespace engine {

class Presentation {
 public:
  static void Install();
  static void Uninstall();
};

}  // namespace engine
