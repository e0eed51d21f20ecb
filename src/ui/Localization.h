// Phrase translations for labels and messages. The phrase table is the text
// asset "Localization/<language code>" (a JSON object of phrase key to text); a key
// the table lacks reads as the key itself, as the localisation package does.
#pragma once
#include <string>
#include <vector>

class Localization {
 public:
  static std::string CurrentLanguage();
  static void SetCurrentLanguage(const std::string& language);
  static std::string GetTranslation(const std::string& key);
  // Replaces "{0}", "{1}", ... by the arguments.
  static std::string Format(const std::string& pattern, const std::vector<std::string>& args);
  // Forgets the loaded table (tests, or after the language changed).
  static void Reset();
};
