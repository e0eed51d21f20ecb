// Addresses on the game's tracking server: the base address is the setting
// "tracking_url", the paths are the server's.
#pragma once
#include <string>

struct Url {
  static std::string ScreenTracking();
  static std::string LevelTracking();
  static std::string OpenAppTracking();
  static std::string GiftCodeCheck();
  // The gift-code check the game actually asks; the older path above is unused.
  static std::string GiftCodeCheckV2();

  static std::string Base();
};
