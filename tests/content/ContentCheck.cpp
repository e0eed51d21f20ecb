// Content check: the definitions shipped under assets/ keep the rules that the game's code relies on
// but never checks itself (ids that must not collide, dishes that must merge along their chains,
// waves that only order what is unlocked). Each test walks every asset of its kind and lists every
// offending file and value, so one run shows everything that is wrong.
//
// To cover a new record, add its schema to RecordSchemaFor; to cover a new restaurant's dishes,
// add its menu to kMenus. Folders with nothing in them yet are simply not visited.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "engine/SourceAssets.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// ------------------------------------------------------------------------------------------------
// The content design that is not (yet) in any asset: dish recipes, tutorial needs, fixed ids.

// A food template as the level scenes will hold it: the ingredient ids in the order they are added.
struct Food {
  // Equals the sum of the ingredient ids: 1115 is 1100 + 5 + 10. DishesMergeAlongTheirChains holds
  // every shipped restaurant's menu to this.
  int id;
  // The order matters, because each partial sum has to be a food of the same menu. The order is
  // ignored only where two recipes are compared.
  std::vector<int> ingredients;
  // False for a food that is only a step on the way, such as the base 16800. It still needs a food
  // template in the scene, but must have no order icon.
  bool orderable;
};

// Every food of every restaurant: orderable dishes and the bases and intermediates they pass through.
// clang-format off
const std::map<int, std::vector<Food>> kMenus = {
    {1, {{1100, {1100}, true}, {1105, {1100, 5}, true}, {1115, {1100, 5, 10}, true}, {1000, {1000}, true},
         {1130, {1100, 30}, true}, {1165, {1100, 30, 35}, true}}},
    {2, {{16800, {16800}, false}, {16841, {16800, 41}, true}, {16842, {16800, 42}, true},
         {16884, {16800, 41, 43}, true}, {16885, {16800, 42, 43}, true}}},
    {3, {{17000, {17000}, false}, {17044, {17000, 44}, true}, {17089, {17000, 44, 45}, true},
         {17090, {17000, 44, 46}, true}, {17135, {17000, 44, 45, 46}, true}, {17900, {17900}, true}}},
    {4, {{18900, {18900}, true}, {18800, {18800}, true}, {18100, {18100}, true}, {18147, {18100, 47}, true}}},
    {5, {{7100, {7100}, true}, {7148, {7100, 48}, true}, {7400, {7400}, true}, {7449, {7400, 49}, true},
         {7700, {7700}, true}, {7750, {7700, 50}, true}}},
    {6, {{8100, {8100}, true}, {8151, {8100, 51}, true}, {8400, {8400}, true}, {8700, {8700}, true},
         {8752, {8700, 52}, true}}},
    {7, {{9000, {9000}, true}, {9053, {9000, 53}, true}, {9300, {9300}, true}, {9600, {9600}, true},
         {9654, {9600, 54}, true}, {9710, {9600, 54, 56}, true}, {9950, {9950}, true}, {9800, {9800}, false},
         {9855, {9800, 55}, true}}},
    {8, {{10100, {10100}, false}, {10157, {10100, 57}, true}, {10215, {10100, 57, 58}, true},
         {10400, {10400}, true}, {10700, {10700}, true}}},
    {9, {{2100, {2100}, false}, {2106, {2100, 6}, true}, {2113, {2100, 6, 7}, true}, {2114, {2100, 6, 8}, true},
         {2121, {2100, 6, 7, 8}, true}, {2000, {2000}, true}, {2300, {2300}, true}, {2200, {2200}, false},
         {2231, {2200, 31}, true}, {2263, {2200, 31, 32}, true}}},
    {10, {{3112, {3112}, true}, {3126, {3112, 14}, true}, {3100, {3100}, true}, {3111, {3100, 11}, true},
          {3125, {3100, 11, 14}, true}, {3000, {3000}, true}, {3300, {3300}, true}, {3200, {3200}, false},
          {3216, {3200, 16}, true}, {3233, {3200, 16, 17}, true}, {3251, {3200, 16, 17, 18}, true}}},
    {11, {{4100, {4100}, true}, {4159, {4100, 59}, true}, {4219, {4100, 59, 60}, true}, {4400, {4400}, true},
          {4461, {4400, 61}, true}, {4700, {4700}, true}}},
    {12, {{5100, {5100}, true}, {5400, {5400}, true}, {5462, {5400, 62}, true}, {5525, {5400, 62, 63}, true},
          {5700, {5700}, true}}},
    {13, {{6100, {6100}, true}, {6164, {6100, 64}, true}, {6229, {6100, 64, 65}, true}, {6400, {6400}, true},
          {6466, {6400, 66}, true}, {6700, {6700}, true}}},
    {14, {{11100, {11100}, true}, {11167, {11100, 67}, true}, {11400, {11400}, true},
          {11468, {11400, 68}, true}, {11700, {11700}, true}, {11900, {11900}, true}}},
    {15, {{12100, {12100}, false}, {12169, {12100, 69}, true}, {12239, {12100, 69, 70}, true},
          {12400, {12400}, true}, {12900, {12900}, true}, {12700, {12700}, true}, {12771, {12700, 71}, true}}},
    {16, {{13100, {13100}, true}, {13172, {13100, 72}, true}, {13400, {13400}, true},
          {13473, {13400, 73}, true}, {13700, {13700}, true}, {13774, {13700, 74}, true},
          {13900, {13900}, true}, {13975, {13900, 75}, true}}},
    {17, {{14100, {14100}, true}, {14176, {14100, 76}, true}, {14400, {14400}, true},
          {14477, {14400, 77}, true}, {14600, {14600}, true}, {14800, {14800}, true},
          {14878, {14800, 78}, true}, {14950, {14950}, true}}},
    {51, {{51100, {51100}, true}, {51700, {51700}, true}, {51200, {51200}, true}, {51500, {51500}, true},
          {51300, {51300}, true}}},
    {52, {{52100, {52100}, true}, {52179, {52100, 79}, true}, {52400, {52400}, true}, {52700, {52700}, true},
          {52900, {52900}, true}}},
};

// The number in a restaurant's play scene name, which also sets its id ranges.
const std::map<int, int> kSceneNumber = {{1, 1},   {2, 16},  {3, 17},  {4, 18},  {5, 7},   {6, 8},
                                         {7, 9},   {8, 10},  {9, 2},   {10, 3},  {11, 4},  {12, 5},
                                         {13, 6},  {14, 11}, {15, 12}, {16, 13}, {17, 14}};

// Ids that the game's own rules and tutorials expect in a particular restaurant.
struct FixedIds {
    // The restaurant id. An entry whose restaurant has no asset is passed over.
    int chapter;
    std::vector<int> stations;
    std::vector<int> ingredients;
};
// An empty list demands nothing of that kind: restaurant 4 has fixed ingredients but no fixed
// station. Ids may be bases or toppings, as the 6 beside 2000 and 2100 shows.
const std::vector<FixedIds> kFixedIds = {
    {1, {100, 110}, {1000, 1100}},         {2, {1670}, {16800}},
    {3, {1700}, {17000}},                  {4, {}, {18800, 18900}},
    {8, {1020, 1030}, {10400}},            {9, {}, {2000, 2100, 2200, 2300, 6}},
    {10, {}, {3000, 3100, 3112, 3200, 3300}}, {13, {610, 620}, {}},
};

// Keys that open the first restaurant of each later zone.
const std::map<int, int> kZoneKeys = {{5, 125}, {9, 265}, {14, 435}};
// Compared with the sum of the regular restaurants' level counts; event restaurants do not add to
// it. Changing the length of one restaurant means changing this as well.
constexpr int kTotalLevels = 645;
// Both the file numbers and the ids of event restaurants start here, and a level's chapter is
// compared with it to tell event levels from regular ones.
constexpr int kFirstEventRestaurant = 51;

// A tutorial level: the stations and ingredients its runner points at, and the scripted order.
struct Tutorial {
    // The restaurant id, which together with the level is the key FindTutorial looks for.
    int chapter;
    int level;
    // Station and ingredient ids mixed. Each must belong to the restaurant and be unlocked at this
    // level or earlier.
    std::vector<int> ids;
    // Food ids that must be orderable with what is unlocked at this level. An order may hold
    // several, as in level 1-8.
    std::vector<int> scriptedDishes;
};
// An entry has a second effect: LevelsOrderOnlyUnlockedDishes demands six waves of every level
// listed here. So 1-10 and 1-13 matter although both of their lists are empty.
const std::vector<Tutorial> kTutorials = {
    {1, 1, {100, 110, 1100, 5}, {1105}},   {1, 8, {120, 1000}, {1000, 1100, 1105}},
    {1, 10, {}, {}},                       {1, 13, {}, {}},
    {2, 1, {1600, 1610, 1670, 16800, 41}, {16841}}, {2, 5, {1620, 42}, {16842}},
    {3, 1, {1700, 1710, 17000, 44}, {17044}}, {3, 16, {1720, 17900}, {17900}},
    {4, 1, {1800, 18900, 18800}, {18900, 18800}}, {4, 21, {1820, 18100}, {18100}},
    {5, 1, {700, 710, 7100, 48}, {7148}},  {5, 5, {720, 7400, 49}, {7449}},
    {5, 15, {730, 7700}, {7700}},          {6, 1, {800, 810, 8100, 51}, {8151}},
    {6, 5, {820, 8400}, {8400}},           {6, 15, {830, 8700}, {8700}},
    {7, 1, {900, 910, 9000}, {9000}},      {7, 8, {920, 930, 9300, 9600, 54}, {9300, 9654}},
    {7, 30, {940, 9800, 55}, {9855}},      {8, 1, {1010, 1020, 1030, 10100, 57, 10400}, {10157, 10400}},
    {8, 5, {1040, 10700}, {10700}},        {9, 1, {210, 220, 2100, 6}, {2106}},
    {9, 3, {230, 2000}, {2000}},           {10, 1, {310, 3112}, {3112}},
    {10, 5, {320, 3100, 11}, {3111}},      {10, 11, {340, 3200, 16}, {3216}},
    {11, 1, {410, 4100, 59}, {4159}},      {11, 3, {420, 4400}, {4400}},
    {12, 1, {510, 5100}, {5100}},          {12, 8, {520, 5400, 62}, {5462}},
    {13, 1, {610, 620, 6100, 64, 6400}, {6164, 6400}}, {14, 1, {1110, 11100}, {11100}},
    {14, 3, {1120, 11400}, {11400}},       {15, 1, {1210, 1220, 12100, 69}, {12169}},
    {15, 5, {1230, 12400}, {12400}},       {15, 18, {1240, 12700, 71}, {12771}},
    {16, 1, {1310, 13100}, {13100}},       {17, 1, {1410, 14100, 76}, {14176}},
};

// clang-format on

// How many tokens of a tutorial wave the tutorial spawner leaves out for the scripted customer.
int DroppedTokens(int chapter, int level) { return chapter == 1 && level == 13 ? 2 : 1; }

