#include "app/Autoplay.h"

#include "app/ScriptedPlayer.h"
#include "engine/Object.h"
#include "engine/Settings.h"

namespace app {

void InstallAutoplay() {
  engine::Object* hand = engine::Object::Create("ScriptedPlayer");
  engine::Object::DontDestroyOnLoad(hand);
  auto* player = hand->AddComponent<ScriptedPlayer>();
  player->reactionDelay = static_cast<float>(engine::Settings::GetDouble("autoplay_delay", player->reactionDelay));
  player->pauseAt = static_cast<float>(engine::Settings::GetDouble("autoplay_pause_at", player->pauseAt));
  player->campaign = engine::Settings::GetDouble("autoplay_campaign", 0) != 0;
  player->levelsToPlay = static_cast<int>(engine::Settings::GetDouble("autoplay_levels", 0));
}

}  // namespace app
