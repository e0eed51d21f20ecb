// Fingers for tests: taps at screen points or on objects, drags, the back key
// and typing, each stepping the engine so that the handlers have run when the
// call returns. Pointer calls go through the scripted pointer (Pointer.h).
// Screen points have their origin bottom-left (y up).
#pragma once
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/input/Input.h"

namespace engine::testing {

// Down, a frame, up, a frame.
void TapAt(Vec2 screen);
// Taps the middle of an object: its UI rectangle, its tap area, or its
// position. False (nothing tapped) when no active object has that path.
bool TapObject(const std::string& path);
bool TapObject(const Object* o);
// Where TapObject would tap.
Vec2 ScreenPointOf(const Object* o);

// The halves of a tap and a drag, one frame each (a drag: one frame per step).
void PressAt(Vec2 screen);
void ReleaseAt(Vec2 screen);
void DragTo(Vec2 screen, int steps = 5);
void Drag(Vec2 from, Vec2 to, int steps = 5);

// The device back key (Escape), then a frame.
void PressBack();
// Typed text and keys, then a frame.
void TypeText(const std::string& text);
void PressKey(Key key);

}  // namespace engine::testing
