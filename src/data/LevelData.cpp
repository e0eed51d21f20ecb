/*
 * Turns a level definition's JSON text into a playable record and answers its per-pass values.
 * Reading starts from the member defaults, overlays the fields the text has, then checks them and
 * puts back the default for each one that breaks its rule. The getters look up the level's state
 * in the data hub on every call, clamp it to a pass and take that entry, so their answers change
 * as soon as the state does.
 */
#include "data/LevelData.h"

#include <algorithm>
#include <cmath>

#include "data/DataController.h"
#include "data/PlayerClassifyController.h"
#include "data/TextNumbers.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace {

// Pass() answers 0 to 2, so arrays need three entries to cover it.
constexpr size_t kPasses = 3;

// A customer wave: one token per customer, "_" between them, each a string of
// dish types 1 to 4.
bool IsWave(std::string_view wave) {
  // For example, "12_3" is two customers, the first with dish types 1 and 2, the second with type
  // 3. One empty token or one other character, as in "15_3", rejects the whole wave.
  for (std::string_view token : SplitText(wave, '_')) {
    if (token.empty()) return false;
    for (char c : token)
      if (c < '1' || c > '4') return false;
  }
  return true;
}

// Food shares: "-" between pieces, each "<food id>_<percent>"; a piece without
// "_" is skipped by the order generator.
bool IsFoodPercents(std::string_view text) {
  // "101_60-102_40" passes and "101_60_5" fails, having three parts. Only the form is checked: the
  // percentages need not add up to 100.
  for (std::string_view piece : SplitText(text, '-')) {
    if (piece.find('_') == std::string_view::npos) continue;
    std::vector<std::string_view> parts = SplitText(piece, '_');
    if (parts.size() != 2 || !ParseInt(parts[0]) || !ParseInt(parts[1])) return false;
  }
  return true;
}

// Applies the rules to one definition. A broken rule replaces the whole field, never a single
// entry, so a default is not mixed with values from the text.
class Checker {
 public:
  explicit Checker(const std::string& name) : name_(name) {}

  // A per-pass array: at least three entries, each passing the rule.
  template <class T, class Rule>
  void Passes(std::vector<T>& values, const std::vector<T>& fallback, const char* field, const char* rule, Rule ok) {
    if (values.size() < kPasses) {
      Reject(values, fallback, field, "has " + std::to_string(values.size()) + " entries, 3 needed");
      return;
    }
    // Entries past the third are checked too, so a bad fourth one also brings back the default
    // array.
    for (const T& v : values)
      if (!ok(v)) {
        Reject(values, fallback, field, "holds " + Text(v) + ", " + rule);
        return;
      }
  }

  // A text array that may be absent: otherwise one of the allowed lengths,
  // each entry in its text form.
  template <class Rule>
  void Texts(std::vector<std::string>& values, const std::vector<std::string>& fallback, const char* field,
             std::initializer_list<size_t> lengths, const char* form, Rule ok) {
    // Absent text arrays are accepted and stay empty; they have no default content to fall back
    // on.
    if (values.empty()) return;
    if (std::find(lengths.begin(), lengths.end(), values.size()) == lengths.end()) {
      std::string allowed;
      for (size_t n : lengths) allowed += (allowed.empty() ? "" : " or ") + std::to_string(n);
      Reject(values, fallback, field, "has " + std::to_string(values.size()) + " entries, " + allowed + " needed");
      return;
    }
    for (const std::string& v : values)
      if (!ok(v)) {
        Reject(values, fallback, field, "holds \"" + v + "\", not " + form);
        return;
      }
  }

  template <class T>
  void Reject(T& value, const T& fallback, const char* field, const std::string& why) {
    engine::Log::Error("Level definition \"" + name_ + "\": " + field + " " + why + "; using the default");
    value = fallback;
  }

 private:
  static std::string Text(int v) { return std::to_string(v); }
  static std::string Text(float v) { return std::to_string(v); }
  // Held by reference, so the name must outlive the checker.
  const std::string& name_;
};

}  // namespace

