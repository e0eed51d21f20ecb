// Draws a DrawList with SDL, into a window or into an off-screen surface that
// needs no display at all. Sprites come from "<assets>/Sprites/<name>.png";
// the game ships no art, so a missing sprite is drawn as a labelled
// placeholder whose colour follows from its name.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Color.h"
#include "engine/render/DrawList.h"

struct SDL_Window;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
union SDL_Event;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// What the window reported since the last poll. The pointer is the mouse, or
// a finger through SDL's touch-to-mouse events, in frame pixels.
struct InputEvents {
  bool pointerDown = false;  // pressed during the poll
  bool pointerUp = false;    // released during the poll
  bool pointerHeld = false;  // state after the poll
  float pointerX = 0, pointerY = 0;
  bool backReleased = false;  // Escape, or the device's back key, let go
  bool quitRequested = false;
};

// The back key acts when it is let go, as a phone's does: Escape or the
// device's back key coming up.
bool IsBackKeyRelease(const SDL_Event& e);

// A captured frame: RGBA bytes, row by row from the top.
struct PixelBuffer {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  Color At(int x, int y) const;
};

class Renderer {
 public:
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  // The bold face is looked for beside the regular one as "<stem>-Bold<ext>".
  explicit Renderer(std::filesystem::path fontPath = kDefaultFont);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Frames are w x h pixels whatever the window's later size.
  bool OpenWindow(int w, int h, std::string title);
  bool OpenOffscreen(int w, int h);
  bool IsOpen() const { return renderer_ != nullptr; }

  void SetAssetsRoot(std::filesystem::path root);
  // Where a named sprite's file is when it is not "<assets>/Sprites/<name>.png"
  // (files registered at run time); an empty path for none.
  void SetSpriteLookup(std::function<std::filesystem::path(const std::string&)> lookup);
  // Drops a sprite's texture, so that its next draw reads its file again.
  void ForgetSprite(const std::string& name);

  void Render(const DrawList& list, Color clear);
  void Present();
  // The last rendered frame.
  PixelBuffer Capture();
  bool SavePng(const std::filesystem::path& path);

  // Clears the one-poll flags of events, then adds what happened since.
  void PollEvents(InputEvents& events);

  int width() const { return width_; }
  int height() const { return height_; }

  static Color PlaceholderColor(std::string_view sprite);

 private:
  struct TextTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::uint64_t lastFrame = 0;
  };

  void Close();
  void DropSprites();
  void StartText();
  void Draw(const DrawSprite& s);
  void Draw(const DrawRect& r);
  void Draw(const DrawText& t);
  void DrawLabel(const std::string& text, const DrawSprite& s, Color color);
  // Clips to the current command's rectangle, cut further by extra if given.
  void SetClip(const SDL_Rect* extra);
  SDL_Texture* SpriteTexture(const std::string& name);
  TTF_Font* Font(int pixelSize, bool bold);
  const TextTexture* Text(const std::string& text, int pixelSize, bool bold);
  void DropUnusedText();

  std::filesystem::path fontPath_;
  std::filesystem::path assetsRoot_;
  std::function<std::filesystem::path(const std::string&)> spriteLookup_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // off-screen frames
  SDL_Texture* target_ = nullptr;   // window frames, kept for read-back
  bool videoStarted_ = false;
  bool ttfStarted_ = false;
  bool fontMissingLogged_ = false;
  bool softwareRaster_ = false;
  int width_ = 0, height_ = 0;
  std::uint64_t frame_ = 0;
  struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
  };
  std::optional<PixelRect> commandClip_;         // the clip of the command being drawn
  std::map<std::string, SDL_Texture*> sprites_;  // null: no usable file
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<std::tuple<std::string, int, bool>, TextTexture> texts_;
};

}  // namespace engine
