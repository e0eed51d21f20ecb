/*
 * Queues pointer, key and text events as they arrive and turns them into the state one frame sees.
 * BeginFrame first clears what lasts a single frame (press, release, back, keys, text), then
 * applies events in order; the position and the held flag carry over.
 */
#include "engine/input/Input.h"

#include "engine/Time.h"

namespace engine {

// PressKey turns Escape into a back event, so its slot in keys stays false and the back flag
// answers for it.
bool Input::GetKeyDown(Key key) {
  if (key == Key::Escape) return s().back;
  return s().keys[static_cast<int>(key)];
}

void Input::PointerDown(Vec2 screen) { s().queue.push_back({Kind::Down, screen, {}, Key::Escape}); }
void Input::PointerUp(Vec2 screen) { s().queue.push_back({Kind::Up, screen, {}, Key::Escape}); }
void Input::PointerMove(Vec2 screen) { s().queue.push_back({Kind::Move, screen, {}, Key::Escape}); }
void Input::PressBack() { s().queue.push_back({Kind::Back, {}, {}, Key::Escape}); }
void Input::Type(const std::string& text) { s().queue.push_back({Kind::Text, {}, text, Key::Escape}); }
void Input::PressKey(Key key) {
  if (key == Key::Escape) PressBack();
  else s().queue.push_back({Kind::Key, {}, {}, key});
}

void Input::BeginFrame() {
  State& st = s();
  st.pressed = st.released = st.back = false;
  st.keys[0] = st.keys[1] = st.keys[2] = false;
  st.text.clear();
  bool transition = false;
  while (!st.queue.empty()) {
    Pending& e = st.queue.front();
    if (e.kind == Kind::Down || e.kind == Kind::Up) {
      // A second press or release waits for the next frame.
      if (transition) break;
      const bool down = e.kind == Kind::Down;
      st.position = e.position;
      // A press while held, or a release while up, only moves the pointer and does not use up the
      // frame's one transition.
      if (down != st.held) {
        transition = true;
        st.held = down;
        (down ? st.pressed : st.released) = true;
        if (down) {
          st.pressPosition = e.position;
          st.pressTime = Time::unscaledTime();
        }
      }
    } else if (e.kind == Kind::Move) {
      // Moves after this frame's press or release belong to the next frame.
      if (transition && !st.held) break;
      st.position = e.position;
    } else if (e.kind == Kind::Back) {
      st.back = true;
    } else if (e.kind == Kind::Text) {
      st.text += e.text;
    } else {
      st.keys[static_cast<int>(e.key)] = true;
    }
    // The breaks above skip this, so the waiting event stays at the front for the next frame.
    st.queue.pop_front();
  }
}

void Input::Reset() { s() = State{}; }

double Input::pressAge() { return Time::unscaledTime() - s().pressTime; }

}  // namespace engine
