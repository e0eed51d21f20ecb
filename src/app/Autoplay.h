// "--autoplay": the scripted player (ScriptedPlayer) plays the run, from the
// title screen through every level scene the run loads.
#pragma once

namespace app {

// Puts the player on an object of its own that lasts the whole run; its
// reaction delay comes from the setting "autoplay_delay" (real seconds), the
// moment it pauses a level from "autoplay_pause_at" (seconds of play).
void InstallAutoplay();

}  // namespace app
