// Content check of the daily rewards and offers: the reward table holds four
// full weeks of known rewards, every product the daily-offer items and the
// seasonal packs sell is in the catalogue with the amounts the panel shows,
// and the day label's text is there (it has no fallback).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/SourceAssets.h"

namespace {

using Json = nlohmann::json;

Json Asset(const std::string& relative) {
  std::ifstream in(std::string(TOLVENARI_SOURCE_ASSETS) + "/" + relative + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return Json::parse(text.str());
}

const Json* Pack(const Json& catalogue, const std::string& id) {
  for (const Json& p : catalogue["packs"])
    if (p["id"] == id) return &p;
  return nullptr;
}

// The component of a type on a template's root.
Json Component(const Json& object, const std::string& type) {
  for (const Json& c : object["components"])
    if (c["type"] == type) return c;
  return Json();
}

TEST(DailyContent, TheRewardTableHoldsFourWeeksOfKnownRewards) {
  const std::set<int> known = {100400, 100500, 100600, 102000, 101000, 100000,
                               110000, 120000, 130000, 100100, 100200, 100300};
  const Json table = Asset("daily_reward_data")["DailyReward"];
  ASSERT_EQ(table.size(), 28u);
  for (size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(known.count(table[i]["ItemID"].get<int>())) << table[i];
    EXPECT_GT(table[i]["Quantity"].get<int>(), 0);
  }
}

TEST(DailyContent, EveryDailyOfferAndSeasonalPackIsInTheCatalogueAsShown) {
  const Json catalogue = Asset("iap_packs");
  std::set<std::string> products;
  for (int i = 0; i < 5; ++i) {
    const Json item =
        Component(Asset("Templates/DailyOfferItem" + std::to_string(i))["object"], "DailyOfferItemController");
    SCOPED_TRACE(item.dump());
    const Json* pack = Pack(catalogue, item["productId"]);
    ASSERT_NE(pack, nullptr);
    EXPECT_TRUE(products.insert(item["productId"]).second) << "each template its own product";
    EXPECT_EQ((*pack)["rubyAmount"], item["rubyAmount"]);
    EXPECT_EQ((*pack)["unlimitedEnergyTime"], item["unlimitedEnergyTime"]);
    EXPECT_FLOAT_EQ((*pack)["price"].get<float>(), item["packValue"].get<float>());
    EXPECT_EQ(item.value("goldAmount", 0), 0) << "the catalogue holds no gold for a grant without the panel";
  }
  const Json panel = Asset("Templates/SeasonalPanel")["object"];
  int packs = 0;
  for (const Json& window : panel["children"])
    for (const Json& child : window.value("children", Json::array())) {
      const Json pack = Component(child, "ChristmasPackController");
      if (pack.is_null()) continue;
      ++packs;
      SCOPED_TRACE(pack.dump());
      const Json* entry = Pack(catalogue, pack["packSku"]);
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ((*entry)["rubyAmount"], pack["rubyAmount"]);
      EXPECT_TRUE(products.insert(pack["packSku"]).second);
    }
  EXPECT_EQ(packs, 3);
}

TEST(DailyContent, TheDayLabelHasItsEnglishText) {
  const Json english = Asset("Localization/en");
  ASSERT_TRUE(english.contains("daily_reward_day"));
  EXPECT_EQ(english["daily_reward_day"], "Day ");
}

}  // namespace
