/*
 * Draws a DrawList with SDL2 into a memory surface or a window, and can read the finished frame
 * back. One of the Open methods must succeed first; Render then takes the commands in order, sets
 * each one's clip and hands it to the Draw overload for its type. Sprites and boxes become
 * triangles through Placement and Geometry, while text is laid out into lines and copied from
 * textures. Sprite and text textures are cached and belong to the current SDL renderer, so Close
 * frees them before it; fonts do not depend on it and last until the destructor.
 */
#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <system_error>

#include "engine/BackendLog.h"
#include "engine/Math.h"
#include "engine/render/RichText.h"
#include "engine/render/Shapes.h"

namespace engine {

namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

SDL_Color ToSdl(Color c) {
  // Clamping comes first because a value above 1 would not fit in a byte. 0.5 becomes 127.5 and
  // rounds to 128.
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(mathf::Clamp01(v) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// The hue picks one of six 60-degree sectors; c is the strongest channel and x the middle one,
// both measured above the floor m. Hue 90 with s 0.5 and v 0.6 gives c 0.3, x 0.15 and m 0.3, so
// the result is (0.45, 0.6, 0.3).
Color FromHsv(float hue, float s, float v) {
  float c = v * s;
  float h = std::fmod(hue, 360.0f) / 60.0f;
  float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  float m = v - c;
  return {r + m, g + m, b + m, 1};
}

std::string LastPathPart(const std::string& name) {
  size_t slash = name.find_last_of("/\\");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Continuation bytes in UTF-8 look like 10xxxxxx. They go first and the lead byte last, so a cut
// never leaves part of a character behind.
void DropLastCodepoint(std::string& s) {
  while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
  if (!s.empty()) s.pop_back();
}

// Empty text returns before the font is touched. LayoutText relies on this: it measures its
// pending spaces while their font is still null.
int TextWidth(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Where a sprite's unit square lands on screen: scaled about its centre,
// rotated, then moved.
struct Placement {
  float cx, cy, w, h, cos, sin;
  bool flipX;
  // The software rasteriser cuts positions down to whole pixels, which
  // leaves hairline gaps between triangles unless they are rounded first.
  bool snap;

  static Placement Of(const DrawSprite& s, bool snap) {
    float a = s.rotationDeg * mathf::Deg2Rad;
    return {s.x, s.y, s.w, s.h, std::cos(a), std::sin(a), s.flipX, snap};
  }
  static Placement Of(const DrawRect& r, bool snap) { return {r.x, r.y, r.w, r.h, 1, 0, false, snap}; }

  // The unit square's y runs down like the screen's, so a positive angle turns clockwise. With
  // centre (200, 50), width 100 and a turn of 90 degrees, the right edge's middle (1, 0.5) has lx
  // 50 and ly 0 and lands at (200, 100). A negative width or height mirrors the shape.
  SDL_Vertex Map(shapes::Point p, SDL_Color color) const {
    float lx = (p.x - 0.5f) * w, ly = (p.y - 0.5f) * h;
    SDL_Vertex v;
    v.position = {cx + lx * cos - ly * sin, cy + lx * sin + ly * cos};
    if (snap) v.position = {std::round(v.position.x), std::round(v.position.y)};
    v.color = color;
    // Only the picture is flipped; the outline and the filled part keep their side.
    v.tex_coord = {flipX ? 1 - p.x : p.x, p.y};
    return v;
  }
};

// Gathers the triangles of one command and submits them in a single call, so everything added
// before Draw shares one texture. Shapes are cut to the fill while still in the unit square, which
// makes the fill turn with a rotated sprite.
class Geometry {
 public:
  Geometry(const Placement& at, int fillMethod, float fillAmount)
      : at_(at), fillMethod_(fillMethod), fillAmount_(fillAmount) {}

  void Add(const shapes::Polygon& polygon, Color color) {
    SDL_Color c = ToSdl(color);
    for (const shapes::Polygon& part : shapes::ClipToFill(polygon, fillMethod_, fillAmount_)) {
      // A fan around the first point: five points give three triangles, and fewer than three give
      // none. Writing the test as i + 1 avoids an unsigned underflow on an empty part.
      for (size_t i = 1; i + 1 < part.size(); ++i) {
        vertices_.push_back(at_.Map(part[0], c));
        vertices_.push_back(at_.Map(part[i], c));
        vertices_.push_back(at_.Map(part[i + 1], c));
      }
    }
  }

  // The band between two outlines built point for point alike.
  void AddRing(const shapes::Polygon& outer, const shapes::Polygon& inner, Color color) {
    // The last edge wraps round to point 0 to close the band. The inner outline is read with the
    // outer one's indices, so it needs at least as many points.
    for (size_t i = 0; i < outer.size(); ++i) {
      size_t j = (i + 1) % outer.size();
      Add({outer[i], outer[j], inner[j], inner[i]}, color);
    }
  }

  void Draw(SDL_Renderer* renderer, SDL_Texture* texture) {
    if (vertices_.empty()) return;
    SDL_RenderGeometry(renderer, texture, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
    vertices_.clear();
  }

 private:
  Placement at_;
  int fillMethod_;
  float fillAmount_;
  std::vector<SDL_Vertex> vertices_;
};

// One stretch of a laid-out line in a single font and colour.
struct TextSegment {
  std::string text;
  TTF_Font* font;
  // Size and weight are kept beside the font because Text looks up its textures by them.
  int px;
  bool bold;
  Color color;
  float x;  // from the line's start
};

// Height and ascent are the largest among the line's fonts, so that runs of different sizes can
// share one baseline.
struct TextLine {
  std::vector<TextSegment> segments;
  float width = 0;
  int height = 0;
  int ascent = 0;
};

// Breaks runs into lines at '\n' and, when maxWidth > 0, between words;
// a word wider than the line stands alone on its own line. Empty with a
// missing font.
std::vector<TextLine> LayoutText(const std::vector<TextRun>& runs, float maxWidth,
                                 const std::function<TTF_Font*(int, bool)>& fontFor) {
  std::vector<TextLine> lines(1);
  // A line without words takes its height from the latest run's font, so the blank line in
  // "a\n\nb" still takes up space.
  int emptyHeight = 0, emptyAscent = 0;
  auto endLine = [&] {
    if (lines.back().segments.empty()) {
      lines.back().height = emptyHeight;
      lines.back().ascent = emptyAscent;
    }
  };
  // Appends to the last line. A piece with the same font and colour joins the segment before it,
  // so a plain sentence ends up as one texture rather than one per word.
  auto place = [&](const std::string& piece, TTF_Font* font, const TextRun& run, int px) {
    TextLine& line = lines.back();
    float width = static_cast<float>(TextWidth(font, piece));
    if (!line.segments.empty() && line.segments.back().font == font && line.segments.back().color == run.color) {
      line.segments.back().text += piece;
    } else {
      line.segments.push_back({piece, font, px, run.bold, run.color, line.width});
      line.height = std::max(line.height, TTF_FontLineSkip(font));
      line.ascent = std::max(line.ascent, TTF_FontAscent(font));
    }
    line.width += width;
  };

  // Spaces only count once a word follows them on the same line.
  struct Spaces {
    std::string text;
    const TextRun* run = nullptr;
    TTF_Font* font = nullptr;
    int px = 0;
  } pending;
  for (const TextRun& run : runs) {
    int px = static_cast<int>(std::lround(run.size));
    TTF_Font* font = fontFor(px, run.bold);
    if (!font) return {};
    emptyHeight = TTF_FontLineSkip(font);
    emptyAscent = TTF_FontAscent(font);
    size_t i = 0;
    while (i < run.text.size()) {
      size_t end = i;
      if (run.text[i] == '\n') {
        endLine();
        lines.emplace_back();
        pending.text.clear();
        ++i;
      } else if (run.text[i] == ' ') {
        while (end < run.text.size() && run.text[end] == ' ') ++end;
        if (pending.run != &run) pending = {"", &run, font, px};
        pending.text.append(run.text, i, end - i);
        i = end;
      } else {
        while (end < run.text.size() && run.text[end] != ' ' && run.text[end] != '\n') ++end;
        std::string word = run.text.substr(i, end - i);
        i = end;
        // Adding a line below may move the vector's contents and leave this reference dangling;
        // place fetches the last line afresh for that reason.
        const TextLine& line = lines.back();
        // The pending spaces count towards the wrap. With maxWidth 100, a line at 60, spaces of 5
        // and a word of 40, the total of 105 is too wide, so the word opens a new line and the
        // spaces are dropped.
        float needed = static_cast<float>(TextWidth(pending.font, pending.text) + TextWidth(font, word));
        if (maxWidth > 0 && !line.segments.empty() && line.width + needed > maxWidth) {
          lines.emplace_back();
          pending.text.clear();
        }
        if (!pending.text.empty()) place(pending.text, pending.font, *pending.run, pending.px);
        pending.text.clear();
        place(word, font, run, px);
      }
    }
  }
  endLine();
  return lines;
}

// One segment for every 3 pixels of radius, within limits: a radius of 18 gives 6, while 60 stops
// at 10.
int CornerSegments(float radiusPx) { return std::clamp(static_cast<int>(radiusPx / 3), 2, 10); }

}  // namespace

// Positions outside the picture read as transparent black. Rows follow each other without padding,
// four bytes a pixel: at width 100, pixel (3, 2) starts at byte 812.
Color PixelBuffer::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Renderer::Renderer(std::filesystem::path fontPath) : fontPath_(std::move(fontPath)) {}

// SDL_ttf needs its fonts closed before TTF_Quit. Null entries stand for sizes that could not be
// opened.
Renderer::~Renderer() {
  Close();
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
  if (ttfStarted_) TTF_Quit();
}

// Frees things in the reverse order of their making: textures, then the renderer, then the window
// or surface it draws on. Each handle is checked and reset, so this also works on a half-opened
// renderer, and the Open methods use it both to start afresh and to undo a failed attempt.
void Renderer::Close() {
  for (auto& [key, text] : texts_) SDL_DestroyTexture(text.texture);
  texts_.clear();
  DropSprites();
  if (target_) SDL_DestroyTexture(target_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
  target_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  surface_ = nullptr;
  // SDL counts the starts of a subsystem, so only a start made by OpenWindow is given back.
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
  width_ = height_ = 0;
}

// A failure is logged but does not stop the opening: shapes and sprites still draw, and Font
// returns null. The next opening tries again.
void Renderer::StartText() {
  if (!ttfStarted_) {
    ttfStarted_ = TTF_Init() == 0;
    if (!ttfStarted_) backend_log::Error(std::string("Text drawing unavailable: ") + TTF_GetError());
  }
}

// Needs no display, since SDL's software renderer works on a plain surface. target_ stays null in
// this mode: commands draw straight into the surface, and Capture reads it from there.
bool Renderer::OpenOffscreen(int w, int h) {
  Close();
  StartText();
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  // Without a surface no renderer is made and Close has left the pointer null, so this one test
  // covers both failures.
  if (!renderer_) {
    backend_log::Error(std::string("Off-screen renderer could not be created: ") + SDL_GetError());
    Close();
    return false;
  }
  softwareRaster_ = true;
  width_ = w;
  height_ = h;
  return true;
}

// Opens a window whose frame keeps the size w by h even when the user resizes it; only the copy
// shown by Present is scaled. Returns false, with everything released, when there is no display or
// a step fails.
bool Renderer::OpenWindow(int w, int h, std::string title) {
  Close();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    backend_log::Warning(std::string("No display for a window: ") + SDL_GetError());
    return false;
  }
  videoStarted_ = true;
  StartText();
  // With this hint Android delivers its back button as a key event, which IsBackKeyRelease looks
  // for, instead of leaving the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE);
  if (window_) {
    renderer_ = SDL_CreateRenderer(window_, -1,
                                   SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  // Frames go to a texture of their own so that they can be read back after
  // being presented and scaled to whatever size the window is given.
  if (renderer_) target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  // The texture is missing whichever of window, renderer or texture failed, so this single test
  // catches all three.
  if (!target_) {
    backend_log::Warning(std::string("Window could not be opened: ") + SDL_GetError());
    Close();
    return false;
  }
  SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
  // SDL then fits the frame into the window with its proportions kept, and reports mouse events in
  // frame pixels, so PollEvents can use their positions directly.
  SDL_RenderSetLogicalSize(renderer_, w, h);
  SDL_RendererInfo info{};
  // A renderer that cannot be queried is treated as a software one, so its vertices are rounded
  // too.
  softwareRaster_ = SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  width_ = w;
  height_ = h;
  return true;
}

// Also forgets the null entries of names that had no picture. The setters below call this because
// a new lookup or folder may give the same name another file.
void Renderer::DropSprites() {
  for (auto& [name, texture] : sprites_) {
    if (texture) SDL_DestroyTexture(texture);
  }
  sprites_.clear();
}

void Renderer::SetSpriteLookup(std::function<std::filesystem::path(const std::string&)> lookup) {
  DropSprites();
  spriteLookup_ = std::move(lookup);
}

// The next draw of this name loads its file again, even if it was remembered as missing.
void Renderer::ForgetSprite(const std::string& name) {
  auto it = sprites_.find(name);
  if (it == sprites_.end()) return;
  if (it->second) SDL_DestroyTexture(it->second);
  sprites_.erase(it);
}

void Renderer::SetAssetsRoot(std::filesystem::path root) {
  DropSprites();
  assetsRoot_ = std::move(root);
}

void Renderer::Render(const DrawList& list, Color clear) {
  if (!renderer_) return;
  // Raised before any drawing, because Text stamps the textures it hands out with this number and
  // DropUnusedText compares against it.
  ++frame_;
  if (target_) SDL_SetRenderTarget(renderer_, target_);
  SDL_Color c = ToSdl(clear);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const DrawCommand& command : list.commands) {
    std::visit(
        [this](const auto& cmd) {
          // The clip belongs to one command, so the previous command's clip must not carry over.
          commandClip_.reset();
          if (cmd.clip) {
            const DrawClip& c = *cmd.clip;
            // Rounded outwards so that partly covered pixels still show: an x range of 10.4 to
            // 20.2 becomes 10 to 21, which is 11 pixels wide.
            const int x0 = static_cast<int>(std::floor(c.x0)), y0 = static_cast<int>(std::floor(c.y0));
            const int x1 = static_cast<int>(std::ceil(c.x1)), y1 = static_cast<int>(std::ceil(c.y1));
            // An empty viewport hides the command. The return leaves only this lambda, so the next
            // command still draws.
            if (x1 <= x0 || y1 <= y0) return;
            commandClip_ = PixelRect{x0, y0, x1 - x0, y1 - y0};
          }
          SetClip(nullptr);
          Draw(cmd);
        },
        command);
  }
  commandClip_.reset();
  SetClip(nullptr);
  DropUnusedText();
}

// Applies the command's own clip, narrowed by an extra rectangle when one is given. DrawLabel
// passes the filled part of a sprite this way. With neither, clipping is switched off.
void Renderer::SetClip(const SDL_Rect* extra) {
  if (!extra && !commandClip_) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect own{};
  if (commandClip_) own = {commandClip_->x, commandClip_->y, commandClip_->w, commandClip_->h};
  SDL_Rect clip = extra ? *extra : own;
  // When the two rectangles do not overlap, the result is made empty, and the next line swaps it
  // for a pixel outside the frame.
  if (extra && commandClip_ && !SDL_IntersectRect(extra, &own, &clip)) clip = {0, 0, 0, 0};
  if (clip.w <= 0 || clip.h <= 0) clip = {-1, -1, 1, 1};  // nothing shows
  SDL_RenderSetClipRect(renderer_, &clip);
}

// Copies the frame's texture to the window. The black clear also fills the bars beside a frame
// whose proportions differ from the window's. The window is left as the render target, which is
// why Render sets target_ again at its start.
void Renderer::Present() {
  if (!window_) return;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

// Reads the last drawn frame as bytes in the order red, green, blue, alpha. On failure the result
// has no pixels, which is what SavePng tests for.
PixelBuffer Renderer::Capture() {
  PixelBuffer frame;
  if (!renderer_) return frame;
  frame.width = width_;
  frame.height = height_;
  frame.rgba.resize(static_cast<size_t>(width_) * height_ * 4);
  bool ok = false;
  if (surface_) {
    // SDL may still hold draw calls in its queue; they must reach the surface before its pixels
    // are read directly.
    SDL_RenderFlush(renderer_);
    ok = SDL_ConvertPixels(width_, height_, surface_->format->format, surface_->pixels, surface_->pitch,
                           SDL_PIXELFORMAT_RGBA32, frame.rgba.data(), width_ * 4) == 0;
  } else {
    // After Present the target is the window, so the frame's texture is selected for the read and
    // the earlier target put back.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, target_);
    ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, frame.rgba.data(), width_ * 4) == 0;
    SDL_SetRenderTarget(renderer_, previous);
  }
  if (!ok) {
    backend_log::Warning(std::string("Frame could not be read back: ") + SDL_GetError());
    return {};
  }
  return frame;
}

bool Renderer::SavePng(const std::filesystem::path& path) {
  PixelBuffer frame = Capture();
  if (frame.rgba.empty()) return false;
  std::error_code ec;
  // An error here is not reported by itself: if the folder is missing, the save below fails and
  // logs it.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  // The surface borrows the frame's pixels without copying them, so frame has to outlive it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(frame.rgba.data(), frame.width, frame.height, 32,
                                                            frame.width * 4, SDL_PIXELFORMAT_RGBA32);
  bool ok = surface && IMG_SavePNG(surface, path.string().c_str()) == 0;
  if (!ok) backend_log::Warning("Frame could not be saved to " + path.string() + ": " + IMG_GetError());
  if (surface) SDL_FreeSurface(surface);
  return ok;
}

// Acting on the release means that a key held down, which repeats its press events, counts once.
bool IsBackKeyRelease(const SDL_Event& e) {
  return e.type == SDL_KEYUP && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK);
}

// The flags describe this call only, while the position and pointerHeld are changed only by
// events. The caller therefore has to pass the same object each time. A quick click within one
// call sets both pointerDown and pointerUp.
void Renderer::PollEvents(InputEvents& events) {
  events.pointerDown = events.pointerUp = events.backReleased = events.quitRequested = false;
  if (!window_) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        events.quitRequested = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        events.pointerX = static_cast<float>(e.button.x);
        events.pointerY = static_cast<float>(e.button.y);
        events.pointerHeld = e.type == SDL_MOUSEBUTTONDOWN;
        (events.pointerHeld ? events.pointerDown : events.pointerUp) = true;
        break;
      case SDL_MOUSEMOTION:
        events.pointerX = static_cast<float>(e.motion.x);
        events.pointerY = static_cast<float>(e.motion.y);
        break;
      case SDL_KEYUP:
        if (IsBackKeyRelease(e)) events.backReleased = true;
        break;
      default:
        break;
    }
  }
}

Color Renderer::PlaceholderColor(std::string_view sprite) {
  std::uint32_t hash = 2166136261u;
  for (char ch : sprite) hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
  // Mid saturation and value keep white labels readable on every hue.
  float hue = static_cast<float>(hash % 360);
  float saturation = 0.50f + static_cast<float>((hash >> 9) % 16) / 100.0f;
  float value = 0.60f + static_cast<float>((hash >> 13) % 12) / 100.0f;
  return FromHsv(hue, saturation, value);
}

void Renderer::Draw(const DrawSprite& s) {
  float amount = mathf::Clamp01(s.fillAmount);
  // Besides having nothing to show, a zero width or height would be a divisor in the placeholder
  // below.
  if (s.tint.a <= 0 || s.w == 0 || s.h == 0) return;
  if (s.fillMethod != DrawSprite::FillNone && amount <= 0) return;
  Placement at = Placement::Of(s, softwareRaster_);
  Geometry geometry(at, s.fillMethod, amount);
  shapes::Polygon box = shapes::RoundedBox({}, 0, 0, 0);

  if (s.sprite.empty()) {
    geometry.Add(box, s.tint);
    geometry.Draw(renderer_, nullptr);
  } else if (SDL_Texture* texture = SpriteTexture(s.sprite)) {
    geometry.Add(box, s.tint);
    geometry.Draw(renderer_, texture);
  } else {
    float w = std::fabs(s.w), h = std::fabs(s.h);
    float radius = std::min(w, h) * 0.18f;
    float border = std::max(1.0f, std::min(w, h) * 0.045f);
    int segments = CornerSegments(radius);
    // The radius is given as a fraction of each side, so corners come out round once the unit
    // square is stretched. A box of 200 by 100 has a radius of 18, which is 0.09 across and 0.18
    // down.
    shapes::Polygon outer = shapes::RoundedBox({}, radius / w, radius / h, segments);
    shapes::Box innerBox{border / w, border / h, 1 - border / w, 1 - border / h};
    float innerRadius = std::max(radius - border, 0.0f);
    // Uses the same segment count as the outer outline, so that AddRing can pair the points.
    shapes::Polygon inner = shapes::RoundedBox(innerBox, innerRadius / w, innerRadius / h, segments);
    Color fill = PlaceholderColor(s.sprite);
    Color outline{fill.r * 0.5f, fill.g * 0.5f, fill.b * 0.5f, 1};
    geometry.Add(inner, Multiply(fill, s.tint));
    geometry.AddRing(outer, inner, Multiply(outline, s.tint));
    geometry.Draw(renderer_, nullptr);
    // A label of the sprite's own takes the place of its name and is drawn below, whichever way
    // the sprite itself was drawn.
    if (s.label.empty() && s.showName) DrawLabel(LastPathPart(s.sprite), s, s.tint);
  }
  if (!s.label.empty()) DrawLabel(s.label, s, s.tint);
}

// Fits one line of text into the sprite's box. The size starts at 30 percent of the height,
// shrinks until the width fits, and at 9 pixels the text is cut and given an ellipsis instead.
// Boxes narrower than 12 or lower than 8 pixels get no label.
void Renderer::DrawLabel(const std::string& text, const DrawSprite& s, Color color) {
  float w = std::fabs(s.w), h = std::fabs(s.h);
  if (text.empty() || w < 12 || h < 8) return;
  float maxWidth = w - 2 * std::max(2.0f, w * 0.08f);
  constexpr int kSmallest = 9;
  int size = std::clamp(static_cast<int>(h * 0.3f), kSmallest, 32);
  TTF_Font* font = Font(size, true);
  if (!font) return;
  int width = TextWidth(font, text);
  while (width > maxWidth && size > kSmallest) {
    // Jumps by the ratio of allowed to measured width, but always at least one pixel down so that
    // the loop ends. Size 20 measuring 200 with 150 allowed goes straight to 15.
    size = std::max(kSmallest, std::min(size - 1, static_cast<int>(size * maxWidth / static_cast<float>(width))));
    font = Font(size, true);
    if (!font) return;
    width = TextWidth(font, text);
  }
  std::string shown = text;
  if (width > maxWidth) {
    // Long names keep their start, which is what tells sprites apart.
    while (!shown.empty() && TextWidth(font, shown + "\xE2\x80\xA6") > maxWidth) DropLastCodepoint(shown);
    // Not even one character fits beside the ellipsis, so nothing is drawn.
    if (shown.empty()) return;
    shown += "\xE2\x80\xA6";
  }
  const TextTexture* label = Text(shown, size, true);
  if (!label) return;

  // The label is cut together with a straight fill. The clip is an upright rectangle and cannot
  // follow a turned sprite or a radial fill, so there the whole label shows.
  bool clip = s.rotationDeg == 0 && s.fillAmount < 1 &&
              (s.fillMethod == DrawSprite::FillHorizontal || s.fillMethod == DrawSprite::FillVertical);
  if (clip) {
    float amount = mathf::Clamp01(s.fillAmount);
    SDL_Rect visible{static_cast<int>(s.x - w / 2), static_cast<int>(s.y - h / 2), static_cast<int>(w),
                     static_cast<int>(h)};
    if (s.fillMethod == DrawSprite::FillHorizontal) {
      visible.w = static_cast<int>(std::lround(w * amount));
    } else {
      // The bottom part stays, so the top edge moves down: at height 40 and amount 0.25, 10 pixels
      // remain and y moves by 30.
      int shownHeight = static_cast<int>(std::lround(h * amount));
      visible.y += visible.h - shownHeight;
      visible.h = shownHeight;
    }
    SetClip(&visible);
  }
  SDL_FRect dst{s.x - label->w / 2.0f, s.y - label->h / 2.0f, static_cast<float>(label->w),
                static_cast<float>(label->h)};
  SDL_FPoint centre{label->w / 2.0f, label->h / 2.0f};
  SDL_Color c = ToSdl(color);
  // A soft drop shadow keeps the label readable on light sprites.
  SDL_FRect shadow = dst;
  shadow.x += 1;
  shadow.y += 1;
  SDL_SetTextureColorMod(label->texture, 0, 0, 0);
  // Tied to the label's own alpha, so that the shadow fades along with the sprite.
  SDL_SetTextureAlphaMod(label->texture, static_cast<Uint8>(c.a * 0.6f));
  SDL_RenderCopyExF(renderer_, label->texture, nullptr, &shadow, s.rotationDeg, &centre, SDL_FLIP_NONE);
  // The modulation stays on the shared texture, so without this the label would be drawn in the
  // shadow's black.
  SDL_SetTextureColorMod(label->texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(label->texture, c.a);
  SDL_RenderCopyExF(renderer_, label->texture, nullptr, &dst, s.rotationDeg, &centre, SDL_FLIP_NONE);
  // Returns to the command's own clip, if it has one, rather than to no clip.
  if (clip) SetClip(nullptr);
}

void Renderer::Draw(const DrawRect& r) {
  if (r.color.a <= 0 || r.w == 0 || r.h == 0) return;
  float w = std::fabs(r.w), h = std::fabs(r.h);
  // Limited to half the shorter side: a box of 100 by 40 asking for 50 gets 20, which makes its
  // short ends round.
  float radius = std::clamp(r.cornerRadius, 0.0f, std::min(w, h) / 2);
  int segments = radius > 0 ? CornerSegments(radius) : 0;
  shapes::Polygon outer = shapes::RoundedBox({}, radius / w, radius / h, segments);
  Geometry geometry(Placement::Of(r, softwareRaster_), DrawSprite::FillNone, 1);
  if (r.filled) {
    geometry.Add(outer, r.color);
  } else {
    // The same limit keeps the inner outline from turning inside out; at half the shorter side the
    // band fills the box.
    float line = std::clamp(r.lineWidth, 0.0f, std::min(w, h) / 2);
    shapes::Box innerBox{line / w, line / h, 1 - line / w, 1 - line / h};
    float innerRadius = std::max(radius - line, 0.0f);
    geometry.AddRing(outer, shapes::RoundedBox(innerBox, innerRadius / w, innerRadius / h, segments), r.color);
  }
  geometry.Draw(renderer_, nullptr);
}

// Parses the text once, lays it out at the given size or at the best fitting one, drops lines that
// do not fit when asked to, and draws the rest as a block centred on t.y.
void Renderer::Draw(const DrawText& t) {
  if (t.text.empty() || t.color.a <= 0) return;
  float scale = t.sizeScale > 0 ? t.sizeScale : 1;
  // Parsing works in canvas units, so that tag sizes and the base size scale alike; layout turns
  // them into pixels. With size 48 and sizeScale 2 the base is 24, and a run of size 30 comes out
  // at 60 pixels. Best fit at 24 halves both.
  const std::vector<TextRun> parsed = ParseRichText(t.text, t.color, t.size / scale);
  const float maxWidth = t.wrap ? t.w : 0;
  auto layout = [&](float size) {
    std::vector<TextRun> runs = parsed;
    for (TextRun& run : runs) run.size *= scale * size / t.size;
    return LayoutText(runs, maxWidth, [this](int px, bool bold) { return Font(px, bold); });
  };
  auto height = [](const std::vector<TextLine>& lines) {
    float total = 0;
    for (const TextLine& line : lines) total += static_cast<float>(line.height);
    return total;
  };
  std::vector<TextLine> lines;
  if (t.bestFit && t.w > 0 && t.h > 0) {
    // From the largest size down, jumping by how far the text is too big.
    float size = std::max(1.0f, std::round(t.maxSize));
    const float smallest = std::clamp(std::round(t.minSize), 1.0f, size);
    for (;;) {
      lines = layout(size);
      float widest = 0;
      for (const TextLine& line : lines) widest = std::max(widest, line.width);
      const float total = height(lines);
      const float fit = std::min(widest > t.w ? t.w / widest : 1.0f, total > t.h ? t.h / total : 1.0f);
      // No lines means that the font is missing, and a smaller size would not help.
      if (fit >= 1 || size <= smallest || lines.empty()) break;
      // Drops by at least one pixel and at most about half, never below the smallest size: 40 with
      // a fit of 0.75 goes to 30. Wrapping changes with the size, so the ratio is only an estimate
      // and each size is laid out anew.
      size = std::max(smallest, std::min(size - 1, std::floor(size * std::max(fit, 0.5f))));
    }
  } else {
    lines = layout(t.size);
  }
  if (t.truncate && t.h > 0) {
    // Counts whole lines from the top, with half a pixel of tolerance for rounding. At a line
    // height of 20, a box of 50 keeps two lines, as a third would need 60.
    float used = 0;
    size_t keep = 0;
    while (keep < lines.size() && (keep == 0 || used + static_cast<float>(lines[keep].height) <= t.h + 0.5f))
      used += static_cast<float>(lines[keep++].height);
    lines.resize(keep);
  }

  // Measured again after the cut, so that the lines left are the ones centred.
  const float total = height(lines);
  float top = t.y - total / 2;
  for (const TextLine& line : lines) {
    float left = t.x - t.w / 2;
    if (t.align == DrawText::AlignCentre) left = t.x - line.width / 2;
    if (t.align == DrawText::AlignRight) left = t.x + t.w / 2 - line.width;
    for (const TextSegment& seg : line.segments) {
      // Spaces leave no marks, and their width is already part of the next segment's x.
      if (seg.text.find_first_not_of(' ') == std::string::npos) continue;
      const TextTexture* texture = Text(seg.text, seg.px, seg.bold);
      if (!texture) continue;
      SDL_Color c = ToSdl(seg.color);
      SDL_SetTextureColorMod(texture->texture, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(texture->texture, c.a);
      // Moves a smaller font down to the line's baseline: with a line ascent of 30 and a font
      // ascent of 12, the segment starts 18 pixels lower.
      float y = top + static_cast<float>(line.ascent - TTF_FontAscent(seg.font));
      SDL_FRect dst{std::round(left + seg.x), std::round(y), static_cast<float>(texture->w),
                    static_cast<float>(texture->h)};
      SDL_RenderCopyF(renderer_, texture->texture, nullptr, &dst);
    }
    top += static_cast<float>(line.height);
  }
}

// Asks the lookup first and falls back to the assets folder. The result is kept even when it is
// null, so a missing or unreadable picture costs one attempt rather than one each frame. A missing
// file gives a placeholder without a warning; a file that exists but fails to load is logged.
SDL_Texture* Renderer::SpriteTexture(const std::string& name) {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second;
  SDL_Texture* texture = nullptr;
  std::filesystem::path path = spriteLookup_ ? spriteLookup_(name) : std::filesystem::path();
  if (path.empty() && !assetsRoot_.empty()) path = assetsRoot_ / "Sprites" / (name + ".png");
  if (!path.empty()) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
      if (SDL_Surface* image = IMG_Load(path.string().c_str())) {
        texture = SDL_CreateTextureFromSurface(renderer_, image);
        SDL_FreeSurface(image);
      }
      if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
      } else {
        backend_log::Warning("Sprite " + path.string() +
                             " could not be read, drawing a placeholder: " + IMG_GetError());
      }
    }
  }
  sprites_.emplace(name, texture);
  return texture;
}

// Returns the cached font for a size and weight, or null when it cannot be opened, and callers
// must check for that. The size is limited before the lookup, so 500 and 400 share one entry.
// Failures are cached as well.
TTF_Font* Renderer::Font(int pixelSize, bool bold) {
  pixelSize = std::clamp(pixelSize, 1, 400);
  auto key = std::make_pair(pixelSize, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = nullptr;
  if (ttfStarted_) {
    std::filesystem::path path = fontPath_;
    bool synthesiseBold = false;
    if (bold) {
      // A bold face is expected beside the regular one, as Main-Bold.ttf next to Main.ttf; without
      // it SDL_ttf thickens the regular font.
      std::filesystem::path boldPath =
          fontPath_.parent_path() / (fontPath_.stem().string() + "-Bold" + fontPath_.extension().string());
      std::error_code ec;
      if (std::filesystem::is_regular_file(boldPath, ec)) {
        path = boldPath;
      } else {
        synthesiseBold = true;
      }
    }
    font = TTF_OpenFont(path.string().c_str(), pixelSize);
    if (font && synthesiseBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    // One message is enough, since each new size would try the file and log again.
    if (!font && !fontMissingLogged_) {
      backend_log::Error("Font " + path.string() + " could not be opened, text is not drawn: " + TTF_GetError());
      fontMissingLogged_ = true;
    }
  }
  fonts_.emplace(key, font);
  return font;
}

// The key has no colour in it, so the same words in two colours share one texture, and callers
// must set the modulation before each copy. Null means that the font or the texture could not be
// made; this is not cached, so the next use tries again.
const Renderer::TextTexture* Renderer::Text(const std::string& text, int pixelSize, bool bold) {
  pixelSize = std::clamp(pixelSize, 1, 400);
  auto key = std::make_tuple(text, pixelSize, bold);
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return nullptr;
    // Drawn in white once; each use tints it through the colour modulation.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    TextTexture entry;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.w = surface->w;
    entry.h = surface->h;
    SDL_FreeSurface(surface);
    if (!entry.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    it = texts_.emplace(key, entry).first;
  }
  it->second.lastFrame = frame_;
  return &it->second;
}

void Renderer::DropUnusedText() {
  // Labels that stayed away for a whole frame are rebuilt when they return.
  for (auto it = texts_.begin(); it != texts_.end();) {
    // A texture last used in frame 10 survives the end of frame 11 and is destroyed at the end of
    // frame 12.
    if (it->second.lastFrame + 1 < frame_) {
      SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
