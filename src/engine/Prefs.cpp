/*
 * Keeps typed preferences in one process-wide map and mirrors them to a JSON file, each entry an
 * object with a type tag "t" and a value "v". Setters and deletions touch only the map and raise a
 * dirty flag; Save then writes the whole map, not just the changed keys. Values set while no
 * folder is open live in memory only, and the next Open or Close clears them. Nothing here locks,
 * so calls from several threads must not overlap.
 */
#include "engine/Prefs.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <type_traits>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace engine {

namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
  std::filesystem::path dataDir;
  // Ordered, so the file lists keys sorted and saves of equal stores are equal bytes.
  std::map<std::string, Value> values;
  bool dirty = false;
};

Store& State() {
  static Store store;
  return store;
}

// Bit comparison also makes a NaN equal to itself, so setting the same NaN again does not mark the
// store dirty.
template <typename T>
bool Same(const T& a, const T& b) {
  // Bitwise for floats, so -0 replacing 0 still counts as a change to save.
  if constexpr (std::is_same_v<T, float>) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
  } else {
    return a == b;
  }
}

template <typename T>
void Put(const std::string& key, T value) {
  Store& store = State();
  auto [it, added] = store.values.try_emplace(key, value);
  if (!added) {
    // Null when the key holds another type: setting 1.0f over the int 1 replaces both value and
    // type, and counts as a change.
    const T* old = std::get_if<T>(&it->second);
    if (old && Same(*old, value)) return;
    it->second = std::move(value);
  }
  store.dirty = true;
}

// The pointer leads into the map and holds only until the key is changed or erased, so the getters
// copy from it at once.
template <typename T>
const T* Find(const std::string& key) {
  const Store& store = State();
  auto it = store.values.find(key);
  return it == store.values.end() ? nullptr : std::get_if<T>(&it->second);
}

// JSON numbers cannot be infinite or NaN, so those few floats travel as words.
nlohmann::json FloatToJson(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return static_cast<double>(value);
}

std::optional<float> FloatFromJson(const nlohmann::json& v) {
  // Whole numbers are accepted too: a "v" of 3 under the tag "float" reads as 3.0f.
  if (v.is_number()) return static_cast<float>(v.get<double>());
  if (v == "nan") return std::numeric_limits<float>::quiet_NaN();
  if (v == "inf") return std::numeric_limits<float>::infinity();
  if (v == "-inf") return -std::numeric_limits<float>::infinity();
  return std::nullopt;
}

std::optional<Value> EntryFromJson(const nlohmann::json& entry) {
  if (!entry.is_object() || !entry.contains("t") || !entry.contains("v")) return std::nullopt;
  const nlohmann::json& v = entry["v"];
  if (entry["t"] == "int") {
    if (v.is_number_integer()) {
      // Read as 64 bits so the range can be checked before narrowing: 2147483648 is one past the
      // largest int, and its entry is refused.
      const int64_t n = v.get<int64_t>();
      if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
        return Value(static_cast<int>(n));
      }
    }
  } else if (entry["t"] == "float") {
    if (auto f = FloatFromJson(v)) return Value(*f);
  } else if (entry["t"] == "string") {
    if (v.is_string()) return Value(v.get<std::string>());
  }
  return std::nullopt;
}

// A failure is only logged, and loading goes on without the spare copy.
void SetAside(const std::filesystem::path& file, bool move) {
  std::filesystem::path bad = file;
  bad += ".bad";
  std::error_code ec;
  if (move) {
    std::filesystem::rename(file, bad, ec);
  } else {
    std::filesystem::copy_file(file, bad, std::filesystem::copy_options::overwrite_existing, ec);
  }
  if (ec) Log::Error("Cannot keep " + file.string() + " aside as " + bad.string() + ": " + ec.message());
}

