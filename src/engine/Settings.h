// Run settings: the shipped "settings.json" of the assets, then the player's own in the data
// folder, then "KEY=VALUE" overrides from the command line, later ones winning key by key.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Settings {
 public:
  // Replaces every setting. Missing files are fine; malformed ones are logged and skipped.
  static void Load(const std::string& assetsDir, const std::string& dataDir, const std::vector<std::string>& overrides);
  static void Clear();

  // Override values arrive as text; the typed getters read "true", "0", "2.5" and the like
  // as the type asked for. A value that does not fit the type is logged and reads as def.
  static std::string GetString(const std::string& key, const std::string& def = "");
  static bool GetBool(const std::string& key, bool def = false);
  static int GetInt(const std::string& key, int def = 0);
  static double GetDouble(const std::string& key, double def = 0.0);

  static bool Has(const std::string& key);
  static void Set(const std::string& key, bool value);
  static void Set(const std::string& key, int value);
  static void Set(const std::string& key, double value);
  static void Set(const std::string& key, const char* value);
  static void Set(const std::string& key, const std::string& value);
  // Any JSON value (the caller includes the JSON library).
  static void SetValue(const std::string& key, nlohmann::json value);
  static const nlohmann::json& All();
};

}  // namespace engine
