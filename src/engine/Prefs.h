// Typed key-value preferences kept in "<dataDir>/prefs.json". Writes only mark the store
// dirty; the engine saves once at the end of each frame and on quit.
#pragma once

#include <string>

namespace engine {

class Prefs {
 public:
  // Loads the store of that folder (closing any open one first). A malformed file is set
  // aside as "prefs.json.bad" and the store starts empty.
  static void Open(const std::string& dataDir);
  // Saves, then forgets every key and the folder.
  static void Close();
  // Writes the file if anything changed since the last save.
  static void Save();

  // A key stored with another type reads as the default.
  static int GetInt(const std::string& key, int def = 0);
  static float GetFloat(const std::string& key, float def = 0.0f);
  static std::string GetString(const std::string& key, const std::string& def = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // "<dataDir>/prefs.json", or empty when no store is open.
  static std::string FilePath();
};

}  // namespace engine
