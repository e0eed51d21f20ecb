// The player's loop and its hands: a look at the screen once the reaction delay has
// passed, the taps, and the objects just tapped. What it does on each screen lives
// beside it: ScriptedPlayerTitle.cpp, ScriptedPlayerShop.cpp, ScriptedPlayerTips.cpp, ScriptedPlayerMenu.cpp,
// ScriptedPlayerLevel.cpp and one file per station family (see ScriptedPlayerRules.h).
#include "app/ScriptedPlayer.h"

#include <algorithm>
#include <vector>

#include "app/ScriptedPlayerRules.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/input/Pointer.h"

TV_REGISTER_BEHAVIOUR(ScriptedPlayer);

namespace {

// A tap that changed nothing is not tried again on the same object for this long.
constexpr double kRestSeconds = 1.0;

}  // namespace

void ScriptedPlayer::Update() {
  if (!engine::Pointer::idle()) {
    nextLookAt_ = engine::Time::unscaledTime() + reactionDelay;
    return;
  }
  if (engine::Time::unscaledTime() < nextLookAt_) return;
  if (ActOnPointers() || ActOnShop() || ActOnDaily() || ActOnTitle() || ActOnTutorial() || ActOnTips() ||
      ActOnPanels() || ActInMenu() || ActInLevel())
    nextLookAt_ = engine::Time::unscaledTime() + reactionDelay;
}

void ScriptedPlayer::Tap(engine::Object* target, const std::string& why, bool twice) {
  engine::Log::Info("Autoplay: tapping " + target->Path() + " (" + why + ")");
  engine::Pointer::Tap(target);
  if (twice) engine::Pointer::Tap(target);
  ++taps;
  const double now = engine::Time::unscaledTime();
  std::erase_if(tappedAt_, [&](const Tapped& e) { return !e.object || !Resting(e.object.get()); });
  tappedAt_.push_back({target, target, now});
}

bool ScriptedPlayer::Resting(const engine::Object* o) const {
  const double now = engine::Time::unscaledTime();
  // Longer than the reaction delay, so that other taps come in between.
  const double rest = std::max(kRestSeconds, 2.0 * reactionDelay);
  return std::any_of(tappedAt_.begin(), tappedAt_.end(), [&](const Tapped& e) {
    return (e.at == o || !o) && now - e.when <= rest && e.object.get() == o;
  });
}
