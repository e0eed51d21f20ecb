// How the scripted player finds the buttons it taps: by the tap handlers
// bound to them. Which buttons carry which handler is read once per tree
// version (a scene's bindings come and go with its objects); whether a
// button is on screen and interactable is asked at each look, as a player
// sees it. No button is remembered: only its position in the world's list of
// buttons of that tree.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/ScriptedPlayer.h"
#include "app/ScriptedPlayerRules.h"
#include "engine/World.h"
#include "engine/ui/Button.h"

namespace autoplay {

namespace {

struct MethodHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The handlers' buttons of one tree version. The entries of handlers no
// longer bound stay, empty, so that a tree that changes back and forth
// allocates nothing.
struct ButtonIndex {
  uint64_t readAt = 0;
  std::unordered_map<std::string, std::vector<uint32_t>, MethodHash, std::equal_to<>> byMethod;
};

const ButtonIndex& Index() {
  static ButtonIndex index;
  const uint64_t now = engine::World::treeVersion();
  if (index.readAt == now) return index;
  for (auto& entry : index.byMethod) entry.second.clear();
  const auto buttons = engine::Object::AllObjectsOfType<engine::Button>();
  for (uint32_t i = 0; i < buttons.size(); ++i)
    for (const engine::EventBinding& binding : buttons[i]->onClick.bindings) {
      auto it = index.byMethod.find(binding.method);
      if (it == index.byMethod.end()) it = index.byMethod.emplace(binding.method, std::vector<uint32_t>{}).first;
      if (it->second.empty() || it->second.back() != i) it->second.push_back(i);
    }
  index.readAt = now;
  return index;
}

const std::vector<uint32_t> kNone;

bool Shown(const engine::Button* button) { return InPlay(button) && button->interactable; }

}  // namespace

const std::vector<uint32_t>& ButtonsBoundTo(std::string_view method) {
  const ButtonIndex& index = Index();
  const auto it = index.byMethod.find(method);
  return it == index.byMethod.end() ? kNone : it->second;
}

engine::Button* FirstShown(const std::vector<uint32_t>& positions,
                           const std::function<bool(const engine::Button&)>& accept) {
  if (positions.empty()) return nullptr;
  const auto buttons = engine::Object::AllObjectsOfType<engine::Button>();
  for (uint32_t i : positions)
    if (Shown(buttons[i]) && (!accept || accept(*buttons[i]))) return buttons[i];
  return nullptr;
}

engine::Object* BoundButtons::First() {
  const uint64_t now = engine::World::treeVersion();
  if (readAt_ != now) {
    positions_.clear();
    for (std::string_view method : methods_) {
      const std::vector<uint32_t>& bound = ButtonsBoundTo(method);
      positions_.insert(positions_.end(), bound.begin(), bound.end());
    }
    // The tree's order across the handlers: the first button of any of them.
    std::sort(positions_.begin(), positions_.end());
    positions_.erase(std::unique(positions_.begin(), positions_.end()), positions_.end());
    readAt_ = now;
  }
  engine::Button* button = FirstShown(positions_);
  return button ? button->gameObject() : nullptr;
}

}  // namespace autoplay

engine::Object* ScriptedPlayer::ButtonFor(std::initializer_list<std::string_view> methods) {
  // The first in the tree's order among the buttons of all the handlers.
  const auto buttons = engine::Object::AllObjectsOfType<engine::Button>();
  uint32_t first = UINT32_MAX;
  for (std::string_view method : methods)
    for (uint32_t i : autoplay::ButtonsBoundTo(method)) {
      if (i >= first) break;
      if (autoplay::Shown(buttons[i])) {
        first = i;
        break;
      }
    }
  return first == UINT32_MAX ? nullptr : buttons[first]->gameObject();
}