// Returns a pointer into the constant table, so it stays valid for the whole run, or null for a
// level without a tutorial.
const Tutorial* FindTutorial(int chapter, int level) {
  for (const auto& t : kTutorials)
    if (t.chapter == chapter && t.level == level) return &t;
  return nullptr;
}

// Item ids and their unlock conditions.
const std::vector<std::pair<int, std::string>> kItemUnlocks = {{100300, "1_1"},  {100100, "1_3"},  {100200, "1_3"},
                                                               {100000, "1_6"},  {102000, "1_10"}, {110000, "1_12"},
                                                               {101000, "1_13"}, {120000, "1_20"}, {130000, "2_1"}};
// Ids that the advert rewards may name although item_config does not list them.
// ItemsAndSettingsRecords adds them to the nine item ids before it looks at the rewards.
const std::set<int> kRewardPseudoItems = {100400, 100500, 100600};

// ------------------------------------------------------------------------------------------------
// Record schemas: field names in declaration order, with the JSON kind each must hold.

enum class Kind { Int, Number, Bool, Text, IntList, NumberList, TextList, Records, Record };

// Field points to a Schema and Schema holds Fields, so one of the two has to be announced before
// it is defined.
struct Schema;
struct Field {
  const char* name;
  Kind kind;
  bool required = false;  // shipped content must state it (its default would break the game)
  // Describes the entries when the value is a list of records or a record. It stays null for plain
  // values, and CheckRecord goes no deeper there.
  const Schema* schema = nullptr;
};
struct Schema {
  // Used only in the messages, to say which record a key does not belong to.
  const char* record;
  std::vector<Field> fields;
};

// The order of the fields is part of the rule: CheckRecord reports a key that comes after one
// declared later. How many entries the lists hold is checked with the restaurants, not here.
const Schema kIngredientData{"IngredientData",
                             {{"id", Kind::Int, true},
                              {"ingredientName", Kind::Text, true},
                              {"level", Kind::Int, true},
                              {"unlock", Kind::Int, true},
                              {"golds", Kind::IntList, true},
                              {"upgradePrices", Kind::IntList, true},
                              {"rewardExps", Kind::IntList, true}}};
const Schema kMachineData{"MachineData",
                          {{"id", Kind::Int, true},
                           {"machineName", Kind::Text, true},
                           {"level", Kind::Int, true},
                           {"unlock", Kind::Int, true},
                           {"machineCounts", Kind::IntList, true},
                           {"workTimes", Kind::NumberList, true},
                           {"upgradePrices", Kind::IntList, true},
                           {"rewardExps", Kind::IntList, true}}};
// The nested schemas let one CheckRecord call on a restaurant cover all of its ingredients and
// stations too.
const Schema kRestaurantData{"RestaurantData",
                             {{"id", Kind::Int, true},
                              {"restaurantName", Kind::Text, true},
                              {"sceneName", Kind::Text, true},
                              {"keyRequired", Kind::Int, true},
                              {"shopUpgradeProgress", Kind::Text, true},
                              {"levelProgressLock", Kind::IntList, true},
                              {"ingredients", Kind::Records, true, &kIngredientData},
                              {"machines", Kind::Records, true, &kMachineData}}};
// LevelsOrderOnlyUnlockedDishes also walks these fields to check the length of every array. A list
// added here therefore falls under its rule of three entries at once.
const Schema kLevelData{"LevelData",
                        {{"chapter", Kind::Int, true},
                         {"id", Kind::Int, true},
                         {"key", Kind::Int, true},
                         {"objectiveType", Kind::IntList, true},
                         {"objective", Kind::IntList, true},
                         {"limitType", Kind::IntList, true},
                         {"limit", Kind::IntList, true},
                         {"conditionType", Kind::IntList, true},
                         {"experiences", Kind::IntList, true},
                         {"waves", Kind::TextList, true},
                         {"foodSpawnPercents", Kind::TextList, true},
                         {"customerSpeed", Kind::NumberList, true},
                         {"customerIntervals", Kind::IntList, true},
                         {"customerWaitTime", Kind::IntList, true}}};
const Schema kItemData{
    "ItemData",
    {{"id", Kind::Int, true}, {"itemName", Kind::Text, true}, {"unlock", Kind::Text, true}, {"cost", Kind::Int, true}}};
const Schema kItemsData{"ItemsData", {{"items", Kind::Records, true, &kItemData}}};
const Schema kDeviceIdData{"DeviceIdData", {{"deviceId", Kind::TextList, true}}};
// Nothing is required, so an empty object passes, but a misspelt key or a value of the wrong kind
// is still reported.
const Schema kVersionApp{"VersionApp", {{"androidVersion", Kind::Text}, {"iosVersion", Kind::Text}}};
const Schema kNewUpdateData{"NewUpdateData", {{"show", Kind::Bool}, {"obligatory", Kind::Bool}}};
const Schema kShopRewardRubyData{"ShopRewardRubyData", {{"isActive", Kind::Bool}, {"time", Kind::Int}}};
const Schema kEarthData{"EarthData",
                        {{"rotationSpeed", Kind::Number}, {"returnSpeed", Kind::Number}, {"distance", Kind::Number}}};
const Schema kExtraJob{"ExtraJob", {{"chapter", Kind::Int, true}, {"id", Kind::Int, true}, {"reward", Kind::Int}}};
const Schema kExtraJobData{"ExtraJobData", {{"ExtraJobs", Kind::Records, true, &kExtraJob}}};
const Schema kBraskoReward{"BraskoReward", {{"ItemID", Kind::Int, true}, {"Quantity", Kind::Int, true}}};
const Schema kAdsRewards{"AdsRewards", {{"AdsReward", Kind::Records, true, &kBraskoReward}}};
const Schema kAdsSetting{"AdsSetting",
                         {{"adsName", Kind::Text, true}, {"adsQuota", Kind::Int}, {"adsCooldown", Kind::Int}}};
const Schema kAdsSettings{"AdsSettings", {{"adsSettings", Kind::Records, true, &kAdsSetting}}};
const Schema kAdsFullCondition{"AdsFullCondition",
                               {{"Chap", Kind::Int},
                                {"Level", Kind::Int},
                                {"PauseCount", Kind::Int},
                                {"FailCount", Kind::Int},
                                {"WinCount", Kind::Int},
                                {"TimeCheck", Kind::Int}}};
// The two thresholds may be left out. ItemsAndSettingsRecords checks the shape of keyThresholds
// only when the key is there.
const Schema kPlayerClassifyData{"PlayerClassifyData",
                                 {{"moneyThreshold", Kind::Number},
                                  {"keyThresholds", Kind::IntList},
                                  {"adsSettingsCollection", Kind::Records, true, &kAdsSettings},
                                  {"adsFullConditions", Kind::Records, true, &kAdsFullCondition}}};

// Used with regex_match, so the whole name has to fit. Group 1 takes part only for event
// restaurants and group 2 is the number: "Events/RestaurantsData/res_config_51" gives an event
// with number 51.
const std::regex kRestaurantName{R"((Events/)?RestaurantsData/res_config_(\d+))"};
// Group 2 is the chapter and group 3 the level id, so "LevelsData/level_1_11" is level 11 of
// restaurant 1.
const std::regex kLevelName{R"((Events/)?LevelsData/level_(\d+)_(\d+))"};

// The record an asset is read into, by the name the game asks for; none for assets it does not know.
const Schema* RecordSchemaFor(const std::string& name) {
  static const std::map<std::string, const Schema*> byName = {{"item_config", &kItemsData},
                                                              {"deviceid_data", &kDeviceIdData},
                                                              {"version_data", &kVersionApp},
                                                              {"new_update", &kNewUpdateData},
                                                              {"shop_reward_ruby", &kShopRewardRubyData},
                                                              {"earth_data", &kEarthData},
                                                              {"extrajob_data", &kExtraJobData},
                                                              {"ads_reward_data", &kAdsRewards},
                                                              {"player_classify_data", &kPlayerClassifyData}};
  // Fixed names are tried first, then the two numbered patterns.
  if (auto it = byName.find(name); it != byName.end()) return it->second;
  if (std::regex_match(name, kRestaurantName)) return &kRestaurantData;
  if (std::regex_match(name, kLevelName)) return &kLevelData;
  // For a name without a schema, such as a scene, the parse check asks only that the file is valid
  // JSON.
  return nullptr;
}

// ------------------------------------------------------------------------------------------------
// Loading and small helpers.

struct Asset {
  std::string name;  // path under assets/ without extension: what the game asks for
  std::string file;  // path under assets/ as shipped
  // Stays null when the file did not parse. Readers therefore look at parsed before they use it.
  Json json;
  bool parsed = false;
  // The parser's message, filled only when parsed is false.
  std::string error;
};

// Collects offences so that a test runs on past the first one and asserts once at its end. The
// report is built only if that assertion fails, because gtest evaluates the streamed message on
// failure alone.
class Problems {
 public:
  void Add(const std::string& where, const std::string& what) { lines_.push_back(where + ": " + what); }
  bool Empty() const { return lines_.empty(); }
  std::string Report() const {
    std::ostringstream out;
    out << lines_.size() << " problem(s):";
    for (const auto& line : lines_) out << "\n  " << line;
    return out.str();
  }

 private:
  std::vector<std::string> lines_;
};

std::string Dump(const Json& value) { return value.dump(); }

template <typename T>
std::string Join(const std::vector<T>& values) {
  // Gives "[1, 2, 3]", and "[]" for an empty list, so a missing array is visible in a message.
  std::ostringstream out;
  out << "[";
  for (size_t i = 0; i < values.size(); ++i) out << (i ? ", " : "") << values[i];
  out << "]";
  return out.str();
}

