// The window, and frames without one. In a window the loop runs on the real
// clock: the mouse is the finger, Escape is the device's back key, closing
// the window quits, minimising it pauses the application. Headless nothing is drawn until a screenshot is asked
// for; then the current state is drawn off screen, which needs no display.
#pragma once
#include <filesystem>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class Display {
 public:
  // A window of the screen's size; false (and nothing opened) when there is
  // no display to show it on.
  static bool OpenWindow(const std::string& title);
  static bool isWindowOpen();
  // Frames on the real clock until the game quits, the window is closed, or
  // the seconds have passed.
  static void RunWindow(double seconds);
  // The last frame in a window; headless, the current state drawn off screen.
  static bool SaveScreenshot(const std::filesystem::path& file);
  // The current state drawn off screen.
  static PixelBuffer RenderOffscreen();
  static void Close();
  // The window's and the off-screen frames' copies of a sprite are stale.
  static void ForgetSprite(const std::string& name);
};

}  // namespace engine
