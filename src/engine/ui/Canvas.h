// UI canvases. A screen-space canvas covers the screen: drawn over everything
// (overlay) or by the camera, sorted with the world's sprites (camera). A
// world-space canvas is a rectangle in the world. The engine places the root
// object of a screen-space canvas every frame, so its children's positions are
// screen pixels (overlay) or world units (camera), like the world's objects.
// CanvasScaler sizes a canvas to a reference resolution; CanvasGroup fades
// and locks a subtree; GraphicRaycaster lets a canvas take taps.
#pragma once
#include "engine/FieldKinds.h"
#include "engine/Object.h"
#include "engine/view/Camera.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
 public:
  static constexpr Kind kKind = Kind::Canvas;
  Canvas() { SetKind(kKind); }
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  std::string sortingLayer = "Default";  // camera and world canvases sort with sprites
  int sortingOrder = 0;
  Ref<Camera> worldCamera;  // null: the main camera
  float planeDistance = 10;
  TV_BEHAVIOUR(Canvas, Behaviour, renderMode, sortingLayer, sortingOrder, worldCamera, planeDistance)

  bool isScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
  // No canvas above it: nested canvases draw as part of their parent's.
  bool isRootCanvas() const;
  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas's size in its own units.
  Vec2 size() const;
  // Places a screen-space root canvas over the screen or before the camera.
  void Place();

  void Awake() override { Place(); }

  // The root canvas an object is drawn on, if any.
  static Canvas* Of(const Object* o);

 private:
  friend class UILayout;
  // What its rectangles were laid out against.
  bool seenEnabled_ = false;
  bool seenRoot_ = false;
  Vec2 seenSize_{-1, -1};
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Behaviour {
 public:
  static constexpr Kind kKind = Kind::CanvasScaler;
  CanvasScaler() { SetKind(kKind); }
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1;  // constant pixel size
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0;  // 0: fit the width, 1: the height, between: both in part
  TV_BEHAVIOUR(CanvasScaler, Behaviour, uiScaleMode, scaleFactor, referenceResolution, matchWidthOrHeight)

  float ScaleFactor() const;
};

class CanvasGroup : public Behaviour {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
  TV_BEHAVIOUR(CanvasGroup, Behaviour, alpha, interactable, blocksRaycasts, ignoreParentGroups)

  std::optional<float> GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }

  // What the groups from an object up to its canvas allow.
  static float AlphaAt(const Object* o);
  static bool InteractableAt(const Object* o);
  static bool BlocksRaycastsAt(const Object* o);
};

// Lets a canvas's widgets take taps. A canvas without one (the world canvas of
// timer clocks and floating texts, say) lets taps through to the world.
class GraphicRaycaster : public Behaviour {
 public:
  TV_BEHAVIOUR(GraphicRaycaster, Behaviour)
};

// Cuts its subtree to its own rectangle, for drawing (what lies wholly outside
// is not drawn) and for taps; a scroll view's viewport carries one.
class RectMask2D : public Behaviour {
 public:
  TV_BEHAVIOUR(RectMask2D, Behaviour)
};

// The layout pass: places screen-space canvases and brings every anchored
// rectangle into step, parents first. Runs before taps and before drawing.
// It knows the canvases and rectangles from the world's list of components
// (read again when the tree changes) and redoes a rectangle only when it, its
// parent's rectangle or the screen has changed; a scene without UI costs nothing.
class UILayout {
 public:
  static void Update();
};

}  // namespace engine

TV_ENUM_NAMES(engine::RenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace");
TV_ENUM_NAMES(engine::ScaleMode, "ConstantPixelSize", "ScaleWithScreenSize");
