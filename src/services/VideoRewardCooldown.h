// The one video cooldown that the daily video-reward panel, the shop's free-ruby
// button and the main menu's badge share, kept in the player's record.
#pragma once

// Brings the cooldown up to date: the whole seconds since its stamp come off
// the seconds left (a stamp in the future, from a clock set back, adds them),
// not below 0, and the stamp becomes now. Returns the seconds left; 0 without
// a player record.
int UpdateVideoRewardCooldown();

// Starts the cooldown again from now with this many seconds.
void RestartVideoRewardCooldown(int seconds);
