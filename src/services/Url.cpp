/*
 * Builds each endpoint by appending a fixed path to the base address, which is read from the
 * settings at every call, so an empty setting leaves a bare path without a host.
 */
#include "services/Url.h"

#include "engine/Settings.h"

std::string Url::Base() {
  std::string base = engine::Settings::GetString("tracking_url");
  // "http://host:port/" and "http://host:port" both name the server.
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

std::string Url::ScreenTracking() { return Base() + "/api/user/trackscreen"; }
std::string Url::LevelTracking() { return Base() + "/api/user/event"; }
std::string Url::OpenAppTracking() { return Base() + "/api/user/track"; }
std::string Url::GiftCodeCheck() { return Base() + "/api/giftcode/check"; }
std::string Url::GiftCodeCheckV2() { return Base() + "/api/giftcodev2/check"; }
