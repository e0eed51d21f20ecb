// Small text helpers shared by panels.
#pragma once
#include <string>

class ToolHelper {
 public:
  ToolHelper() = delete;

  // "HH:MM:SS" of a duration in seconds, whole days dropped; a negative
  // duration reads 00:00:00. isOfflineReward makes no difference.
  static std::string GetTextTime(double sec, bool isOfflineReward);
};
