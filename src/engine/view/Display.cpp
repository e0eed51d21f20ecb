/*
 * Runs the game in an SDL window or draws single frames off screen, using one shared state for
 * both renderers. OpenWindow hooks drawing into the engine's frame as a phase, so RunWindow only
 * polls input, calls Engine::Frame and keeps time. Both paths build a fresh draw list through
 * DrawTo. Close releases the renderers before the video subsystem they draw with.
 */
#include "engine/view/Display.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <memory>

#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/view/DrawCollector.h"
#include "engine/view/RuntimeSprites.h"

namespace engine {

namespace {

// The renderers are owned here; videoHeld records that this code holds a reference on SDL's video
// subsystem, so Close gives it back once.
struct DisplayState {
  std::unique_ptr<Renderer> window;
  std::unique_ptr<Renderer> offscreen;
  bool videoHeld = false;
  bool hooked = false;
  bool quit = false;
};

DisplayState& D() {
  static DisplayState d;
  return d;
}

void DrawTo(Renderer& r) {
  DrawList list;
  DrawCollector::Collect(list);
  r.Render(list, DrawCollector::ClearColor());
}

// SDL counts y down from the top, while input wants it up from the bottom: at height 720, y 20
// becomes 700.
Vec2 ScreenPoint(int x, int y) { return {static_cast<float>(x), static_cast<float>(Screen::height() - y)}; }

void Poll() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        D().quit = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) Input::PointerDown(ScreenPoint(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) Input::PointerUp(ScreenPoint(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        Input::PointerMove(ScreenPoint(e.motion.x, e.motion.y));
        break;
      case SDL_WINDOWEVENT:
        // A minimised window is the desktop's app in the background.
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Engine::SendApplicationPause(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) Engine::SendApplicationPause(false);
        break;
      case SDL_TEXTINPUT:
        Input::Type(e.text.text);
        break;
      case SDL_KEYUP:
        if (IsBackKeyRelease(e)) Input::PressBack();
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_BACKSPACE) {
          Input::PressKey(Key::Backspace);
        } else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
          // A held Return counts once, while a held Backspace goes on repeating.
          if (!e.key.repeat) Input::PressKey(Key::Return);
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace

bool Display::OpenWindow(const std::string& title) {
  DisplayState& d = D();
  if (d.window) return true;
  // Only a real display counts: the dummy and off-screen video drivers show nothing.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0) {
    // SDL counts subsystem users, so each failure after a successful init must give its reference
    // back.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  d.videoHeld = true;
  auto r = std::make_unique<Renderer>();
  r->SetAssetsRoot(Assets::Root());
  r->SetSpriteLookup(RuntimeSpriteFile);
  if (!r->OpenWindow(Screen::width(), Screen::height(), title)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    d.videoHeld = false;
    return false;
  }
  // The renderer is stored only once its window has opened, so isWindowOpen never reports a
  // half-opened one.
  d.window = std::move(r);
  d.quit = false;
  if (!d.hooked) {
    d.hooked = true;
    // The phase looks the window up on each frame instead of capturing it, so it does nothing once
    // the window has been closed.
    Engine::AddPhase("draw", phase::kDraw, [](double) {
      if (Renderer* w = D().window.get()) {
        DrawTo(*w);
        w->Present();
      }
    });
  }
  AudioOutput::Open();
  Log::Info("Window opened: " + std::to_string(Screen::width()) + " x " + std::to_string(Screen::height()) + " (" +
            driver + ")");
  return true;
}

void Display::ForgetSprite(const std::string& name) {
  DisplayState& d = D();
  if (d.window) d.window->ForgetSprite(name);
  if (d.offscreen) d.offscreen->ForgetSprite(name);
}

bool Display::isWindowOpen() { return D().window != nullptr; }

void Display::RunWindow(double seconds) {
  DisplayState& d = D();
  if (!d.window) return;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 start = SDL_GetPerformanceCounter();
  Uint64 last = start;
  double delta = 1.0 / 60.0;
  while (!Application::quitRequested()) {
    Poll();
    if (d.quit) {
      Application::Quit();
      break;
    }
    // Checked before the frame, so a limit of zero seconds runs no frame at all.
    if (static_cast<double>(last - start) / frequency >= seconds) break;
    Engine::Frame(delta);
    const Uint64 now = SDL_GetPerformanceCounter();
    double spent = static_cast<double>(now - last) / frequency;
    // Without vertical sync the loop would spin: keep to about 60 frames a second.
    if (spent < 1.0 / 60.0) {
      // After 10 ms of work about 6.7 ms remain, cut to a 6 ms delay; the time is then measured
      // again because a delay can last longer than asked.
      SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000));
      spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
    }
    last = SDL_GetPerformanceCounter();
    // A stall (a dragged window, a breakpoint) is not game time.
    delta = std::min(spent, 0.1);
  }
}

PixelBuffer Display::RenderOffscreen() {
  DisplayState& d = D();
  // The off-screen renderer is kept between captures and rebuilt when the screen size changes, as
  // its picture has a fixed size.
  if (!d.offscreen || d.offscreen->width() != Screen::width() || d.offscreen->height() != Screen::height()) {
    d.offscreen = std::make_unique<Renderer>();
    d.offscreen->SetAssetsRoot(Assets::Root());
    d.offscreen->SetSpriteLookup(RuntimeSpriteFile);
    if (!d.offscreen->OpenOffscreen(Screen::width(), Screen::height())) {
      // Dropping the failed renderer makes the next call try again; the empty buffer tells the
      // caller of the failure.
      d.offscreen.reset();
      return {};
    }
  }
  DrawTo(*d.offscreen);
  return d.offscreen->Capture();
}

bool Display::SaveScreenshot(const std::filesystem::path& file) {
  DisplayState& d = D();
  bool ok = false;
  if (d.window) {
    ok = d.window->SavePng(file);
  } else {
    // The order matters: RenderOffscreen creates the renderer, and on failure its empty result
    // stops the pointer from being used.
    ok = !RenderOffscreen().rgba.empty() && d.offscreen->SavePng(file);
  }
  if (ok) Log::Info("Screenshot written: " + file.string());
  else Log::Error("Screenshot could not be written to " + file.string());
  return ok;
}

void Display::Close() {
  DisplayState& d = D();
  d.window.reset();
  d.offscreen.reset();
  if (d.videoHeld) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  d.videoHeld = false;
  d.hooked = false;
  d.quit = false;
}

}  // namespace engine
