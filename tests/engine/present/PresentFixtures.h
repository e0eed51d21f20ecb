// Scenes built in code for the presentation tests: world tap areas with
// sprites, an overlay canvas in screen pixels, and widgets on it. With no
// camera the view is centred on the origin, 10 units tall: 72 pixels a unit
// on the 1280 x 720 screen, so world (0, 0) is screen (640, 360).
#pragma once
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/Collider2D.h"
#include "engine/input/Selectable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/view/Camera.h"
#include "engine/view/SpriteRenderer.h"
#include "support/Harness.h"
#include "support/Taps.h"

namespace presenttest {

using namespace engine;

inline std::vector<std::string>& Heard() {
  static std::vector<std::string> h;
  return h;
}

// Says which of its handlers ran, by its object's name.
class TapLog : public Selectable {
 public:
  TV_BEHAVIOUR(TapLog, Selectable)
  void OnSelect(const Finger&) override { Heard().push_back(gameObject()->name() + ":select"); }
  void OnSelectUp(const Finger&) override { Heard().push_back(gameObject()->name() + ":up"); }
  void OnDeselect() override { Heard().push_back(gameObject()->name() + ":deselect"); }
};

// A plain image of one colour, as a sprite file or a downloaded image.
inline void WritePng(const std::filesystem::path& file, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
  ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
  SDL_FreeSurface(s);
}

inline Vec2 ScreenOf(Vec2 world) { return CameraView::Main().WorldToScreen(world); }

// A sprite with a 2 x 2 box tap area and a TapLog.
inline Object* Area(const std::string& name, Vec3 at, int sortingOrder = 0, Object* parent = nullptr) {
  Object* o = Object::Create(name, parent);
  o->SetLocalPosition(at);
  auto* s = o->AddComponent<SpriteRenderer>();
  s->size = {2, 2};
  s->sortingOrder = sortingOrder;
  o->AddComponent<BoxCollider2D>()->size = {2, 2};
  o->AddComponent<TapLog>();
  return o;
}

// An overlay canvas in screen pixels that takes taps.
inline Object* OverlayCanvas(const std::string& name = "Canvas") {
  Object* c = Object::Create(name);
  c->AddComponent<Canvas>();
  c->AddComponent<GraphicRaycaster>();
  return c;
}

// A rectangle at an anchored position (from the parent's centre by default).
inline Object* Widget(Object* parent, const std::string& name, Vec2 at, Vec2 size) {
  Object* o = Object::Create(name, parent);
  auto* r = o->AddComponent<RectTransform>();
  r->sizeDelta = size;
  r->SetAnchoredPosition(at);
  return o;
}

// A rectangle pinned by its corner to the same corner of its parent
// ({0, 0} bottom-left, {1, 1} top-right), moved in by offset.
inline Object* Pinned(Object* parent, const std::string& name, Vec2 corner, Vec2 size, Vec2 offset = {0, 0}) {
  Object* o = Object::Create(name, parent);
  auto* r = o->AddComponent<RectTransform>();
  r->SetAnchors(corner, corner);
  r->pivot = corner;
  r->sizeDelta = size;
  r->SetAnchoredPosition(offset);
  return o;
}

// A world sprite that shows the sprite of its own name.
inline Object* Sprite(const std::string& name, Vec3 at, const std::string& layer = "Default", int order = 0) {
  Object* o = Object::Create(name);
  o->SetLocalPosition(at);
  auto* s = o->AddComponent<SpriteRenderer>();
  s->sprite = name;
  s->sortingLayer = layer;
  s->sortingOrder = order;
  return o;
}

// A full-screen panel that takes taps.
inline Object* Panel(Object* canvas, const std::string& name = "Panel") {
  Object* p = Object::Create(name, canvas);
  auto* r = p->AddComponent<RectTransform>();
  r->SetAnchors({0, 0}, {1, 1});
  r->sizeDelta = {0, 0};
  r->SetAnchoredPosition({0, 0});
  p->AddComponent<Image>()->color = {0, 0, 0, 0.5f};
  return p;
}

class PresentTest : public ::testing::Test {
 protected:
  PresentTest() { Heard().clear(); }
  engine::testing::Harness h;
};

}  // namespace presenttest
