/*
 * Keeps one process-wide JSON object of settings and converts its values to the type asked for at
 * each read. Load fills it layer by layer, the setters write single keys, and the getters go
 * through Find. Values stay stored as they arrived, so the same entry can be read as text, number
 * or boolean.
 */
#include "engine/Settings.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace engine {

namespace {

nlohmann::json& State() {
  static nlohmann::json all = nlohmann::json::object();
  return all;
}

void MergeFile(const std::filesystem::path& file) {
  const std::optional<std::string> text = ReadFile(file);
  if (!text) return;
  // Measured on the raw text before a value is built, since dump, which GetString uses, recurses
  // once per level.
  if (JsonNestsDeeperThan(*text)) {
    Log::Error("Settings file " + file.string() + " " + JsonTooDeepReason() + "; ignoring it");
    return;
  }
  // The false turns exceptions off: malformed text yields a discarded value, caught by the next
  // test.
  nlohmann::json layer = nlohmann::json::parse(*text, nullptr, false);
  if (layer.is_discarded() || !layer.is_object()) {
    Log::Error("Settings file " + file.string() + " is not a JSON object; ignoring it");
    return;
  }
  // Merges top-level keys only: {"a":{"x":1,"y":2}} followed by {"a":{"x":5}} leaves "a" without
  // y.
  State().update(layer);
}

// The whole text must be one number: "12" parses, while "", " 12" and "12px" give nullopt, as does
// "2.5" for an integer type.
template <typename T>
std::optional<T> ParseNumber(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

void LogMismatch(const std::string& key, const nlohmann::json& value, const char* type) {
  Log::Warning("Setting \"" + key + "\" = " + JsonText(value) + " is not " + type + "; using the default");
}

// The pointer leads into the shared object, so use it before Load or Clear replaces the contents.
const nlohmann::json* Find(const std::string& key) {
  const nlohmann::json& all = State();
  auto it = all.find(key);
  return it == all.end() ? nullptr : &*it;
}

}  // namespace

void Settings::Load(const std::string& assetsFolder, const std::string& dataFolder,
                    const std::vector<std::string>& overrides) {
  Clear();
  const std::filesystem::path assetsDir(assetsFolder), dataDir(dataFolder);
  if (!assetsDir.empty()) MergeFile(assetsDir / "settings.json");
  if (!dataDir.empty()) MergeFile(dataDir / "settings.json");
  for (const std::string& item : overrides) {
    // Splits at the first '=': "a=b=c" stores "b=c" under "a", and "a=" stores an empty string.
    const size_t eq = item.find('=');
    if (eq == std::string::npos || eq == 0) {
      Log::Error("Setting override \"" + item + "\" is not KEY=VALUE; ignoring it");
      continue;
    }
    State()[item.substr(0, eq)] = item.substr(eq + 1);
  }
}

void Settings::Clear() { State() = nlohmann::json::object(); }

std::string Settings::GetString(const std::string& key, const std::string& def) {
  const nlohmann::json* v = Find(key);
  if (!v) return def;
  if (v->is_string()) return v->get<std::string>();
  // Other types come back as their JSON text, such as 3 as "3".
  return v->dump();
}

bool Settings::GetBool(const std::string& key, bool def) {
  const nlohmann::json* v = Find(key);
  if (!v) return def;
  if (v->is_boolean()) return v->get<bool>();
  // Other numbers, 2 or 1.0 for instance, fall through to the mismatch, as does "True", since the
  // text comparison is case-sensitive.
  if (v->is_number_integer() && (*v == 0 || *v == 1)) return *v == 1;
  if (*v == "true" || *v == "1") return true;
  if (*v == "false" || *v == "0") return false;
  LogMismatch(key, *v, "a boolean");
  return def;
}

int Settings::GetInt(const std::string& key, int def) {
  const nlohmann::json* v = Find(key);
  if (!v) return def;
  // Held in 64 bits so that 3000000000 fails the range test below instead of wrapping.
  std::optional<int64_t> n;
  if (v->is_number_integer()) {
    n = v->get<int64_t>();
  } else if (v->is_number_float()) {
    const double d = v->get<double>();
    // Accepts 3.0 but not 2.5; the bound keeps the cast within int64_t, and NaN and infinity fail
    // the tests.
    if (std::trunc(d) == d && std::abs(d) < 1e18) n = static_cast<int64_t>(d);
  } else if (v->is_string()) {
    n = ParseNumber<int64_t>(v->get<std::string>());
  }
  if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) {
    LogMismatch(key, *v, "an int");
    return def;
  }
  return static_cast<int>(*n);
}

double Settings::GetDouble(const std::string& key, double def) {
  const nlohmann::json* v = Find(key);
  if (!v) return def;
  if (v->is_number()) return v->get<double>();
  if (v->is_string()) {
    if (auto d = ParseNumber<double>(v->get<std::string>())) return *d;
  }
  LogMismatch(key, *v, "a number");
  return def;
}

// True also for a key whose value is null or doesn't fit a getter's type.
bool Settings::Has(const std::string& key) { return Find(key) != nullptr; }

void Settings::SetValue(const std::string& key, nlohmann::json value) { State()[key] = std::move(value); }
void Settings::Set(const std::string& key, bool value) { SetValue(key, value); }
void Settings::Set(const std::string& key, int value) { SetValue(key, value); }
void Settings::Set(const std::string& key, double value) { SetValue(key, value); }
// Without this overload a string literal would convert to bool and be stored as true.
void Settings::Set(const std::string& key, const char* value) { SetValue(key, value); }
void Settings::Set(const std::string& key, const std::string& value) { SetValue(key, value); }

const nlohmann::json& Settings::All() { return State(); }

}  // namespace engine
