/*
 * Looks phrases up in one process-wide table that is read on demand: the first lookup after the
 * start or a change of language loads the JSON asset, and later ones reuse it. Setting the
 * language only drops the table, so no asset is read until the next lookup. A table that is
 * missing or does not parse counts as loaded but empty, and lookups then give the key or the
 * caller's fallback.
 */
#include "platform/Localization.h"

#include <cctype>
#include <map>
#include <optional>

#include "engine/Assets.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace {

struct Table {
  std::string language = Localization::kDefaultLanguage;
  std::optional<std::map<std::string, std::string>> phrases;
};

Table& State() {
  static Table t;
  return t;
}

// The table's asset name: the language's code in lower case; a language
// outside the list names its table itself.
std::string TableName(const std::string& language) {
  // "Chinese" stands at index 6, where the code is "CN", so its table is "cn".
  for (size_t i = 0; i < Localization::kLanguageNames.size(); ++i) {
    if (language != Localization::kLanguageNames[i]) continue;
    std::string code = Localization::kLanguageCodes[i];
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
  }
  return language;
}

const std::map<std::string, std::string>& Phrases() {
  Table& t = State();
  if (t.phrases) return *t.phrases;
  // Set before the read, so a missing or broken asset is tried once and not again at each lookup.
  t.phrases.emplace();
  std::string asset = "Localization/" + TableName(t.language);
  auto text = engine::Assets::ReadText(asset);
  if (!text) return *t.phrases;
  try {
    engine::Json j = engine::Json::parse(*text);
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.value().is_string()) (*t.phrases)[it.key()] = it.value().get<std::string>();
  } catch (const std::exception& e) {
    engine::Log::Error("Phrase table \"" + asset + "\" does not read: " + e.what());
  }
  return *t.phrases;
}

}  // namespace

std::string Localization::CurrentLanguage() { return State().language; }

void Localization::SetCurrentLanguage(const std::string& language) {
  State().language = language;
  State().phrases.reset();
}

std::string Localization::GetTranslation(const std::string& key) {
  const auto& phrases = Phrases();
  auto it = phrases.find(key);
  return it == phrases.end() ? key : it->second;
}

std::string Localization::GetTranslation(const std::string& key, const std::string& fallback) {
  const auto& phrases = Phrases();
  auto it = phrases.find(key);
  return it == phrases.end() ? fallback : it->second;
}

std::string Localization::Format(const std::string& pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      size_t close = pattern.find('}', i);
      if (close != std::string::npos && close > i + 1) {
        std::string index = pattern.substr(i + 1, close - i - 1);
        // At most four digits keep stoul within range. With two arguments, "{1}" is replaced,
        // while "{7}" and "{name}" are copied as they stand.
        if (index.size() <= 4 && index.find_first_not_of("0123456789") == std::string::npos) {
          size_t n = std::stoul(index);
          if (n < args.size()) {
            out += args[n];
            // The loop's increment then steps past the brace; inserted text is not scanned for
            // placeholders.
            i = close;
            continue;
          }
        }
      }
    }
    out += pattern[i];
  }
  return out;
}

void Localization::Reset() {
  State().language = Localization::kDefaultLanguage;
  State().phrases.reset();
}
