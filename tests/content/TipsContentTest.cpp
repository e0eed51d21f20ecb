// Content check of the gameplay tips: the registry lists every tip asset once,
// each kind listens to the message whose payload it reads, every tip starts
// pending with an id of its own, its popup template holds the kind's popup,
// and the tips' phrases have English texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/SourceAssets.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const fs::path kAssets = TOLVENARI_SOURCE_ASSETS;

Json Read(const fs::path& p) {
  std::ifstream in(p);
  return Json::parse(in, nullptr, false);
}

struct KindRule {
  std::set<int> messages;  // the message types whose payload the kind reads
  std::set<std::string> popups;
};

const std::map<std::string, KindRule> kKinds = {
    {"ConditionTutorial", {{0}, {"ConditionTutorialPanelController"}}},
    {"TimeLimitTutorial", {{0}, {"ConditionTutorialPanelController"}}},
    {"ConditionViolateTutorial", {{11}, {"ConditionViolatePanelController"}}},
    {"FoodTutorial", {{101}, {"CommonFoodTutorialPanel", "WaterFoodTutorialPanel"}}},
    {"FoodTossTutorial", {{301}, {"FoodTossTutorialPanel"}}},
    {"HeartGoalTutorial", {{12}, {"HeartTutorialPanel"}}},
    {"PlayBtnTutorial", {{201, 333}, {"PlayBtnTutorialPanel"}}},
};

// The component types on a template's root object.
std::set<std::string> RootTypes(const Json& t) {
  std::set<std::string> out;
  const Json& root = t.contains("object") ? t["object"] : t["objects"][0];
  for (const Json& c : root.value("components", Json::array())) out.insert(c.value("type", ""));
  return out;
}

std::vector<std::string> RegisteredTips() {
  const Json services = Read(kAssets / "Templates/GameServices.json");
  for (const Json& child : services["object"]["children"])
    for (const Json& c : child.value("components", Json::array()))
      if (c.value("type", "") == "EventManager") return c.value("registerEvents", std::vector<std::string>{});
  return {};
}

TEST(TipsContent, TheRegistryListsEveryTipAssetOnce) {
  std::vector<std::string> listed = RegisteredTips();
  ASSERT_FALSE(listed.empty());
  std::multiset<std::string> counted(listed.begin(), listed.end());
  std::set<std::string> files;
  for (const auto& e : fs::directory_iterator(kAssets / "Tips"))
    if (e.path().extension() == ".json") files.insert(e.path().stem().string());
  for (const std::string& name : listed) {
    EXPECT_EQ(counted.count(name), 1u) << name << " listed more than once";
    EXPECT_TRUE(files.count(name)) << name << " listed but has no asset under Tips/";
  }
  for (const std::string& name : files) EXPECT_TRUE(counted.count(name)) << "Tips/" << name << " is not listed";
}

TEST(TipsContent, EveryTipListensToItsKindsMessageStartsPendingAndHasItsOwnIdAndPopup) {
  std::map<int, std::string> ids;
  for (const std::string& name : RegisteredTips()) {
    SCOPED_TRACE(name);
    const Json tip = Read(kAssets / "Tips" / (name + ".json"));
    ASSERT_TRUE(tip.is_object());
    const std::string kind = tip.value("kind", "");
    auto rule = kKinds.find(kind);
    ASSERT_NE(rule, kKinds.end()) << "unknown kind " << kind;
    EXPECT_TRUE(rule->second.messages.count(tip.value("messageType", -1)))
        << kind << " cannot read message " << tip.value("messageType", -1);
    EXPECT_EQ(tip.value("isCompleted", true), false);
    const int id = tip.value("id", 0);
    EXPECT_TRUE(ids.emplace(id, name).second) << "id " << id << " also used by " << ids[id];
    if (kind == "PlayBtnTutorial") {
      EXPECT_EQ(id, 201);
    } else {
      EXPECT_GE(id, 301);
    }
    const std::string panel = tip.value("tutorialPanel", "");
    ASSERT_EQ(panel.rfind('@', 0), 0u) << "popup template not named";
    const Json templ = Read(kAssets / "Templates" / (panel.substr(1) + ".json"));
    ASSERT_TRUE(templ.is_object()) << panel << " missing";
    std::set<std::string> types = RootTypes(templ);
    bool holds = false;
    for (const std::string& popup : rule->second.popups) holds |= types.count(popup) > 0;
    EXPECT_TRUE(holds) << panel << " holds no popup of a " << kind;
  }
}

TEST(TipsContent, ThePlayTipPointsAtLevelTwoOfTheFirstRestaurant) {
  int found = 0;
  for (const std::string& name : RegisteredTips()) {
    const Json tip = Read(kAssets / "Tips" / (name + ".json"));
    if (tip.value("kind", "") != "PlayBtnTutorial") continue;
    ++found;
    EXPECT_EQ(tip.value("messageType", 0), 201);
    EXPECT_EQ(tip.value("chapter", 0), 1);
    EXPECT_EQ(tip.value("level", 0), 2);
  }
  EXPECT_EQ(found, 1);
}

TEST(TipsContent, TheTipsPhrasesHaveEnglishTexts) {
  const Json en = Read(kAssets / "Localization/en.json");
  for (const char* key :
       {"tut_burned_condidtion", "tut_throw_condidtion", "tut_cus_leave_condition", "tut_time_limit",
        "tut_burn_violate", "tut_throw_violate", "tut_cus_leave_violate", "tut_heart_1", "tut_heart_2"}) {
    ASSERT_TRUE(en.contains(key)) << key;
    EXPECT_FALSE(en[key].get<std::string>().empty()) << key;
  }
}

}  // namespace
