// The three continue items a failed attempt offers and what each gives: the
// owned (or bought) effect and the smaller video effect, applied through the
// level controller, with their localised titles and reasons, and where their
// icons sit in the continue panels' sprite lists.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace continueitem {

constexpr int kAddCustomers = 100100, kAddSeconds = 100200, kSecondChance = 100300;

// The translated title of the owned effect ("3 more customers") or of the video effect.
std::string Title(int itemId, bool video = false);
// The translated reason the attempt failed, for the item offered.
std::string Reason(int itemId);
// Sets the image to the item's entry of a list in the order add customers,
// add seconds, second chance; other ids leave it alone.
void ShowIcon(engine::Image* icon, const std::vector<std::string>& sprites, int itemId);
// Applies the item to the level: resumes play with more seconds or customers
// or a second chance. False when the scene has no level controller.
bool Apply(int itemId, bool video);
// Reports the use of the item in this level.
void ReportUse(int itemId);
// Takes one of the item from the player's stock, saves, applies the owned
// effect and reports the use.
void UseOwned(int itemId);

}  // namespace continueitem
