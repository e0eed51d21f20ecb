// Game time (scaled, stops at time scale 0) and real time (unscaled) of the
// frame loop. The loop advances it; everything else reads it.
#pragma once
#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime() { return static_cast<float>(s().delta); }
  static float unscaledDeltaTime() { return static_cast<float>(s().unscaledDelta); }
  static double time() { return s().time; }
  static double unscaledTime() { return s().unscaledTime; }
  static double realtimeSinceStartup() { return s().unscaledTime; }
  static float timeScale() { return s().scale; }
  static void SetTimeScale(float scale) { s().scale = scale < 0 ? 0 : scale; }
  static int64_t frameCount() { return s().frame; }

  // Called by the frame loop at the start of each frame.
  static void BeginFrame(double unscaledDelta) {
    State& st = s();
    st.unscaledDelta = unscaledDelta;
    st.delta = unscaledDelta * st.scale;
    st.unscaledTime += unscaledDelta;
    st.time += st.delta;
    ++st.frame;
  }
  static void Reset() { s() = State{}; }

 private:
  struct State {
    double delta = 0, unscaledDelta = 0, time = 0, unscaledTime = 0;
    float scale = 1;
    int64_t frame = 0;
  };
  static State& s() {
    static State state;
    return state;
  }
};

}  // namespace engine
