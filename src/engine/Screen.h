// The size of the frame the game draws into, in pixels: the window's (or
// the off-screen frame's) logical size. Screen points have their origin at
// the bottom-left corner with y going up, as pointer positions do.
#pragma once

namespace engine {

class Screen {
 public:
  static int width() { return s().width; }
  static int height() { return s().height; }
  static float aspect() { return static_cast<float>(s().width) / static_cast<float>(s().height); }
  static void SetSize(int width, int height) {
    s().width = width > 0 ? width : 1;
    s().height = height > 0 ? height : 1;
  }

  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

 private:
  struct State {
    int width = kDefaultWidth, height = kDefaultHeight;
  };
  static State& s() {
    static State state;
    return state;
  }
};

}  // namespace engine
