// Phrase translations for labels and messages. Languages go by their names
// ("English"); the phrase table of one is the text asset "Localization/<code in
// lower case>" ("Localization/en", a JSON object of phrase key to text). A key
// the table lacks reads as the key itself, as the localisation package does.
#pragma once
#include <array>
#include <string>
#include <vector>

class Localization {
 public:
  // The languages the game offers, and their codes at the same positions.
  static constexpr std::array<const char*, 12> kLanguageNames = {"English",  "French",  "Indonesian", "German",
                                                                 "Spanish",  "Italian", "Chinese",    "Korean",
                                                                 "Japanese", "Russian", "Portuguese", "Vietnamese"};
  static constexpr std::array<const char*, 12> kLanguageCodes = {"EN", "FR", "ID", "DE", "ES", "IT",
                                                                 "CN", "KR", "JP", "RU", "PT", "VN"};
  static constexpr const char* kDefaultLanguage = "English";

  static std::string CurrentLanguage();
  static void SetCurrentLanguage(const std::string& language);
  static std::string GetTranslation(const std::string& key);
  // The same, with the text to show when the table lacks the key.
  static std::string GetTranslation(const std::string& key, const std::string& fallback);
  // Replaces "{0}", "{1}", ... by the arguments.
  static std::string Format(const std::string& pattern, const std::vector<std::string>& args);
  // Forgets the loaded table (tests, or after the language changed).
  static void Reset();
};