LevelData LevelData::Read(std::string_view text, const std::string& name, int chapter, int id) {
  LevelData level;
  // Set before the fields are read, so a text without these two fields keeps the caller's numbers.
  level.chapter = chapter;
  level.id = id;
  engine::Json json;
  try {
    json = engine::ParseJson(text);
  } catch (const engine::JsonError& e) {
    engine::Log::Error("Level definition \"" + name + "\" does not read (" + e.what() + "); using the defaults");
    return level;
  }
  if (!json.is_object()) {
    engine::Log::Error("Level definition \"" + name + "\" is not a JSON object; using the defaults");
    return level;
  }

  engine::ReadContext context;
  // Goes by the record's own field list, so JSON members with other names are ignored without a
  // log line.
  for (const engine::FieldInfo& field : Fields()) {
    auto it = json.find(field.name);
    if (it == json.end()) continue;
    // A value that does not read leaves the member as it was.
    try {
      field.Read(&level, *it, context);
    } catch (const engine::JsonError& e) {
      engine::Log::Error("Level definition \"" + name + "\": " + field.name + " does not read (" + e.what() +
                         "); using the default");
    }
  }

  // The checks run after all fields are read. A freshly built record supplies the fallbacks,
  // because the one being filled may already have lost its defaults.
  const LevelData defaults;
  Checker check(name);
  // Chapter and id fall back to the caller's numbers, not to the member default of 1, so the
  // record still stands for the level that was asked for.
  if (level.chapter < 1) check.Reject(level.chapter, chapter, "chapter", "is " + std::to_string(level.chapter));
  if (level.id < 1) check.Reject(level.id, id, "id", "is " + std::to_string(level.id));
  if (level.key < 0) check.Reject(level.key, defaults.key, "key", "is " + std::to_string(level.key));
  check.Passes(level.objectiveType, defaults.objectiveType, "objectiveType", "not 1, 2 or 3",
               [](int v) { return v >= 1 && v <= 3; });
  check.Passes(level.objective, defaults.objective, "objective", "below 0", [](int v) { return v >= 0; });
  check.Passes(level.limitType, defaults.limitType, "limitType", "not 1 or 2", [](int v) { return v == 1 || v == 2; });
  check.Passes(level.limit, defaults.limit, "limit", "not above 0", [](int v) { return v > 0; });
  // Any number is accepted, since values other than 1 to 3 mean no condition; only the length is
  // checked.
  check.Passes(level.conditionType, defaults.conditionType, "conditionType", "", [](int) { return true; });
  check.Passes(level.experiences, defaults.experiences, "experiences", "below 0", [](int v) { return v >= 0; });
  // Six waves are allowed, but GetCurrentWave reads only the first three.
  check.Texts(level.waves, defaults.waves, "waves", {3, 6}, "customers of dish types 1 to 4 joined by \"_\"", IsWave);
  check.Texts(level.foodSpawnPercents, defaults.foodSpawnPercents, "foodSpawnPercents", {3},
              "<food id>_<percent> pieces joined by \"-\"", IsFoodPercents);
  // The isfinite test is there for infinity, which would pass the comparison with 0.
  check.Passes(level.customerSpeed, defaults.customerSpeed, "customerSpeed", "not a speed of 0 or more",
               [](float v) { return std::isfinite(v) && v >= 0; });
  check.Passes(level.customerIntervals, defaults.customerIntervals, "customerIntervals", "below 0",
               [](int v) { return v >= 0; });
  check.Passes(level.customerWaitTime, defaults.customerWaitTime, "customerWaitTime", "not above 0",
               [](int v) { return v > 0; });
  return level;
}

// ---- the current pass ----

int LevelData::State() const {
  // Uses the record's own chapter and id, so a definition whose text names another level follows
  // that level's state.
  if (DataController* hub = DataController::Instance()) return hub->GetLevelState(chapter, id);
  engine::Log::Error("LevelData: no data hub, level " + std::to_string(chapter) + "-" + std::to_string(id) +
                     " read at state 0");
  return 0;
}

// States 0, 1 and 2 select their own entry; from the third win on, the last pass repeats, so state
// 5 still reads entry 2.
int LevelData::Pass() const { return std::clamp(State(), 0, 2); }

namespace {

// Definitions read through LevelData::Read always hold three entries; a record
// built in code may not, and then answers the neutral value.
template <class T>
T Entry(const LevelData& level, const std::vector<T>& values, int pass, T neutral, const char* field) {
  // Checked on every read because the vectors are public and can be changed after the definition
  // was read.
  if (static_cast<size_t>(pass) < values.size()) return values[static_cast<size_t>(pass)];
  engine::Log::Error("Level " + std::to_string(level.chapter) + "-" + std::to_string(level.id) + ": no entry " +
                     std::to_string(pass) + " in " + field + " (" + std::to_string(values.size()) + " entries)");
  return neutral;
}

}  // namespace

int LevelData::ObjectiveType() const { return Entry(*this, objectiveType, Pass(), 1, "objectiveType"); }
int LevelData::Objective() const { return Entry(*this, objective, Pass(), 0, "objective"); }
int LevelData::LimitType() const { return Entry(*this, limitType, Pass(), 1, "limitType"); }
int LevelData::Limit() const { return Entry(*this, limit, Pass(), 0, "limit"); }
int LevelData::ConditionType() const { return Entry(*this, conditionType, Pass(), 0, "conditionType"); }
int LevelData::GetRewardExperience() const { return Entry(*this, experiences, Pass(), 0, "experiences"); }

// A definition without waves gives an empty string here and logs an error on each call.
std::string LevelData::GetCurrentWave() const { return Entry(*this, waves, Pass(), std::string(), "waves"); }

std::string LevelData::GetFoodSpawnPercent() const {
  return Entry(*this, foodSpawnPercents, Pass(), std::string(), "foodSpawnPercents");
}

float LevelData::GetCustomerSpeed() const { return Entry(*this, customerSpeed, Pass(), 0.0f, "customerSpeed"); }

int LevelData::GetCustomerAppearInterval() const {
  return Entry(*this, customerIntervals, Pass(), 5, "customerIntervals");
}

int LevelData::GetCustomerWaitTime() const {
  int wait = Entry(*this, customerWaitTime, Pass(), 30, "customerWaitTime");
  PlayerClassifyController* classify = PlayerClassifyController::Instance();
  // Without a classifier the tier counts as 0 and the wait stays as defined.
  int tier = classify ? classify->GetPlayerTier() : 0;
  if (tier == 1) return wait - 5;
  if (tier == -1) return wait + 5;
  return wait;
}

// Compares the unclamped state, because a key may ask for more wins than there are passes: with
// key 4, Pass() would stop at 2 and never reach it.
bool LevelData::IsKeyGranted() const { return State() >= key; }

// True only while the state equals the key: with key 1 it holds after the first win and ends with
// the second.
bool LevelData::IsJustGrantKey() const { return State() == key; }
