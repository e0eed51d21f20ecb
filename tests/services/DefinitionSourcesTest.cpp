/*
 * Pins down where a definition text comes from: the activated remote configuration, the shipped
 * asset, or, for flags, a stored preference. Most tests set the remote values first, then the
 * asset or preference, clear the log, call a static getter and compare both the text and the
 * logged lines. The remote and local texts differ, so the answer itself shows which source won.
 * Two tests go one step further, into the level cache and the restaurant list that are built from
 * such texts. Remote values, assets, preferences and the log outlive one pass of a loop, so the
 * loops reset what the next case depends on.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataController.h"
#include "data/LevelDataController.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "platform/RemoteConfig.h"
#include "services/BackendFixture.h"
#include "services/FirebaseServiceController.h"

namespace {

using backendtest::BackendTest;
using F = FirebaseServiceController;
using Getter = std::function<std::optional<std::string>()>;

// One getter with the places its text may come from. The key and the asset are kept apart because
// they can differ: GetAchivement reads the key "achivement_datas" but the asset "achivement", and
// level assets carry a folder that their keys lack.
struct TableSource {
  const char* getter;
  Getter get;
  const char* remoteKey;  // nullptr: the asset is the only source
  const char* asset;
};

// Getters that take a name are wrapped in a lambda with a fixed argument, so that every row can be
// called the same way. The table is built on the first call and shared afterwards.
const std::vector<TableSource>& TableSources() {
  static const std::vector<TableSource> sources = {
      {"GetItemsData", [] { return F::GetItemsData("item_config"); }, "item_config", "item_config"},
      {"GetRestaurantData", [] { return F::GetRestaurantData("res_config_2"); }, nullptr,
       "RestaurantsData/res_config_2"},
      {"GetLevelData", [] { return F::GetLevelData("level_1_2"); }, "level_1_2", "LevelsData/level_1_2"},
      {"GetEventLevelData", [] { return F::GetEventLevelData("level_51_3"); }, "level_51_3",
       "Events/LevelsData/level_51_3"},
      {"GetEventRestaurantData", [] { return F::GetEventRestaurantData("res_config_51"); }, "res_config_51",
       "Events/RestaurantsData/res_config_51"},
      {"GetIAPPacksData", F::GetIAPPacksData, "iap_packs", "iap_packs"},
      {"GetAchivement", F::GetAchivement, "achivement_datas", "achivement"},
      {"GetPlayerClassifyData", F::GetPlayerClassifyData, "player_classify_data", "player_classify_data"},
      {"GetNewUpdateData", F::GetNewUpdateData, "new_update", "new_update"},
      {"GetShopRewardRubyData", F::GetShopRewardRubyData, "shop_reward_ruby", "shop_reward_ruby"},
      {"GetEarthData", F::GetEarthData, "earth_data", "earth_data"},
      {"GetVersionApp", F::GetVersionApp, "version_data", "version_data"},
      {"GetExtraJobData", F::GetExtraJobData, "extrajob_data", "extrajob_data"},
      {"GetDeviceId", F::GetDeviceId, "deviceid_data", "deviceid_data"},
      {"GetDailyRewardData", F::GetDailyRewardData, "daily_reward_data", "daily_reward_data"},
      {"GetAdsRewardData", F::GetAdsRewardData, nullptr, "ads_reward_data"},
  };
  return sources;
}

// The shipped text in most cases here. It has no field in common with the remote texts, and
// comparisons are on the whole string, so a mixed or rewritten answer would fail.
const std::string kLocal = R"({"local":true})";

// The source that should win. None means the getter returns an empty optional, which is not the
// same as an empty string.
enum class Expect { Remote, Local, None };

// One state of the two sources, independent of the getter. The test runs every such state against
// every table source.
struct TableCase {
  const char* what;
  std::optional<std::string> remote;
  bool assetShipped;
  Expect expect;
  bool warns;  // the remote text was set aside as not JSON
};

// An empty remote value counts as unset and falls back silently, while one of three blanks counts
// as a text that fails to parse and so also logs a warning. The last two rows show that the
// warning depends on the remote text alone, not on whether an asset can step in.
const std::vector<TableCase> kTableCases = {
    {"nothing remote", std::nullopt, true, Expect::Local, false},
    {"an empty remote value", "", true, Expect::Local, false},
    {"a remote table", R"({"remote":1})", true, Expect::Remote, false},
    {"a remote table in white space", "  {\"remote\":1}\n", true, Expect::Remote, false},
    {"only white space", "   ", true, Expect::Local, true},
    {"a remote text that is not JSON", R"({"remote":)", true, Expect::Local, true},
    {"neither", std::nullopt, false, Expect::None, false},
    {"a broken remote text and no asset", "{oops", false, Expect::None, true},
};

// Crosses 16 sources with 8 cases. The trace names both, since a failing line number alone would
// not tell which pair went wrong.
TEST_F(BackendTest, EveryTableGetterTakesTheRemoteValueElseItsAsset) {
  for (const TableSource& source : TableSources())
    for (const TableCase& c : kTableCases) {
      SCOPED_TRACE(std::string(source.getter) + " with " + c.what);
      std::map<std::string, std::string> remote;
      // An asset-only source has no key, so the value is planted under its asset name instead. If
      // such a getter did consult the remote configuration by that name, the planted text would
      // come back and the case would fail.
      if (c.remote) remote[source.remoteKey ? source.remoteKey : source.asset] = *c.remote;
      ActivateRemoteValues(remote);
      // The asset is removed explicitly when it should be absent, because the previous case has
      // usually written it.
      if (c.assetShipped) WriteAsset(source.asset, kLocal);
      else RemoveAsset(source.asset);
      // The warning is searched for in the whole log, so a line left by an earlier case would be
      // taken for this one's.
      engine::Log::ClearLines();

      std::optional<std::string> text = source.get();

      // The table states what a source with a key should do. For asset-only sources the outcome
      // follows from the asset alone: "a remote table" expects Remote in the table but becomes
      // Local here.
      Expect expect = c.expect;
      // Asset-only sources never look at the remote configuration.
      if (!source.remoteKey) expect = c.assetShipped ? Expect::Local : Expect::None;
      switch (expect) {
        case Expect::Remote:
          // Compared with the text exactly as it was set, so the padded table must come back with
          // its leading blanks and its newline.
          EXPECT_EQ(text, c.remote);
          break;
        case Expect::Local:
          EXPECT_EQ(text, kLocal);
          break;
        case Expect::None:
          EXPECT_EQ(text, std::nullopt);
          break;
      }
      // Equality with the flag checks both directions: the warning must appear for broken texts
      // and must stay away for good, empty or missing ones.
      if (source.remoteKey) {
        EXPECT_EQ(engine::Log::Contains("Remote configuration value \"" + std::string(source.remoteKey) +
                                        "\" is not valid JSON; using the local definition"),
                  c.warns);
      }
    }
}

// Remote texts that parse but that their readers turn down: each gives way to
// the shipped asset, with a warning naming the key.
struct OddRemoteValue {
  // Names the case in the failure trace.
  const char* what;
  const char* key;
  std::string remote;
  Getter get;
  const char* asset;
};

// Being valid JSON is not enough for a remote text to be used; its shape must suit the reader as
// well. For example 1e10 parses as a number but lies beyond 2147483647, the largest 32-bit
// integer, so the item table holding it is refused as a whole and the asset is served.
TEST_F(BackendTest, ARemoteValueItsReaderTurnsDownGivesWayToTheShippedAsset) {
  const std::vector<OddRemoteValue> cases = {
      {"items as an array", "item_config", "[1,2]", [] { return F::GetItemsData("item_config"); }, "item_config"},
      {"items of the wrong kind", "item_config", R"({"items":5})", [] { return F::GetItemsData("item_config"); },
       "item_config"},
      {"an item id past the integers", "item_config", R"({"items":[{"id":1e10}]})",
       [] { return F::GetItemsData("item_config"); }, "item_config"},
      {"a level as a number", "level_1_1", "5", [] { return F::GetLevelData("level_1_1"); }, "LevelsData/level_1_1"},
      {"a level as an array", "level_1_1", "[]", [] { return F::GetLevelData("level_1_1"); }, "LevelsData/level_1_1"},
      {"an event level as text", "level_51_1", R"("level")", [] { return F::GetEventLevelData("level_51_1"); },
       "Events/LevelsData/level_51_1"},
      {"an event restaurant's machines as text", "res_config_51", R"({"id":51,"machines":"oven"})",
       [] { return F::GetEventRestaurantData("res_config_51"); }, "Events/RestaurantsData/res_config_51"},
      {"a version as a number", "version_data", R"({"androidVersion":7})", F::GetVersionApp, "version_data"},
      {"tester ids as one text", "deviceid_data", R"({"deviceId":"dev-1"})", F::GetDeviceId, "deviceid_data"},
      {"player classes as an array", "player_classify_data", "[1]", F::GetPlayerClassifyData, "player_classify_data"},
  };
  for (const OddRemoteValue& c : cases) {
    SCOPED_TRACE(c.what);
    ActivateRemoteValues({{c.key, c.remote}});
    WriteAsset(c.asset, kLocal);
    engine::Log::ClearLines();
    EXPECT_EQ(c.get(), kLocal);
    // The wording differs from the warning for broken JSON, which keeps the two kinds of refusal
    // apart in the log.
    EXPECT_TRUE(engine::Log::Contains("Remote configuration value \"" + std::string(c.key) + "\" does not read"));
  }
}

// The remote text for level 1-2 claims to be level 1-3. The cache must go by the numbers asked
// for, or the misnamed text would later be handed out as level 1-3.
TEST_F(BackendTest, ALevelIsCachedUnderTheKeyItWasAskedForWhateverItsTextSays) {
  auto* levels = engine::Object::Create("Levels")->AddComponent<LevelDataController>();
  ActivateRemoteValues({{"level_1_2", R"({"chapter":1,"id":3,"limit":[20,20,20]})"}});
  WriteAsset("LevelsData/level_1_3", R"({"chapter":1,"id":3,"limit":[90,90,90]})");
  engine::Log::ClearLines();

  // Held as a reference on purpose: the address checks below need the cached object itself, not a
  // copy.
  const LevelData& second = levels->GetLevelData(1, 2);
  EXPECT_EQ(second.limit, (std::vector<int>{20, 20, 20}));
  // The mismatch is reported, yet the text is still used.
  EXPECT_TRUE(engine::Log::Contains("\"level_1_2\" names level 1-3"));
  EXPECT_EQ(&levels->GetLevelData(1, 2), &second) << "read once, then cached";
  // The limit of 90 comes from the asset of 1-3, which shows that the remote text with its limit
  // of 20 did not take that place.
  EXPECT_EQ(levels->GetLevelData(1, 3).limit, (std::vector<int>{90, 90, 90}));
  // Loading another level must neither replace nor move the entry, so references already given out
  // stay valid.
  EXPECT_EQ(&levels->GetLevelData(1, 2), &second);
}

// Flags always yield a string, so a missing value shows up as a default and not as an empty
// optional.
struct FlagCase {
  const char* what;
  std::string (*get)();
  const char* key;
  std::optional<std::string> remote;
  std::optional<std::string> stored;  // the preference of the same name
  std::string expected;
};

// The order is remote value, then preference, then default, but the flags differ in detail. With
// "2" stored, an empty remote AB value yields "2" and a remote "1" yields "1". A single blank is
// returned untouched by GetABtestingIndex, whereas GetABTestShop trims its value and ignores the
// preference.
TEST_F(BackendTest, FlagsFallBackToTheirPreferenceOrDefault) {
  const std::vector<FlagCase> cases = {
      {"AB test, first run", F::GetABtestingIndex, "ABtesting_data", std::nullopt, std::nullopt, "0"},
      {"AB test, stored", F::GetABtestingIndex, "ABtesting_data", std::nullopt, "2", "2"},
      {"AB test, empty remote", F::GetABtestingIndex, "ABtesting_data", "", "2", "2"},
      {"AB test, remote", F::GetABtestingIndex, "ABtesting_data", "1", "2", "1"},
      {"AB test, white space", F::GetABtestingIndex, "ABtesting_data", " ", std::nullopt, " "},
      {"rate, first run", F::GetRateConfig, "rate_config", std::nullopt, std::nullopt, "1"},
      {"rate, stored", F::GetRateConfig, "rate_config", std::nullopt, "0", "0"},
      {"rate, remote", F::GetRateConfig, "rate_config", "3", "0", "3"},
      {"shop, first run", F::GetABTestShop, "showshopfull", std::nullopt, std::nullopt, ""},
      {"shop, padded", F::GetABTestShop, "showshopfull", " 1 ", std::nullopt, "1"},
      {"shop, white space", F::GetABTestShop, "showshopfull", "  \t ", std::nullopt, ""},
      {"shop, no preference fallback", F::GetABTestShop, "showshopfull", std::nullopt, "1", ""},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<std::string, std::string> remote;
    if (c.remote) remote[c.key] = *c.remote;
    ActivateRemoteValues(remote);
    // Preferences are wiped before the case's own is stored; otherwise the "2" of one row would
    // answer for a later row that expects a default.
    engine::Prefs::DeleteAll();
    if (c.stored) engine::Prefs::SetString(c.key, *c.stored);
    EXPECT_EQ(c.get(), c.expected);
  }
}

// The returned texts are ignored here, since the log is what counts. Some getters put the key
// before the text, while GetVersionApp and GetIAPPacksData log the bare text.
TEST_F(BackendTest, GettersSayWhereTheirTextCameFrom) {
  const std::string earth = R"({"rotationSpeed":1})";
  const std::string update = R"({"show":false})";
  ActivateRemoteValues({{"earth_data", earth}, {"new_update", update}, {"version_data", R"({"androidVersion":"9"})"}});
  WriteAsset("iap_packs", R"({"packs":[]})");

  F::GetEarthData();
  F::GetNewUpdateData();
  F::GetVersionApp();
  F::GetDeviceId();  // no remote value: logs it empty
  F::GetIAPPacksData();
  F::GetLevelData("level_7_7");

  EXPECT_TRUE(HasLine("earth_data " + earth));
  EXPECT_TRUE(HasLine("new_update " + update));
  EXPECT_TRUE(HasLine(R"({"androidVersion":"9"})"));
  EXPECT_TRUE(HasLine(""));
  EXPECT_TRUE(HasLine(R"({"packs":[]})"));
  // For a level the name asked for is logged, not its text.
  EXPECT_TRUE(HasLine("level_7_7"));
}

// A restaurant text of exactly `length` characters.
std::string Sized(int id, size_t length) {
  std::string text = "{\"id\":" + std::to_string(id);
  // One character is kept back for the closing brace. For id 1 the start takes 7 characters, so a
  // length of 11 gets 3 blanks. The length must be at least that of the start plus one, as the
  // subtraction is unsigned.
  text.append(length - text.size() - 1, ' ');
  return text + "}";
}

// Restaurants are read by rising number until a text is missing or short. A text of 11 characters
// is dropped and ends the list, one of 12 or 13 is kept but still ends it, and from 14 on reading
// continues. Blanks pad the JSON, so the length is the one thing that varies.
TEST_F(BackendTest, RegularRestaurantsEndAtAMissingOrShortText) {
  auto* hub = engine::Object::Create("Hub")->AddComponent<DataController>();
  struct Case {
    const char* what;
    std::vector<size_t> lengths;
    std::vector<int> expected;
  };
  const std::vector<Case> cases = {
      {"three full texts", {40, 40, 40}, {1, 2, 3}},
      {"12 characters: appended, the list ends", {40, 12, 40}, {1, 2}},
      {"13 characters: the same", {40, 13, 40}, {1, 2}},
      {"14 characters go on", {40, 14, 40}, {1, 2, 3}},
      {"11 characters: not appended", {40, 11, 40}, {1}},
      {"no first text", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears one number more than the longest case writes, so that a missing text follows the
    // third restaurant and nothing remains from the case before.
    for (int n = 1; n <= 4; ++n) RemoveAsset("RestaurantsData/res_config_" + std::to_string(n));
    for (size_t i = 0; i < c.lengths.size(); ++i)
      WriteAsset("RestaurantsData/res_config_" + std::to_string(i + 1), Sized(static_cast<int>(i) + 1, c.lengths[i]));
    // The same controller loads again in each case, so the list must be rebuilt and not extended.
    hub->LoadLocalData();
    std::vector<int> ids;
    for (const RestaurantData& r : hub->RestaurantDatas()) ids.push_back(r.id);
    EXPECT_EQ(ids, c.expected);
  }
}

}  // namespace