// Expects an emptied store whose dataDir is already set, since FilePath reads it. Loading never
// raises dirty, so the file is not rewritten until something changes.
void Load(Store& store) {
  const std::filesystem::path file = Prefs::FilePath();
  const std::optional<std::string> text = ReadFile(file);
  if (!text) return;

  // Too deep a file is refused whole: its entries would be walked and dumped into the log.
  const bool tooDeep = JsonNestsDeeperThan(*text);
  // With exceptions off, bad syntax also yields a discarded value, so both refusals meet in the
  // check below.
  const nlohmann::json root =
      tooDeep ? nlohmann::json(nlohmann::json::value_t::discarded) : nlohmann::json::parse(*text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Log::Error("Preferences file " + file.string() + " is malformed" +
               (tooDeep ? " (it " + JsonTooDeepReason() + ")" : std::string()) +
               "; starting with no preferences, the file is kept as prefs.json.bad");
    SetAside(file, true);
    return;
  }
  bool skipped = false;
  for (const auto& [key, entry] : root.items()) {
    if (auto value = EntryFromJson(entry)) {
      store.values.emplace(key, std::move(*value));
    } else {
      Log::Error("Preferences file " + file.string() + ": dropping malformed entry \"" + key + "\": " + entry.dump());
      skipped = true;
    }
  }
  // The next save drops the bad entries, so the original is kept for inspection.
  if (skipped) SetAside(file, false);
}

}  // namespace

std::string Prefs::FilePath() {
  const Store& store = State();
  // Without this check an empty folder would give a bare "prefs.json", relative to the working
  // directory.
  return store.dataDir.empty() ? std::string() : (store.dataDir / "prefs.json").string();
}

void Prefs::Open(const std::string& dataDir) {
  // Must come before dataDir changes, so that pending changes go to the old folder's file.
  Close();
  Store& store = State();
  store.dataDir = dataDir;
  Load(store);
}

void Prefs::Close() {
  Save();
  Store& store = State();
  store.values.clear();
  store.dataDir.clear();
  store.dirty = false;
}

void Prefs::Save() {
  Store& store = State();
  if (!store.dirty) return;
  // Cleared even when the write fails: retrying every frame would only repeat the error;
  // the next change tries again.
  store.dirty = false;
  if (store.dataDir.empty()) return;

  // Starts as an object because an empty store would otherwise be written as null, which Load
  // rejects as malformed.
  nlohmann::json root = nlohmann::json::object();
  for (const auto& [key, value] : store.values) {
    nlohmann::json entry;
    if (const int* i = std::get_if<int>(&value)) {
      entry = {{"t", "int"}, {"v", *i}};
    } else if (const float* f = std::get_if<float>(&value)) {
      entry = {{"t", "float"}, {"v", FloatToJson(*f)}};
    } else {
      entry = {{"t", "string"}, {"v", std::get<std::string>(value)}};
    }
    root[key] = std::move(entry);
  }
  // Invalid UTF-8 in a key or string is written as the replacement character instead of throwing,
  // so such bytes do not survive a reload.
  WriteFileAtomic(FilePath(), root.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n");
}

int Prefs::GetInt(const std::string& key, int def) {
  const int* v = Find<int>(key);
  return v ? *v : def;
}

float Prefs::GetFloat(const std::string& key, float def) {
  const float* v = Find<float>(key);
  return v ? *v : def;
}

std::string Prefs::GetString(const std::string& key, const std::string& def) {
  const std::string* v = Find<std::string>(key);
  return v ? *v : def;
}

void Prefs::SetInt(const std::string& key, int value) { Put(key, value); }
void Prefs::SetFloat(const std::string& key, float value) { Put(key, value); }
void Prefs::SetString(const std::string& key, const std::string& value) { Put(key, value); }

// True for a value of any type, even where a getter of another type returns its default.
bool Prefs::HasKey(const std::string& key) { return State().values.count(key) != 0; }

void Prefs::DeleteKey(const std::string& key) {
  if (State().values.erase(key) != 0) State().dirty = true;
}

// The file is not deleted: the next save writes an empty object over it.
void Prefs::DeleteAll() {
  Store& store = State();
  if (store.values.empty()) return;
  store.values.clear();
  store.dirty = true;
}

}  // namespace engine