// Returns null both for a missing key and for a value that is no object, so the helpers below can
// be used on badly shaped content without throwing. The pointer leads into the given object and is
// valid only as long as that is.
const Json* Member(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// A number written with a fraction, such as 3.0, does not count as an integer and gives nothing,
// just as a missing key does. Comparing the result with a number directly therefore also catches
// the missing case.
std::optional<int> IntAt(const Json& object, const char* key) {
  const Json* value = Member(object, key);
  if (!value || !value->is_number_integer()) return std::nullopt;
  return value->get<int>();
}

// Empty for a missing key, for a value of another kind and for a text that really is empty.
// Callers cannot tell these apart.
std::string TextAt(const Json& object, const char* key) {
  const Json* value = Member(object, key);
  return value && value->is_string() ? value->get<std::string>() : std::string();
}

// Entries that are no integers are dropped, so [1, "2", 3] comes back with two entries. The
// callers' size checks then refuse it, and indexing stays within what was really read.
std::vector<int> IntsAt(const Json& object, const char* key) {
  std::vector<int> out;
  if (const Json* value = Member(object, key); value && value->is_array())
    for (const auto& item : *value)
      if (item.is_number_integer()) out.push_back(item.get<int>());
  return out;
}

// Whole numbers count as well, so a work time of 5 needs no decimal point.
std::vector<double> NumbersAt(const Json& object, const char* key) {
  std::vector<double> out;
  if (const Json* value = Member(object, key); value && value->is_array())
    for (const auto& item : *value)
      if (item.is_number()) out.push_back(item.get<double>());
  return out;
}

// Leaves out entries that are not texts, like the number helpers above.
std::vector<std::string> TextsAt(const Json& object, const char* key) {
  std::vector<std::string> out;
  if (const Json* value = Member(object, key); value && value->is_array())
    for (const auto& item : *value)
      if (item.is_string()) out.push_back(item.get<std::string>());
  return out;
}

// Returns a reference, so loops read the list without copying it. The static empty array gives
// that reference something to refer to when the key is missing or holds no array.
const Json& ListAt(const Json& object, const char* key) {
  static const Json empty = Json::array();
  const Json* value = Member(object, key);
  return value && value->is_array() ? *value : empty;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  // getline yields nothing after a final separator, so the empty last part is added by hand:
  // "1_2_" gives "1", "2" and "". This lets the wave check see a trailing separator. An empty text
  // gives no parts at all.
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

std::optional<int> ParseInt(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be the number. "12a", " 5" and "+5" give nothing, and so does a value
  // too large for int, while "-5" parses, so callers check the range themselves.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

bool HasKind(const Json& value, Kind kind) {
  // Anything but an array fails, while an empty array passes, since all_of holds for no elements.
  // Rules about length have to be checked elsewhere.
  auto all = [&](auto test) { return value.is_array() && std::all_of(value.begin(), value.end(), test); };
  switch (kind) {
    case Kind::Int:
      return value.is_number_integer();
    case Kind::Number:
      // Integers pass as numbers too, but a Number such as 2.5 does not pass as an Int.
      return value.is_number();
    case Kind::Bool:
      return value.is_boolean();
    case Kind::Text:
      return value.is_string();
    case Kind::IntList:
      return all([](const Json& v) { return v.is_number_integer(); });
    case Kind::NumberList:
      return all([](const Json& v) { return v.is_number(); });
    case Kind::TextList:
      return all([](const Json& v) { return v.is_string(); });
    case Kind::Records:
      return all([](const Json& v) { return v.is_object(); });
    case Kind::Record:
      return value.is_object();
  }
  // Reached only by a value outside the enumerators.
  return false;
}

// Keys that the reader would not map (a misspelt key silently keeps the field's default), keys out
// of declaration order, values of the wrong kind, and missing keys whose default would break play.
void CheckRecord(const Json& value, const Schema& schema, const std::string& where, Problems& problems) {
  if (!value.is_object()) {
    problems.Add(where, std::string("expected a ") + schema.record + " object, got " + Dump(value));
    return;
  }
  // The lowest index the next key may have. With the keys id, level, ingredientName it goes to 1
  // after id and to 3 after level, so ingredientName with index 1 is reported as out of order.
  size_t next = 0;
  // The order check rests on Json being nlohmann's ordered variant, which keeps the keys as the
  // file has them. The library's default type sorts them by name.
  for (const auto& [key, member] : value.items()) {
    // This lambda and the scene checks' below name a structured binding through an
    // init-capture: clang before 16 cannot capture a binding itself.
    auto field = std::find_if(schema.fields.begin(), schema.fields.end(),
                              [&name = key](const Field& f) { return name == f.name; });
    if (field == schema.fields.end()) {
      problems.Add(where, "\"" + key + "\" is not a field of " + schema.record);
      continue;
    }
    size_t index = static_cast<size_t>(field - schema.fields.begin());
    if (index < next) problems.Add(where, "\"" + key + "\" is out of declaration order");
    // The maximum keeps one late key from lowering the mark, which would hide a second key out of
    // order.
    next = std::max(next, index + 1);
    if (!HasKind(member, field->kind)) {
      problems.Add(where, "\"" + key + "\" has the wrong kind of value: " + Dump(member));
      // Leaving here also guards the recursion below, which indexes member as an array of objects.
      continue;
    }
    // Each level of nesting extends the place in the message, for example
    // "item_config.json.items[3]".
    if (field->schema && field->kind == Kind::Records) {
      for (size_t i = 0; i < member.size(); ++i)
        CheckRecord(member[i], *field->schema, where + "." + key + "[" + std::to_string(i) + "]", problems);
    } else if (field->schema) {
      CheckRecord(member, *field->schema, where + "." + key, problems);
    }
  }
  // The loop above sees only keys that are present, so the required ones are looked for
  // separately. Optional fields may be absent without a message.
  for (const auto& field : schema.fields)
    if (field.required && !value.contains(field.name))
      problems.Add(where, std::string("\"") + field.name + "\" is missing");
}

struct Restaurant {
  // Points into Content::assets and is valid as long as that vector is left unchanged.
  const Asset* asset = nullptr;
  int number = 0;  // n of "res_config_" + n
  // Taken from the record itself, while number comes from the file name. They are kept apart so
  // that a difference between them can be reported.
  int id = 0;
  bool event = false;
  // The last entry of levelProgressLock: a lock of [10, 25, 40] means 40 levels. It is 0 when the
  // list is missing or empty, and then no unlock level is valid.
  int levelCount = 0;
  // If an id occurs twice, the first entry counts; the restaurant check goes through the raw list
  // again to report the second.
  std::map<int, int> stations;     // station kind id -> unlock level
  std::map<int, int> ingredients;  // ingredient id -> unlock level
};

struct Content {
  bool folderFound = false;
  // The two maps below keep addresses of these elements, so nothing may be added, removed or
  // sorted once they are filled. Moving the whole Content is allowed, since a moved vector keeps
  // its elements where they are.
  std::vector<Asset> assets;
  std::map<int, Restaurant> restaurants;               // by restaurant id
  // The numbers come from the file name, not from the record, so the level check can compare the
  // record with them.
  std::map<std::pair<int, int>, const Asset*> levels;  // by (chapter, level id), regular and event

  // Expects the name without an extension. If two files share a name, the first in file order is
  // returned; the parse check reports the second.
  const Asset* Find(const std::string& name) const {
    for (const auto& asset : assets)
      if (asset.name == name) return &asset;
    return nullptr;
  }
  // Null means that the restaurant is not among the assets, which several tests take as a reason
  // to skip it.
  const Restaurant* RestaurantById(int id) const {
    auto it = restaurants.find(id);
    return it == restaurants.end() ? nullptr : &it->second;
  }
};

bool IsDefinitionFile(const fs::path& path) {
  if (path.filename().string().front() == '.') return false;  // .gitkeep and the like
  auto ext = path.extension().string();
  // A file without an extension counts as well, because the loader tries the bare name first.
  // Pictures are left out, so they are never parsed as JSON.
  return ext == ".json" || ext == ".txt" || ext.empty();
}

Content LoadContent(const fs::path& root) {
  Content content;
  content.folderFound = fs::is_directory(root);
  // A missing folder gives empty content instead of an exception from the directory iterator.
  // EveryAssetParsesAsItsRecord asserts folderFound and so tells it from a folder with nothing in
  // it.
  if (!content.folderFound) return content;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || !IsDefinitionFile(entry.path())) continue;
    Asset asset;
    fs::path relative = fs::relative(entry.path(), root);
    // Has to come before the next line, because replace_extension changes the path in place.
    // "Scenes/Kitchen.json" is kept here and "Scenes/Kitchen" becomes the name.
    asset.file = relative.generic_string();
    asset.name = relative.replace_extension().generic_string();
    std::ifstream in(entry.path(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A broken file stays in the list with its message, so one bad asset neither ends the loading
    // nor goes unreported.
    try {
      asset.json = Json::parse(text);
      asset.parsed = true;
    } catch (const Json::parse_error& error) {
      asset.error = error.what();
    }
    content.assets.push_back(std::move(asset));
  }
  // The order of a directory walk is unspecified, and sorting makes every run list its problems
  // alike. It also has to come before the next loop, which stores addresses of the elements.
  std::sort(content.assets.begin(), content.assets.end(),
            [](const Asset& a, const Asset& b) { return a.file < b.file; });

  for (const auto& asset : content.assets) {
    std::smatch match;
    if (!asset.parsed || !asset.json.is_object()) continue;
    if (std::regex_match(asset.name, match, kRestaurantName)) {
      Restaurant r;
      r.asset = &asset;
      // The pattern lets only digits through, so stoi can fail only on a number too large for int.
      r.number = std::stoi(match[2]);
      r.event = match[1].matched;
      r.id = IntAt(asset.json, "id").value_or(0);
      auto lock = IntsAt(asset.json, "levelProgressLock");
      r.levelCount = lock.empty() ? 0 : lock.back();
      for (const auto& m : ListAt(asset.json, "machines"))
        r.stations.emplace(IntAt(m, "id").value_or(0), IntAt(m, "unlock").value_or(0));
      for (const auto& g : ListAt(asset.json, "ingredients"))
        r.ingredients.emplace(IntAt(g, "id").value_or(0), IntAt(g, "unlock").value_or(0));
      // For two files with the same id only the first is kept here.
      // RestaurantsKeepIdsApartAndStayReachable counts the copies from the asset list for that
      // reason.
      content.restaurants.emplace(r.id, std::move(r));
    } else if (std::regex_match(asset.name, match, kLevelName)) {
      content.levels.emplace(std::make_pair(std::stoi(match[2]), std::stoi(match[3])), &asset);
    }
  }
  return content;
}

const Content& Shipped() {
  // The folder is read once, on first use, and the constant result serves every test, so no test
  // can change what another one sees.
  static const Content content = LoadContent(TOLVENARI_SOURCE_ASSETS);
  return content;
}

// Null for a restaurant without a menu in kMenus, which is different from one with an empty menu.
const std::vector<Food>* MenuOf(int chapter) {
  auto it = kMenus.find(chapter);
  return it == kMenus.end() ? nullptr : &it->second;
}

// Orderable dishes whose every ingredient is open at the given level of the restaurant.
std::vector<const Food*> UnlockedDishes(const Restaurant& r, int level) {
  std::vector<const Food*> dishes;
  const auto* menu = MenuOf(r.id);
  if (!menu) return dishes;
  for (const auto& food : *menu) {
    // Bases that nobody can order are left out, even when they are unlocked.
    if (!food.orderable) continue;
    bool open = std::all_of(food.ingredients.begin(), food.ingredients.end(), [&](int id) {
      auto it = r.ingredients.find(id);
      // An ingredient the restaurant lacks counts as locked. The dish 1115 needs 1100, 5 and 10,
      // so it opens at the latest of their three unlock levels.
      return it != r.ingredients.end() && it->second <= level;
    });
    // The pointers lead into the constant menu table, so they outlive the restaurant passed in.
    if (open) dishes.push_back(&food);
  }
  return dishes;
}

std::string LevelLabel(int chapter, int level) { return std::to_string(chapter) + "-" + std::to_string(level); }

// ------------------------------------------------------------------------------------------------

TEST(ContentCheck, EveryAssetParsesAsItsRecord) {
  const Content& content = Shipped();
  // Asserted first, since without the folder every loop below would run over nothing and pass.
  ASSERT_TRUE(content.folderFound) << "no assets folder at " << TOLVENARI_SOURCE_ASSETS;
  Problems problems;
  std::map<std::string, std::string> byName;
  for (const auto& asset : content.assets) {
    // The loader tries the bare name, then ".json", then ".txt": two files of one name shadow each other.
    if (auto [it, fresh] = byName.emplace(asset.name, asset.file); !fresh)
      problems.Add(asset.file, "has the same asset name as " + it->second);
    // The remaining checks read the JSON, so a file that did not parse is reported once and left.
    if (!asset.parsed) {
      problems.Add(asset.file, "is not valid JSON: " + asset.error);
      continue;
    }
    // rfind with position 0 can only match at the start, so this asks whether the name begins with
    // the folder.
    const bool inLevelFolder =
        asset.name.rfind("LevelsData/", 0) == 0 || asset.name.rfind("Events/LevelsData/", 0) == 0;
    const bool inRestaurantFolder =
        asset.name.rfind("RestaurantsData/", 0) == 0 || asset.name.rfind("Events/RestaurantsData/", 0) == 0;
    // Every asset under a levels folder is read as a level, so nothing else may live there.
    if (inLevelFolder && !std::regex_match(asset.name, kLevelName))
      problems.Add(asset.file, "is in a levels folder but not named level_<chapter>_<id>");
    if (inRestaurantFolder && !std::regex_match(asset.name, kRestaurantName))
      problems.Add(asset.file, "is in a restaurants folder but not named res_config_<n>");
    // A phrase table has free keys, so no schema fits it. It only has to be an object whose values
    // are all texts.
    if (asset.name.rfind("Localization/", 0) == 0) {
      if (!asset.json.is_object()) problems.Add(asset.file, "a phrase table must be an object");
      for (const auto& [key, text] : asset.json.items())
        if (!text.is_string()) problems.Add(asset.file, "phrase \"" + key + "\" is not a text");
      continue;
    }
    if (const Schema* schema = RecordSchemaFor(asset.name)) CheckRecord(asset.json, *schema, asset.file, problems);
  }
  EXPECT_TRUE(problems.Empty()) << problems.Report();
}

TEST(ContentCheck, RestaurantsKeepIdsApartAndStayReachable) {
  const Content& content = Shipped();
  Problems problems;

  // Numbering: the game reads res_config_1, 2, ... (events 51, 52, ...) and stops at the first gap.
  std::vector<const Restaurant*> regular, events;
  // Regular and event restaurants are numbered separately, so each kind gets its own list before
  // the gaps are looked for.
  for (const auto& [id, r] : content.restaurants) (r.event ? events : regular).push_back(&r);
  auto byNumber = [](const Restaurant* a, const Restaurant* b) { return a->number < b->number; };
  std::sort(regular.begin(), regular.end(), byNumber);
  std::sort(events.begin(), events.end(), byNumber);
  // After a gap every later file is off as well: with 1, 2, 4 and 5 both 4 and 5 are reported, and
  // these are the ones the game would not reach.
  for (size_t i = 0; i < regular.size(); ++i)
    if (regular[i]->number != static_cast<int>(i) + 1)
      problems.Add(regular[i]->asset->file, "the numbering has a gap before it; the game stops reading there");
  for (size_t i = 0; i < events.size(); ++i)
    if (events[i]->number != kFirstEventRestaurant + static_cast<int>(i))
      problems.Add(events[i]->asset->file, "the event numbering has a gap before it");
  // Counts over all assets, because content.restaurants holds one entry per id and cannot show a
  // duplicate.
  std::map<int, int> copies;
  for (const auto& asset : content.assets)
    if (std::smatch m; std::regex_match(asset.name, m, kRestaurantName) && asset.parsed)
      ++copies[IntAt(asset.json, "id").value_or(0)];
  for (const auto& [id, n] : copies)
    if (n > 1) problems.Add("restaurant " + std::to_string(id), "is defined " + std::to_string(n) + " times");

  // Shared by regular and event restaurants, so an id may occur only once in the whole game.
  std::map<int, int> stationOwner, ingredientOwner;  // id -> restaurant id
  std::set<int> sceneNumbers;
  std::set<std::string> sceneNames;
  // Running values along the regular restaurants. Each level counts as one key, so keysBefore is
  // the number of levels in the restaurants already passed.
  int keysBefore = 0, previousKeyRequired = 0, totalLevels = 0;
  // The regular list goes first and in the order of its numbers, which the key checks depend on.
  for (const auto* list : {&regular, &events}) {
    for (const Restaurant* r : *list) {
      const Json& json = r->asset->json;
      const std::string& file = r->asset->file;
      if (r->id != r->number) problems.Add(file, "id " + std::to_string(r->id) + " differs from its file number");
      if (r->event && r->id < kFirstEventRestaurant) problems.Add(file, "event restaurants are numbered from 51");

      // Scene and id ranges follow the scene number.
      const std::string scene = TextAt(json, "sceneName");
      // Event restaurants use their own id for the id ranges, while regular ones take the number
      // from kSceneNumber. Restaurant 9 has scene number 2, so it must play in "Restaurant2" and
      // own the stations 200 to 290.
      int s = r->id;
      if (!r->event) {
        auto it = kSceneNumber.find(r->id);
        if (it == kSceneNumber.end()) {
          problems.Add(file, "has no scene number in the content design");
        } else {
          s = it->second;
          if (scene != "Restaurant" + std::to_string(s))
            problems.Add(file, "sceneName \"" + scene + "\" should be Restaurant" + std::to_string(s));
          if (!sceneNumbers.insert(s).second) problems.Add(file, "shares its scene number with another");
        }
      }
      // The set covers both kinds, so an event restaurant cannot share a scene with a regular one
      // either.
      if (scene.empty() || !sceneNames.insert(scene).second)
        problems.Add(file, "sceneName \"" + scene + "\" is empty or used twice");
      if (TextAt(json, "restaurantName").empty()) problems.Add(file, "has no restaurantName");

      // Levels and keys.
      auto lock = IntsAt(json, "levelProgressLock");
      // is_sorted allows equal neighbours, so adjacent_find is needed to refuse a list like [5, 5,
      // 9]. The empty test comes first because front() needs an element.
      if (lock.empty() || lock.front() < 1 || !std::is_sorted(lock.begin(), lock.end()) ||
          std::adjacent_find(lock.begin(), lock.end()) != lock.end())
        problems.Add(file, "levelProgressLock " + Join(lock) + " must rise from at least 1");
      const int keyRequired = IntAt(json, "keyRequired").value_or(15);
      if (!r->event) {
        totalLevels += r->levelCount;
        if (r->number == 1 && keyRequired != 0) problems.Add(file, "the first restaurant must need 0 keys");
        if (keyRequired < previousKeyRequired)
          problems.Add(file, "keyRequired " + std::to_string(keyRequired) + " falls below the previous " +
                                 std::to_string(previousKeyRequired));
        // If the restaurants before it hold 40 levels together, at most 40 keys can be asked for;
        // with 41 the player could never open this one.
        if (keyRequired > keysBefore)
          problems.Add(file, "keyRequired " + std::to_string(keyRequired) + " exceeds the " +
                                 std::to_string(keysBefore) + " keys of the restaurants before it");
        if (auto zone = kZoneKeys.find(r->id); zone != kZoneKeys.end() && keyRequired != zone->second)
          problems.Add(file, "opens a zone and must need exactly " + std::to_string(zone->second) + " keys");
        // Both values move on only after the checks, so a restaurant's own levels do not help to
        // pay for opening it.
        previousKeyRequired = keyRequired;
        keysBefore += r->levelCount;
      }

      // Stations.
      int stationsAtStart = 0, ingredientsAtStart = 0;
      for (const auto& m : ListAt(json, "machines")) {
        const int id = IntAt(m, "id").value_or(0);
        const std::string where = file + " station " + std::to_string(id);
        // The emplace also fails for a repetition within one restaurant, and the message then
        // names that same restaurant as the owner.
        if (auto [it, fresh] = stationOwner.emplace(id, r->id); !fresh)
          problems.Add(where, "station id already used by restaurant " + std::to_string(it->second));
        if (id == 1100) problems.Add(where, "1100 is the \"not set\" station value");
        // For scene 16 the station 1670 passes: it ends in 0, and 1670 / 100 is 16. Integer
        // division makes 1600 to 1690 the possible ids. For scene 11 the 1100 is ruled out above,
        // so its first usable id is 1110.
        if (id % 10 != 0 || id / 100 != s)
          problems.Add(where,
                       "station ids of scene " + std::to_string(s) + " are " + std::to_string(s) + "00 plus tens");
        // A missing level differs from 1 as well and is reported by the same line.
        if (IntAt(m, "level") != 1) problems.Add(where, "level must be 1");
        const int unlock = IntAt(m, "unlock").value_or(0);
        if (unlock < 1 || unlock > r->levelCount)
          problems.Add(where, "unlock " + std::to_string(unlock) + " is not a level");
        if (unlock == 1) ++stationsAtStart;
        if (IntsAt(m, "machineCounts") != std::vector<int>{1, 2, 3})
          problems.Add(where, "machineCounts must be [1, 2, 3], is " + Join(IntsAt(m, "machineCounts")));
        auto times = NumbersAt(m, "workTimes");
        // Reading the list backwards and asking for ascending order means that times never grow
        // from level to level: 6, 5, 5 passes and 5, 6, 4 does not. The size test comes first, and
        // no time may be negative.
        if (times.size() != 3 || std::any_of(times.begin(), times.end(), [](double t) { return t < 0; }) ||
            !std::is_sorted(times.rbegin(), times.rend()))
          problems.Add(where, "workTimes " + Join(times) + " must be three times that never grow");
        for (const char* key : {"upgradePrices", "rewardExps"}) {
          // Only the entries for levels 2 and 3 are compared, and the first may hold anything. The
          // size test on the next line stands first so that the indexing stays in range.
          auto values = IntsAt(m, key);
          if (values.size() != 3 || values[1] < 0 || values[2] < values[1])
            problems.Add(where, std::string(key) + " " + Join(values) + " must be three rising entries");
        }
      }

      // Ingredients.
      for (const auto& g : ListAt(json, "ingredients")) {
        const int id = IntAt(g, "id").value_or(0);
        const std::string where = file + " ingredient " + std::to_string(id);
        if (auto [it, fresh] = ingredientOwner.emplace(id, r->id); !fresh)
          problems.Add(where, "ingredient id already used by restaurant " + std::to_string(it->second));
        // Ids from 1 to 99 are toppings and are free of the scene range. A base such as 16800 has
        // to satisfy 16800 / 1000 = 16, and since an id from 100 to 999 gives 0 there, it is
        // always refused.
        if (id <= 0 || (id >= 100 && id / 1000 != s))
          problems.Add(where, "base ingredients of scene " + std::to_string(s) + " lie in " + std::to_string(s) +
                                  "000.." + std::to_string(s) + "999, toppings below 100");
        if (IntAt(g, "level") != 1) problems.Add(where, "level must be 1 (0 would index the arrays at -1)");
        const int unlock = IntAt(g, "unlock").value_or(0);
        if (unlock < 1 || unlock > r->levelCount)
          problems.Add(where, "unlock " + std::to_string(unlock) + " is not a level");
        if (unlock == 1) ++ingredientsAtStart;
        auto golds = IntsAt(g, "golds");
        // The first gain must be above 0, and with an ascending list the other two then are too.
        // Equal neighbours are allowed.
        if (golds.size() != 3 || golds[0] <= 0 || !std::is_sorted(golds.begin(), golds.end()))
          problems.Add(where, "golds " + Join(golds) + " must be three positive rising values");
        for (const char* key : {"upgradePrices", "rewardExps"}) {
          auto values = IntsAt(g, key);
          if (values.size() != 3 || values[1] < 0 || values[2] < values[1])
            problems.Add(where, std::string(key) + " " + Join(values) + " must be three rising entries");
        }
      }
      // Both kinds are needed at level 1, since a restaurant with ingredients but no station would
      // have nothing to cook on.
      if (stationsAtStart == 0 || ingredientsAtStart == 0) problems.Add(file, "nothing is open at level 1");

      // Recommended upgrades name this restaurant's own stations and ingredients.
      const std::string progress = TextAt(json, "shopUpgradeProgress");
      // The text "100_2-1100_3" asks for station 100 at level 2 and then ingredient 1100 at level
      // 3. Level 1 is where everything starts, so only 2 and 3 can be recommended. An empty text
      // has no entries and passes.
      for (const auto& entry : Split(progress, '-')) {
        auto parts = Split(entry, '_');
        // The part count is tested before indexing, so an entry with no underscore or with two
        // becomes a message.
        auto id = parts.size() == 2 ? ParseInt(parts[0]) : std::nullopt;
        auto level = parts.size() == 2 ? ParseInt(parts[1]) : std::nullopt;
        if (!id || !level || *level < 2 || *level > 3)
          problems.Add(file, "shopUpgradeProgress entry \"" + entry + "\" is not <id>_<2 or 3>");
        else if (!r->stations.count(*id) && !r->ingredients.count(*id))
          problems.Add(file, "shopUpgradeProgress names " + std::to_string(*id) + ", not one of its own");
      }
    }
  }

  // Stations and ingredients share the mystery-box keys and the upgrade recommendation.
  for (const auto& [id, owner] : stationOwner)
    if (auto it = ingredientOwner.find(id); it != ingredientOwner.end())
      problems.Add("id " + std::to_string(id), "is a station of restaurant " + std::to_string(owner) +
                                                   " and an ingredient of restaurant " + std::to_string(it->second));

  // Ids that code outside the assets relies on. They are checked against the maps by id, so their
  // unlock level does not matter here.
  for (const auto& fixed : kFixedIds) {
    const Restaurant* r = content.RestaurantById(fixed.chapter);
    if (!r) continue;
    for (int id : fixed.stations)
      if (!r->stations.count(id)) problems.Add(r->asset->file, "must hold station " + std::to_string(id));
    for (int id : fixed.ingredients)
      if (!r->ingredients.count(id)) problems.Add(r->asset->file, "must hold ingredient " + std::to_string(id));
  }
  // Skipped when no regular restaurant is shipped, where the sum would be 0.
  if (!regular.empty() && totalLevels != kTotalLevels)
    problems.Add("RestaurantsData", "the restaurants count " + std::to_string(totalLevels) + " levels, not " +
                                        std::to_string(kTotalLevels));
  EXPECT_TRUE(problems.Empty()) << problems.Report();
}

TEST(ContentCheck, DishesMergeAlongTheirChains) {
  const Content& content = Shipped();
  Problems problems;
  // Goes by the menus, so one run covers every restaurant that has both a menu and an asset. The
  // loop near the end looks the other way, for restaurants without a menu.
  for (const auto& [chapter, menu] : kMenus) {
    const Restaurant* r = content.RestaurantById(chapter);
    if (!r) continue;  // not shipped yet
    const std::string where = r->asset->file;
    std::map<int, const Food*> foods;
    for (const auto& food : menu)
      if (!foods.emplace(food.id, &food).second)
        problems.Add(where, "two foods share the id " + std::to_string(food.id));
    // Takes a copy, so the recipes keep the order in which their ingredients are added. Two
    // recipes count as equal when they hold the same ids equally often, in whatever order.
    auto sorted = [](std::vector<int> ids) {
      std::sort(ids.begin(), ids.end());
      return ids;
    };

    std::set<int> used;
    for (const auto& food : menu) {
      const std::string dish = where + " food " + std::to_string(food.id);
      // A wave orders by ingredient count in a single digit from 1 to 4, so a dish of five could
      // never be ordered.
      if (food.ingredients.empty() || food.ingredients.size() > 4)
        problems.Add(dish, "a dish has 1 to 4 ingredients (its type is a wave digit)");
      // Replays the cooking. For 1115 the sums are 1100, 1105 and 1115, and each must be a food
      // whose ingredients are exactly those added so far. If 1105 were missing from the menu, the
      // dish could not be built past its base.
      int sum = 0;
      std::vector<int> prefix;
      for (int id : food.ingredients) {
        if (!r->ingredients.count(id)) problems.Add(dish, "uses " + std::to_string(id) + ", not an ingredient here");
        // Only orderable dishes count as a use. The base 17000 is still used, since 17044 contains
        // it.
        if (food.orderable) used.insert(id);
        sum += id;
        prefix.push_back(id);
        // Merging looks up the first template of the new sum: every step must land on one.
        auto step = foods.find(sum);
        if (step == foods.end())
          problems.Add(
              dish, "adding " + std::to_string(id) + " gives " + std::to_string(sum) + ", which is no food template");
        else if (sorted(step->second->ingredients) != sorted(prefix))
          problems.Add(dish, "step " + std::to_string(sum) + " is a food of other ingredients " +
                                 Join(step->second->ingredients));
      }
      if (sum != food.id) problems.Add(dish, "its ingredients add up to " + std::to_string(sum));
      // The game accepts a merge when every id of the combination occurs in the template of the
      // new sum, without counting them: such a merge must really be that template's recipe.
      for (const auto& [id, unlock] : r->ingredients) {
        // Tries each ingredient on each food. To 1105 the topping 10 gives 1115, whose recipe is
        // exactly 1100, 5 and 10, so this merge is fine. Adding 5 once more gives 1110, which is
        // no food, and the pair is passed over.
        auto target = foods.find(food.id + id);
        if (target == foods.end()) continue;
        auto combination = food.ingredients;
        combination.push_back(id);
        const auto& list = target->second->ingredients;
        // Repeats the game's own test on purpose, including that repeated ids are not counted. The
        // comparison of the sorted lists below is the strict one that it is measured against.
        const bool accepted = std::all_of(combination.begin(), combination.end(), [&](int part) {
          return std::find(list.begin(), list.end(), part) != list.end();
        });
        if (accepted && sorted(list) != sorted(combination))
          problems.Add(dish, "adding " + std::to_string(id) + " would merge into " + std::to_string(target->first) +
                                 " of other ingredients " + Join(list));
      }
      // A food may carry an ingredient's id only if it is that ingredient alone, as 1100 is.
      if (r->ingredients.count(food.id) && food.ingredients != std::vector<int>{food.id})
        problems.Add(dish, "shares its id with an ingredient");
    }
    // An ingredient in no orderable dish could be unlocked and upgraded without ever being served.
    for (const auto& [id, unlock] : r->ingredients)
      if (!used.count(id)) problems.Add(where, "ingredient " + std::to_string(id) + " is in no orderable dish");
    if (UnlockedDishes(*r, 1).empty()) problems.Add(where, "no dish can be ordered at level 1");
  }
  // Without a menu UnlockedDishes returns nothing, and the dishes of such a restaurant would go
  // unchecked, so the gap is reported here.
  for (const auto& [id, r] : content.restaurants)
    if (!MenuOf(id)) problems.Add(r.asset->file, "has no menu in the content check");
  EXPECT_TRUE(problems.Empty()) << problems.Report();
}

TEST(ContentCheck, LevelsOrderOnlyUnlockedDishes) {
  const Content& content = Shipped();
  Problems problems;
  for (const auto& [key, asset] : content.levels) {
    const auto [chapter, level] = key;
    const std::string& file = asset->file;
    if (!asset->parsed || !asset->json.is_object()) continue;  // reported by the parse check
    const Json& json = asset->json;
    if (IntAt(json, "chapter") != chapter || IntAt(json, "id") != level)
      problems.Add(file, "must state its own chapter " + std::to_string(chapter) + " and id " + std::to_string(level));
    const Restaurant* r = content.RestaurantById(chapter);
    const bool event = chapter >= kFirstEventRestaurant;
    if (!r || r->event != event || (event != (file.rfind("Events/", 0) == 0))) {
      problems.Add(file, "belongs to no restaurant of its folder");
      continue;
    }
    if (level < 1 || level > r->levelCount)
      problems.Add(file, "lies beyond the restaurant's " + std::to_string(r->levelCount) + " levels");

    const int levelKey = IntAt(json, "key").value_or(1);
    if (levelKey < 1 || levelKey > 3) problems.Add(file, "key " + std::to_string(levelKey) + " is no reachable state");
    if (chapter == 1 && level == 11 && levelKey != 2) problems.Add(file, "level 1-11 grants its key on its second win");
    if (event && levelKey != 1) problems.Add(file, "event levels grant their key at the first win");

    // Per-pass arrays hold three entries (waves three or six); event levels use entry 0 only.
    for (const auto& field : kLevelData.fields) {
      const Json* value = Member(json, field.name);
      if (!value || !value->is_array()) continue;
      const bool waves = std::string(field.name) == "waves";
      if (value->size() != 3 && !(waves && value->size() == 6))
        problems.Add(file, std::string(field.name) + " has " + std::to_string(value->size()) + " entries");
      if (event && !value->empty() &&
          std::any_of(value->begin(), value->end(), [&](const Json& v) { return v != (*value)[0]; }))
        problems.Add(file, std::string(field.name) + " entries differ in an event level " + Dump(*value));
    }
    auto objectiveType = IntsAt(json, "objectiveType"), objective = IntsAt(json, "objective");
    auto limitType = IntsAt(json, "limitType"), limit = IntsAt(json, "limit");
    auto condition = IntsAt(json, "conditionType");
    auto waves = TextsAt(json, "waves"), percents = TextsAt(json, "foodSpawnPercents");
    if (objectiveType.size() != 3 || objective.size() != 3 || limitType.size() != 3 || limit.size() != 3 ||
        condition.size() != 3 || (waves.size() != 3 && waves.size() != 6) || percents.size() != 3)
      continue;  // the shapes are reported above
    for (int i = 0; i < 3; ++i) {
      const std::string pass = " (pass " + std::to_string(i) + ")";
      if (objectiveType[i] < 1 || objectiveType[i] > 3)
        problems.Add(file, "objectiveType " + std::to_string(objectiveType[i]) + pass);
      if (limitType[i] < 1 || limitType[i] > 2) problems.Add(file, "limitType " + std::to_string(limitType[i]) + pass);
      if (condition[i] < 0 || condition[i] > 3)
        problems.Add(file, "conditionType " + std::to_string(condition[i]) + pass);
      if (objective[i] <= 0 || limit[i] <= 0) problems.Add(file, "objective and limit must be positive" + pass);
      if (!event && level <= 5 && objectiveType[i] != 1)
        problems.Add(file, "the first five levels ask for gold" + pass);
      if (chapter == 1 && level < 6 && condition[i] != 0) problems.Add(file, "no condition before level 1-6" + pass);
      // A restaurant's first third is won by a slow player too: one customer lost would end it.
      if (!event && condition[i] == 3 && 3 * (level - 1) <= r->levelCount - 1)
        problems.Add(file, "asks that no customer goes unserved in the restaurant's first third" + pass);
      if (!event && objectiveType[i] == 2 && limitType[i] == 2 && objective[i] >= limit[i])
        problems.Add(file, "asks for " + std::to_string(objective[i]) + " hearts from " + std::to_string(limit[i]) +
                               " customers; one may leave unhappy" + pass);
    }
    for (double v : NumbersAt(json, "customerSpeed"))
      if (v <= 0) problems.Add(file, "customerSpeed must be above 0, is " + std::to_string(v));
    for (const char* name : {"customerIntervals", "customerWaitTime", "experiences"})
      for (int v : IntsAt(json, name))
        if (v <= 0) problems.Add(file, std::string(name) + " must be positive, is " + std::to_string(v));
    // Where one customer lost ends the level, customers come at the calm pace of a restaurant's first
    // levels: at a faster one even a quick player loses one now and then.
    const auto intervals = IntsAt(json, "customerIntervals");
    for (size_t i = 0; !event && i < intervals.size() && i < condition.size(); ++i)
      if (condition[i] == 3 && intervals[i] < (i < 2 ? 5 : 4))
        problems.Add(file, "customers come " + std::to_string(intervals[i]) +
                               " s apart where none may go unserved (pass " + std::to_string(i) + ")");

    // What can be ordered at this level.
    auto dishes = UnlockedDishes(*r, level);
    std::set<int> types, ids;
    std::map<int, int> typeOf;
    for (const Food* d : dishes) {
      types.insert(static_cast<int>(d->ingredients.size()));
      ids.insert(d->id);
      typeOf[d->id] = static_cast<int>(d->ingredients.size());
    }
    std::vector<size_t> tokens(waves.size());
    for (size_t w = 0; w < waves.size(); ++w) {
      auto parts = Split(waves[w], '_');
      tokens[w] = parts.size();
      for (const auto& token : parts) {
        if (token.empty()) problems.Add(file, "wave " + std::to_string(w) + " \"" + waves[w] + "\" has an empty token");
        for (char digit : token) {
          if (digit < '1' || digit > '4') {
            problems.Add(file, "wave " + std::to_string(w) + " token \"" + token + "\" holds a non-type");
          } else if (!types.count(digit - '0')) {
            problems.Add(file, "wave " + std::to_string(w) + " orders type " + std::string(1, digit) +
                                   ", of which no dish is unlocked at level " + LevelLabel(chapter, level));
          }
        }
      }
    }
    for (size_t p = 0; p < percents.size(); ++p) {
      std::set<int> seen;
      std::map<int, int> share;
      for (const auto& piece : Split(percents[p], '-')) {
        if (piece.find('_') == std::string::npos) continue;  // the reader skips these too
        auto parts = Split(piece, '_');
        auto id = parts.size() == 2 ? ParseInt(parts[0]) : std::nullopt;
        auto percent = parts.size() == 2 ? ParseInt(parts[1]) : std::nullopt;
        if (!id || !percent || *percent < 0 || *percent > 100) {
          problems.Add(file, "foodSpawnPercents piece \"" + piece + "\" is not <food id>_<percent>");
          continue;
        }
        if (!seen.insert(*id).second) problems.Add(file, "foodSpawnPercents repeats " + std::to_string(*id));
        if (!ids.count(*id)) {
          problems.Add(file, "foodSpawnPercents names " + std::to_string(*id) + ", no dish unlocked at level " +
                                 LevelLabel(chapter, level));
          continue;
        }
        share[typeOf[*id]] += *percent;
      }
      for (const auto& [type, total] : share)
        if (total > 100)
          problems.Add(file, "foodSpawnPercents " + std::to_string(p) + " gives dishes of type " +
                                 std::to_string(type) + " " + std::to_string(total) + "%");
    }

    // A customer-limited pass seats only its first wave, which must bring enough customers.
    const Tutorial* tutorial = event ? nullptr : FindTutorial(chapter, level);
    if (tutorial && waves.size() != 6)
      problems.Add(file, "a tutorial level needs six waves, so that its spawner makes room for the scripted customer");
    for (int i = 0; i < 3; ++i) {
      if (limitType[i] != 2) continue;
      for (size_t w = static_cast<size_t>(i); w < waves.size(); w += 3) {
        if (tutorial && waves.size() == 6) {
          // The scripted customer takes the place of the dropped tokens' first.
          const size_t needed = static_cast<size_t>(limit[i] + DroppedTokens(chapter, level) - 1);
          if (tokens[w] != needed)
            problems.Add(file, "tutorial wave " + std::to_string(w) + " has " + std::to_string(tokens[w]) +
                                   " customers; its limit " + std::to_string(limit[i]) + " needs " +
                                   std::to_string(needed));
        } else if (tokens[w] < static_cast<size_t>(limit[i])) {
          problems.Add(file, "wave " + std::to_string(w) + " has " + std::to_string(tokens[w]) +
                                 " customers, fewer than the limit " + std::to_string(limit[i]));
        }
      }
    }
  }

  // Each condition is met first in restaurant 1, where its tip explains it.
  std::set<int> firstConditions;
  for (const auto& [key, asset] : content.levels)
    if (key.first == 1 && asset->parsed)
      for (int c : IntsAt(asset->json, "conditionType")) firstConditions.insert(c);
  if (content.RestaurantById(1))
    for (int c : {1, 2, 3})
      if (!firstConditions.count(c))
        problems.Add("LevelsData", "no level of restaurant 1 has condition " + std::to_string(c));

  // The first two upgrade pointers appear only if levels 1-3 pay for the plates' and the toaster's upgrade.
  if (const Restaurant* first = content.RestaurantById(1)) {
    int gold = 0, levelsFound = 0;
    for (int level = 1; level <= 3; ++level) {
      auto it = content.levels.find({1, level});
      if (it == content.levels.end() || !it->second->parsed) continue;
      ++levelsFound;
      auto types = IntsAt(it->second->json, "objectiveType");
      auto objective = IntsAt(it->second->json, "objective");
      if (!types.empty() && types[0] == 1 && !objective.empty()) gold += objective[0];
    }
    for (const auto& m : ListAt(first->asset->json, "machines")) {
      const int id = IntAt(m, "id").value_or(0);
      auto prices = IntsAt(m, "upgradePrices");
      if (levelsFound == 3 && (id == 100 || id == 110) && prices.size() == 3 && prices[1] >= gold)
        problems.Add(first->asset->file, "station " + std::to_string(id) + " upgrades for " +
                                             std::to_string(prices[1]) + " gold, but levels 1-3 only assure " +
                                             std::to_string(gold));
    }
  }
  EXPECT_TRUE(problems.Empty()) << problems.Report();
}

TEST(ContentCheck, TutorialLevelsFindWhatTheyTeach) {
  const Content& content = Shipped();
  Problems problems;
  for (const auto& t : kTutorials) {
    const Restaurant* r = content.RestaurantById(t.chapter);
    // Tutorials of restaurants that are not among the assets are passed over without a message.
    if (!r) continue;
    const std::string where = r->asset->file + " tutorial " + LevelLabel(t.chapter, t.level);
    if (t.level > r->levelCount) problems.Add(where, "lies beyond the restaurant's levels");
    for (int id : t.ids) {
      // The list does not say which kind an id is, so it is looked up in both maps. The branch
      // after the first test may rely on one of the two iterators being valid.
      auto station = r->stations.find(id);
      auto ingredient = r->ingredients.find(id);
      if (station == r->stations.end() && ingredient == r->ingredients.end())
        problems.Add(where, "needs " + std::to_string(id) + ", which the restaurant lacks");
      else if ((station != r->stations.end() ? station->second : ingredient->second) > t.level)
        problems.Add(where, std::to_string(id) + " is still locked at the tutorial's level");
    }
    // Uses the unlock state at the tutorial's own level, so a dish whose last topping opens one
    // level later is refused.
    auto dishes = UnlockedDishes(*r, t.level);
    for (int dish : t.scriptedDishes)
      if (std::none_of(dishes.begin(), dishes.end(), [&](const Food* f) { return f->id == dish; }))
        problems.Add(where, "its scripted order " + std::to_string(dish) + " is not an unlocked dish");
  }
  EXPECT_TRUE(problems.Empty()) << problems.Report();
}

TEST(ContentCheck, ItemsAndSettingsRecords) {
  const Content& content = Shipped();
  Problems problems;

  // Null means there is no such file. One that is there but did not parse is passed over, since
  // the parse check has already reported it.
  if (const Asset* items = content.Find("item_config"); !items) {
    problems.Add("item_config", "is missing");
  } else if (items->parsed) {
    std::map<int, std::string> unlocks;
    for (const auto& item : ListAt(items->json, "items")) {
      const int id = IntAt(item, "id").value_or(0);
      const std::string unlock = TextAt(item, "unlock");
      if (!unlocks.emplace(id, unlock).second)
        problems.Add(items->file, "item " + std::to_string(id) + " is listed twice");
      if (IntAt(item, "cost").value_or(0) <= 0)
        problems.Add(items->file, "item " + std::to_string(id) + " has no price");
      if (TextAt(item, "itemName").empty()) problems.Add(items->file, "item " + std::to_string(id) + " has no name");
      // An unlock of "2_1" means level 1 of restaurant 2. Both parts must be numbers, and the
      // level must exist in a regular restaurant.
      auto parts = Split(unlock, '_');
      auto c = parts.size() == 2 ? ParseInt(parts[0]) : std::nullopt;
      auto l = parts.size() == 2 ? ParseInt(parts[1]) : std::nullopt;
      // Looked up only if the first part was a number; otherwise r stays null and the next test
      // refuses the item.
      const Restaurant* r = c ? content.RestaurantById(*c) : nullptr;
      if (!c || !l || !r || r->event || *l < 1 || *l > r->levelCount)
        problems.Add(items->file, "item " + std::to_string(id) + " unlock \"" + unlock + "\" names no level");
    }
    // Compares in this direction so that each expected item gets its own message, whether it is
    // missing or unlocks elsewhere.
    for (const auto& [id, unlock] : kItemUnlocks) {
      auto it = unlocks.find(id);
      if (it == unlocks.end()) problems.Add(items->file, "item " + std::to_string(id) + " is missing");
      else if (it->second != unlock)
        problems.Add(items->file,
                     "item " + std::to_string(id) + " unlocks at \"" + it->second + "\", not \"" + unlock + "\"");
    }
    // With all nine expected items present and ids that are unique as map keys, a different size
    // can only come from additional items.
    if (unlocks.size() != kItemUnlocks.size()) problems.Add(items->file, "holds items beyond the nine boosters");
  }

  if (const Asset* classify = content.Find("player_classify_data"); classify && classify->parsed) {
    // Both lists are indexed by payer class 0 to 4.
    for (const char* key : {"adsSettingsCollection", "adsFullConditions"})
      if (ListAt(classify->json, key).size() != 5)
        problems.Add(classify->file, std::string(key) + " needs one entry per payer class 0 to 4");
    // Every class sets the quota and cooldown of each placement the game uses.
    const std::vector<std::string> placements{"ads_reward_daily", "menuRewardRuby", "x2Ruby",      "x2Win",
                                              "x2Daily",          "daily_offer",    "quest_ads_1", "quest_ads_2",
                                              "quest_ads_3",      "default"};
    const Json& classes = ListAt(classify->json, "adsSettingsCollection");
    for (size_t c = 0; c < classes.size(); ++c) {
      // Collected into a set first, so the settings may stand in any order and each placement that
      // is absent gets its own message.
      std::set<std::string> named;
      for (const auto& setting : ListAt(classes[c], "adsSettings"))
        if (setting.is_object() && setting.contains("adsName") && setting["adsName"].is_string())
          named.insert(setting["adsName"].get<std::string>());
      for (const std::string& placement : placements)
        if (!named.count(placement))
          problems.Add(classify->file, "payer class " + std::to_string(c) + " has no placement " + placement);
    }
    auto thresholds = IntsAt(classify->json, "keyThresholds");
    // Checked only when the key is stated. The size test stands before the two entries are
    // compared, and equal thresholds are allowed.
    if (Member(classify->json, "keyThresholds") && (thresholds.size() != 2 || thresholds[0] > thresholds[1]))
      problems.Add(classify->file, "keyThresholds " + Join(thresholds) + " must be two rising key counts");
  } else {
    problems.Add("player_classify_data", "is missing");
  }

  if (const Asset* rewards = content.Find("ads_reward_data"); rewards && rewards->parsed) {
    const Json& list = ListAt(rewards->json, "AdsReward");
    // A minimum: a longer list passes.
    if (list.size() < 20) problems.Add(rewards->file, "four pages of five rewards need 20 entries");
    // Starts from a copy of the pseudo items and adds the boosters, so a reward may name either.
    std::set<int> known(kRewardPseudoItems);
    for (const auto& [id, unlock] : kItemUnlocks) known.insert(id);
    for (const auto& reward : list) {
      const int id = IntAt(reward, "ItemID").value_or(0);
      if (!known.count(id)) problems.Add(rewards->file, "reward item " + std::to_string(id) + " is unknown");
      if (IntAt(reward, "Quantity").value_or(0) <= 0)
        problems.Add(rewards->file, "reward " + Dump(reward) + " gives nothing");
    }
  } else {
    problems.Add("ads_reward_data", "is missing");
  }

  if (const Asset* jobs = content.Find("extrajob_data"); jobs && jobs->parsed) {
    for (const auto& job : ListAt(jobs->json, "ExtraJobs")) {
      // A missing chapter becomes 0, which belongs to no restaurant, and so ends in the same
      // message as an unknown one.
      const Restaurant* r = content.RestaurantById(IntAt(job, "chapter").value_or(0));
      const int level = IntAt(job, "id").value_or(0);
      if (!r || r->event || level < 1 || level > r->levelCount)
        problems.Add(jobs->file, "extra job " + Dump(job) + " names no level");
    }
  }

  if (const Asset* version = content.Find("version_data"); version && version->parsed) {
    for (const char* key : {"androidVersion", "iosVersion"}) {
      const std::string text = TextAt(version->json, key);
      // An empty or missing version is allowed. A version like "1..2" is not, because Split keeps
      // the empty part in the middle and ParseInt refuses it.
      if (text.empty()) continue;
      for (const auto& part : Split(text, '.'))
        if (!ParseInt(part)) problems.Add(version->file, std::string(key) + " \"" + text + "\" is not dotted numbers");
    }
  }

  for (const char* name :
       {"deviceid_data", "new_update", "shop_reward_ruby", "earth_data", "version_data", "extrajob_data"})
    if (!content.Find(name)) problems.Add(name, "is missing");

  // The item panel formats this phrase with the level and the restaurant's name.
  if (const Asset* english = content.Find("Localization/en"); english && english->parsed) {
    const std::string text = TextAt(english->json, "item_panel_message");
    // Both placeholders are needed, since a missing one would drop the level or the restaurant's
    // name from the text.
    if (text.find("{0}") == std::string::npos || text.find("{1}") == std::string::npos)
      problems.Add(english->file, "item_panel_message must hold {0} and {1}, is \"" + text + "\"");
  } else {
    problems.Add("Localization/en", "is missing");
  }
  EXPECT_TRUE(problems.Empty()) << problems.Report();
}

TEST(ContentCheck, EveryRestaurantShipsAllItsLevels) {
  const Content& content = Shipped();
  Problems problems;
  // Looks for gaps from 1 to levelCount. Files beyond the count are the business of
  // LevelsOrderOnlyUnlockedDishes.
  for (const auto& [id, r] : content.restaurants) {
    std::vector<int> missing;
    for (int level = 1; level <= r.levelCount; ++level)
      if (!content.levels.count({id, level})) missing.push_back(level);
    if (!missing.empty()) problems.Add(r.asset->file, "levels " + Join(missing) + " are missing");
  }
  EXPECT_TRUE(problems.Empty()) << problems.Report();
}

}  // namespace

namespace {

// Every component entry of a scene file, wherever it sits: roots, children,
// template entries and their overrides, and the templates they copy (each once).
void VisitComponents(const Content& content, const Json& node, const std::function<void(const Json&)>& visit,
                     std::set<std::string>& templatesSeen) {
  if (node.is_object()) {
    // Whatever object carries a text under "type" counts as a component. It is visited before the
    // values inside it.
    if (const Json* type = Member(node, "type"); type && type->is_string()) visit(node);
    const std::string name = TextAt(node, "template");
    // The name is entered before the template is walked, so a template that leads back to itself
    // ends here instead of recursing for ever. The caller passes a new set for every scene, as
    // each scene needs its own look at the templates.
    if (!name.empty() && templatesSeen.insert(name).second)
      if (const Asset* copied = content.Find("Templates/" + name); copied && copied->parsed)
        VisitComponents(content, copied->json, visit, templatesSeen);
    // Walks every value, whatever its key, so components are found at any depth without a list of
    // the keys that may hold them. Texts and numbers end the recursion.
    for (const auto& [key, value] : node.items()) VisitComponents(content, value, visit, templatesSeen);
  } else if (node.is_array()) {
    for (const auto& value : node) VisitComponents(content, value, visit, templatesSeen);
  }
}

// Stations that add their product onto a plate's food: what they make is an ingredient, not a food.
const std::set<std::string> kMergingStations = {"GrillPorkMachine", "SausageMachine", "SausageMachineLevel",
                                                "ServePlatePizzaController"};
// Stations that show their own plates by their kind's count.
const std::set<std::string> kCountedPlates = {
    "FrenchFriedMachine", "OvenMachineController",          "CurryMachine",           "IceCreamMachine",
    "GreenTeaMachine",    "JuiceMachineController",         "KachangMachine",         "SodaMachineController",
    "SoupMachine",        "PizzaCocktailMachineController", "CheeseMachineController"};

TEST(ContentCheck, PlayScenesHoldTheRestaurantsDishesTraysAndStations) {
  const Content& content = Shipped();
  Problems problems;
  for (const auto& [id, r] : content.restaurants) {
    const std::string sceneName = TextAt(r.asset->json, "sceneName");
    const Asset* scene = content.Find("Scenes/" + sceneName);
    const auto* menu = MenuOf(id);
    // Without a readable scene or a menu there is nothing to compare, so the restaurant is passed
    // over.
    if (!scene || !scene->parsed || !menu) continue;  // scenes come restaurant by restaurant
    const std::string& file = scene->file;
    // Both maps go from food id to ingredient ids. A foodBase on a "Product" is an order icon, and
    // on any other component it is a food template.
    std::map<int, std::vector<int>> foods, icons;
    // trays are ingredients handed out, and produced is what stations make. stored is the part of
    // produced that has to exist as a food template, and kinds are the station ids found in the
    // scene.
    std::set<int> trays, produced, stored, kinds;
    // The spits pick a food's animation by the hau's and the chicken's fixed ids.
    std::set<int> spitTrays, spitHauIds;
    std::set<std::string> templatesSeen;
    VisitComponents(
        content, scene->json,
        [&, &restaurant = r](const Json& c) {
          const std::string type = TextAt(c, "type");
          if (const Json* base = Member(c, "foodBase")) {
            auto& into = type == "Product" ? icons : foods;
            const int food = IntAt(*base, "foodId").value_or(0);
            // emplace keeps the first template of an id, which is also the one that counts in
            // play, so the recipes compared below are those in use.
            if (!into.emplace(food, IntsAt(*base, "ingredientIds")).second)
              problems.Add(file, type + " " + std::to_string(food) + " is a template twice; only the first counts");
          }
          // A template's own tray names none; its copies do.
          const bool topping =
              type == "ToppingIngredient" || type == "AsparagusIngredientPlate" || type == "ToppingIngredientPizza";
          const bool tray = type == "IngredientHolder" || topping || type == "IngredientKingCrabController" ||
                            type == "IngredientHauChicken";
          if (type == "IngredientHauChicken") spitTrays.insert(IntAt(c, "id").value_or(0));
          // A spit that does not state the id counts as 100 and so fails the comparison with 18800
          // below.
          if (type == "HauChickenMachineController") spitHauIds.insert(IntAt(c, "foodIDHau").value_or(100));
          // Toppings keep their ingredient id in foodId and the other trays in id. A tray that
          // states neither adds nothing to the set.
          if (const auto trayId = IntAt(c, topping ? "foodId" : "id"); tray && trayId) trays.insert(*trayId);
          // The plates count every pizza from the base's recipe id, so the
          // base the holder hands out must be that food.
          if (const auto base = IntAt(c, "foodId"); type == "IngredientsPizzaHolder" && base && *base != 17000)
            problems.Add(file, "the dough holder hands out " + std::to_string(*base) + ", not the pizza base 17000");
          // A station is recognised by having both an id and a foodId. Toppings are excluded,
          // because their foodId names an ingredient.
          if (Member(c, "foodId") && Member(c, "id") && !topping) {
            kinds.insert(IntAt(c, "id").value_or(0));
            produced.insert(IntAt(c, "foodId").value_or(0));
            // What a merging station makes goes onto a plate's food and never stands alone, so it
            // counts as produced but needs no food template.
            if (!kMergingStations.count(type)) stored.insert(IntAt(c, "foodId").value_or(0));
            if (!restaurant.stations.count(IntAt(c, "id").value_or(0)))
              problems.Add(file, type + " " + std::to_string(IntAt(c, "id").value_or(0)) + " is no station of " +
                                     restaurant.asset->file);
          }
          // Serving plates have no foodId and would be missed by the test above, so their kind is
          // added here, with 100 where none is stated.
          if (type == "ServePlateController") kinds.insert(IntAt(c, "id").value_or(100));
          if (const auto machineId = IntAt(c, "machineId")) kinds.insert(*machineId);
        },
        templatesSeen);
    auto sorted = [](std::vector<int> v) {
      std::sort(v.begin(), v.end());
      return v;
    };
    for (const Food& food : *menu) {
      auto it = foods.find(food.id);
      if (it == foods.end()) problems.Add(file, "has no food template " + std::to_string(food.id));
      else if (sorted(it->second) != sorted(food.ingredients))
        problems.Add(
            file, "food " + std::to_string(food.id) + " lists " + Join(it->second) + ", not " + Join(food.ingredients));
      // count is 0 or 1 and is compared with the flag, so one line catches both faults: an
      // orderable dish without an icon and an icon for a food that cannot be ordered.
      if (food.orderable != icons.count(food.id))
        problems.Add(file, "order icon " + std::to_string(food.id) +
                               (food.orderable ? " is missing" : " names a dish nobody can order"));
    }
    for (int food : stored)
      if (!foods.count(food))
        problems.Add(file, "a station makes " + std::to_string(food) + " but it has no food template");
    // The opposite direction to the loop over the menu: a template in the scene that no menu entry
    // describes.
    for (const auto& [food, ingredients] : foods)
      if (std::none_of(menu->begin(), menu->end(), [id = food](const Food& f) { return f.id == id; }))
        problems.Add(file, "food template " + std::to_string(food) + " is not on the restaurant's menu");
    for (int tray : trays)
      if (!r.ingredients.count(tray)) problems.Add(file, "tray " + std::to_string(tray) + " is no ingredient here");
    // An ingredient may come from a tray or out of a station, so either one is enough.
    for (const auto& [ingredient, unlock] : r.ingredients)
      if (!trays.count(ingredient) && !produced.count(ingredient))
        problems.Add(file, "ingredient " + std::to_string(ingredient) + " has neither a tray nor a station");
    for (const auto& [station, unlock] : r.stations)
      if (!kinds.count(station)) problems.Add(file, "station kind " + std::to_string(station) + " is not in the scene");
    if (!spitHauIds.empty() && spitHauIds != std::set<int>{18800})
      problems.Add(file, "a spit's foodIDHau is not 18800, the hau");
    // Either a spit or a spit tray in the scene makes both trays necessary, and the set comparison
    // refuses additional ones too.
    if ((!spitHauIds.empty() || !spitTrays.empty()) && spitTrays != std::set<int>{18800, 18900})
      problems.Add(file, "the spits' trays are not the hau (18800) and the chicken (18900)");
  }
  EXPECT_TRUE(problems.Empty()) << problems.Report();
}

// The scene lists that a station kind's count or level indexes: plates by count, a group's tap
// areas and the wine glasses by level. A shorter list leaves the last upgrades without their entry.
TEST(ContentCheck, PlayScenesListAnEntryForEveryCountAndLevel) {
  const Content& content = Shipped();
  Problems problems;
  for (const auto& [id, r] : content.restaurants) {
    const Asset* scene = content.Find("Scenes/" + TextAt(r.asset->json, "sceneName"));
    if (!scene || !scene->parsed) continue;
    // The two sizes are kept apart because some lists are indexed by how many stations there are
    // and others by their level. machineCounts of [1, 2, 3] asks for three plates, and three
    // workTimes mean three levels.
    std::map<int, std::pair<size_t, size_t>> kinds;  // kind -> (largest count, levels)
    for (const auto& m : ListAt(r.asset->json, "machines")) {
      const auto counts = IntsAt(m, "machineCounts");
      kinds[IntAt(m, "id").value_or(0)] = {counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end()),
                                           NumbersAt(m, "workTimes").size()};
    }
    // The largest level count of all stations here. A station group is measured with it, since it
    // is not looked up by a kind.
    size_t levels = 0;
    for (const auto& [kind, sizes] : kinds) levels = std::max(levels, sizes.second);
    auto need = [&](const Json& c, const char* list, int kind, bool byLevel) {
      auto it = kinds.find(kind);
      // An unknown kind or a list the component does not state is passed over, so an entry that
      // overrides only some fields of its template is not blamed for the rest.
      if (it == kinds.end() || !Member(c, list)) return;
      const size_t wanted = byLevel ? it->second.second : it->second.first;
      // A minimum, so a longer list is accepted.
      if (ListAt(c, list).size() < wanted)
        problems.Add(scene->file, TextAt(c, "type") + " " + std::to_string(kind) + " lists " +
                                      std::to_string(ListAt(c, list).size()) + " " + list + ", not " +
                                      std::to_string(wanted));
    };
    std::set<std::string> templatesSeen;
    VisitComponents(
        content, scene->json,
        [&](const Json& c) {
          const std::string type = TextAt(c, "type");
          // A PlateLevelController names its station kind in machineId, the other components in
          // id. A missing one becomes 0, and need leaves it alone if no station has that id.
          const int kind = IntAt(c, type == "PlateLevelController" ? "machineId" : "id").value_or(0);
          if (type == "PlateLevelController" || kCountedPlates.count(type)) need(c, "plates", kind, false);
          if (type == "WineMachine") {
            need(c, "foods", kind, true);
            need(c, "foodSpawnPos", kind, true);
          }
          if (type == "MultiMachineController" && Member(c, "machineColliders"))
            if (ListAt(c, "machineColliders").size() != levels)
              problems.Add(scene->file, "a station group lists " +
                                            std::to_string(ListAt(c, "machineColliders").size()) +
                                            " tap areas, not one per station level");
        },
        templatesSeen);
  }
  EXPECT_TRUE(problems.Empty()) << problems.Report();
}

}  // namespace

// Lists read by station level (1 to 3) or by skewer point need that many
// entries in a play scene; a shorter one loses what its missing entries show.
TEST(ContentCheck, PlayScenesListAnEntryForEveryStationLevel) {
  // The number of entries that are read from each list. Three stands for the station levels, and
  // spawnPosition needs five.
  const std::map<std::string, size_t> kLevelLists = {
      {"sprites", 3},          {"dishSprites", 3},          {"machineSprites", 3}, {"machineBodiesSprites", 3},
      {"machineBodiesCoc", 3}, {"animationControllers", 3}, {"YakiFoods", 3},      {"spawnPosition", 5},
      {"machineBodies", 3},    {"machineColliders", 3},     {"foodSpawnPos", 3}};
  const Content& content = Shipped();
  Problems problems;
  for (const auto& [id, r] : content.restaurants) {
    const Asset* scene = content.Find("Scenes/" + TextAt(r.asset->json, "sceneName"));
    if (!scene || !scene->parsed) continue;
    std::set<std::string> templatesSeen;
    VisitComponents(
        content, scene->json,
        [&](const Json& c) {
          // Goes by the key alone, whatever the component's type. A component without the key is
          // not blamed, and longer lists pass.
          for (const auto& [key, needed] : kLevelLists)
            if (const Json* list = Member(c, key.c_str()); list && list->is_array() && list->size() < needed)
              problems.Add(scene->file, TextAt(c, "type") + " lists " + std::to_string(list->size()) + " " + key +
                                            ", " + std::to_string(needed) + " are read");
        },
        templatesSeen);
  }
  EXPECT_TRUE(problems.Empty()) << problems.Report();
}

namespace {

// Fields whose names speak of sprites but that point at scene objects.
const std::set<std::string> kSpriteObjectFields = {"machineSprite",    "spriteRenderer", "spriteMask",
                                                   "ingredientSprite", "foodSprite",     "itemSprite",
                                                   "highlightSprite",  "tickIconSprite", "panelSprite"};
// The text fields of these components are not taken as sprite names; their pictures are named
// after the skeleton and the animation instead.
const std::set<std::string> kSkeletons = {"SkeletonAnimation", "SkeletonGraphic", "SkeletonAnimator"};

bool IsSpriteField(const std::string& key) {
  return !kSpriteObjectFields.count(key) &&
         (key.find("prite") != std::string::npos || key == "frontBars" || key == "starBackgrounds");
}

// Every sprite that a scene or a template names has its file, as tools/placeholderart.py writes them (it
// draws one for each such name, and one per stage of every skeleton, which this checks as well).
TEST(ContentCheck, EverySpriteNamedInASceneHasItsFile) {
  const Content& content = Shipped();
  const fs::path sprites = fs::path(TOLVENARI_SOURCE_ASSETS) / "Sprites";
  // The first file that names a sprite is kept for the message. As the assets are sorted, that is
  // the same file in every run.
  std::map<std::string, std::string> named;  // sprite name -> first file naming it
  for (const Asset& asset : content.assets) {
    if (!asset.parsed || (asset.name.rfind("Scenes/", 0) != 0 && asset.name.rfind("Templates/", 0) != 0)) continue;
    // Held in a std::function because the lambda calls itself, which it could not do through an
    // auto variable.
    std::function<void(const Json&, const std::string&)> walk = [&](const Json& node, const std::string& type) {
      if (node.is_object()) {
        const std::string own = TextAt(node, "type");
        // An object without a type of its own takes that of the component around it, so fields
        // nested inside a skeleton are still known to belong to one.
        const std::string kind = own.empty() ? type : own;
        if (kSkeletons.count(own)) {
          const std::string skeleton = TextAt(node, "skeletonName");
          // A skeleton "cook" with an animation "idle" names the sprite "cook_idle". Without a
          // skeletonName nothing is added.
          for (const auto& a : ListAt(node, "animations"))
            if (!skeleton.empty()) named.emplace(skeleton + "_" + TextAt(a, "name"), asset.file);
        }
        for (const auto& [key, value] : node.items()) {
          const bool names = IsSpriteField(key) && !kSkeletons.count(kind);
          if (names && value.is_string() && !value.get<std::string>().empty())
            named.emplace(value.get<std::string>(), asset.file);
          // A list may mix texts with other values. Empty texts mean that no sprite is set and are
          // not looked up.
          if (names && value.is_array())
            for (const auto& v : value)
              if (v.is_string() && !v.get<std::string>().empty()) named.emplace(v.get<std::string>(), asset.file);
          // Every value is walked, including those just read as names, since a list under a sprite
          // key may also hold objects with fields of their own.
          walk(value, kind);
        }
      } else if (node.is_array()) {
        for (const auto& v : node) walk(v, type);
      }
    };
    walk(asset.json, "");
  }
  // Guards against a test that passes because the walk found little or nothing, for instance after
  // a change in the layout of the scene files.
  ASSERT_GT(named.size(), 500u) << "the walk found the scenes' sprites";
  Problems problems;
  for (const auto& [name, file] : named)
    if (!fs::is_regular_file(sprites / (name + ".png")))
      problems.Add(file,
                   "names sprite \"" + name + "\" with no Sprites/" + name + ".png (run tools/placeholderart.py)");
  EXPECT_TRUE(problems.Empty()) << problems.Report();
}

}  // namespace
