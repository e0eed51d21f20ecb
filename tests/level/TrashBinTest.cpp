// The trash bin in a level that forbids throwing food away: it reports the
// broken condition at most once a quarter second, only while the level
// plays, and records every throw.
#include <gtest/gtest.h>

#include "KitchenFixture.h"
#include "engine/Log.h"

namespace kitchentest {
namespace {

TEST_F(KitchenTest, BinReportsAThrowAtMostOnceAQuarterSecondAndRecordsAll) {
  struct Case {
    const char* name;
    int condition;
    bool playing;
    std::vector<float> throwsAt;  // game seconds after the first frame
    size_t reports;
  };
  const Case cases[] = {
      {"two throws 0.2 s apart", 2, true, {1, 1.2f}, 1},
      {"two throws 0.3 s apart", 2, true, {1, 1.3f}, 2},
      {"throws within 0.25 s of the first frame", 2, true, {0.1f, 0.3f}, 1},
      {"a level with another condition", 1, true, {1, 2}, 0},
      {"a level that no longer plays", 2, false, {1, 2}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(KitchenSetup().Condition(c.condition));
    MessageLog reports(BraskoMessageType::OnConditionViolate);
    Level()->isPlaying = c.playing;
    auto* bin = Get<TrashBinController>("TrashBin");
    const double start = engine::Time::time();
    for (float at : c.throwsAt) {
      h.Advance(start + at - engine::Time::time());
      bin->TossTrash(kBread);
    }
    EXPECT_EQ(reports.got.size(), c.reports);
    EXPECT_EQ(Level()->throwFoods, std::vector<int>(c.throwsAt.size(), kBread));
    if (!reports.got.empty()) {
      const Message& m = reports.got.front();
      EXPECT_EQ(m.IntAt(0), 2);
      EXPECT_EQ(m.PositionAt(1), bin->gameObject()->position());
      EXPECT_EQ(m.BehaviourAt(2), bin);
    }
    EXPECT_EQ(bin->skeletonAnimation->calls().back(), "SetAnimation(0,on,false)");
  }
}

TEST_F(KitchenTest, ADoubleTapTossIsRecordedThroughTheBin) {
  Open(KitchenSetup().Condition(2));
  MessageLog reports(BraskoMessageType::OnConditionViolate);
  h.Advance(0.5);
  Put(1, kJamToast);
  ASSERT_TRUE(Tap("Plate1"));
  ASSERT_TRUE(Tap("Plate1"));
  EXPECT_EQ(Level()->throwFoods, std::vector<int>{kJamToast});
  EXPECT_EQ(reports.got.size(), 1u);
}

TEST(TrashBinAlone, WithoutALevelControllerItLogsAndGoesOn) {
  engine::testing::Harness h;
  auto* bin = engine::Object::Create("Bin")->AddComponent<TrashBinController>();
  h.Step();
  EXPECT_TRUE(engine::Log::Contains("no GameController in the scene"));
  bin->TossTrash(kBread);
  h.Step();
}

}  // namespace
}  // namespace kitchentest
