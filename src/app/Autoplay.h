// "--autoplay": a player's finger for unattended runs. On the title screen it
// agrees to the consent popup when one shows and then taps Play, through the
// pointer, the way a player would.
#pragma once

namespace app {

// Installs the finger for this run (a pre-update hook of the engine).
void InstallAutoplay();

}  // namespace app
