// The end panels of event levels and what they leave for the menu: a win kept
// in the event record at once with the stage's strip, the map open again on
// the return, the lose panel's replay, and the weekly reset's fresh map.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "EventFixture.h"
#include "app/SceneController.h"
#include "engine/Files.h"
#include "engine/Nrbf.h"
#include "level/EventLosePanel.h"
#include "level/EventWinPanelController.h"

namespace eventtest {
namespace {

class EventEndTest : public EventTest {
 public:
  // The event level being played, as the map's Play leaves it.
  void Playing(int chapter, int id) {
    events().currentChapter = chapter;
    levels().currentLevel = LevelDataController::GetEventLevelData(chapter, id);
  }
  template <class Panel>
  Panel* PanelFrom(const char* name) {
    Object* canvas = Object::Create("Canvas");
    canvas->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas->AddComponent<engine::CanvasScaler>()->referenceResolution = {1920, 1080};
    canvas->AddComponent<engine::GraphicRaycaster>();
    Object* o = Object::Instantiate(engine::Templates::Get(name), canvas);
    o->SetName(name);
    return o->GetComponent<Panel>();
  }
  std::optional<GameData> SavedEventRecord() {
    auto bytes = engine::ReadFile(world.h().dataDir() / "event_data.dat");
    if (!bytes) return std::nullopt;
    auto text = engine::DecodeNrbfString(*bytes);
    GameData record;
    if (!text || !engine::TryFromJsonText(*text, record)) return std::nullopt;
    return record;
  }
  // The strip as text: number, then "+" won, ">" the next (enlarged, framed), "." locked.
  template <class Panel>
  static std::string Strip(const Panel& p) {
    std::string out;
    for (size_t i = 0; i < 5; ++i) {
      out += (i ? " " : "") + p.levelsText[i]->text;
      const std::string& s = p.levelsIcon[i]->sprite;
      const bool tick = p.ticks[i]->gameObject()->activeSelf();
      const bool frame = p.focusFrames[i]->gameObject()->activeSelf();
      const float scale = p.levelsIcon[i]->gameObject()->parent()->localScale().x;
      if (s == "LevelPlayed" && tick && !frame && scale == 1) out += "+";
      else if (s == "LevelCurrent" && !tick && frame && scale == 0.75f) out += ">";
      else if (s == "LevelLocked" && !tick && !frame && scale == 1) out += ".";
      else out += "?";
    }
    return out;
  }
};

TEST_F(EventEndTest, WinningLevelSevenKeepsItInTheEventRecordAndShowsItsStage) {
  WinEvent(51, 6);
  hub().SetGold(100);
  hub().SaveData(true);
  Playing(51, 7);
  auto* panel = PanelFrom<EventWinPanelController>("EventWinPanel");
  const int stack0 = stack->StackLenght();
  panel->Init(120, 50);  // as the level's end calls it
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(stack->StackLenght(), stack0);
  EXPECT_EQ(Strip(*panel), "6+ 7+ 8> 9. 10.");
  std::optional<GameData> saved = SavedEventRecord();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->GetLevelState(51, 7), 1);
  EXPECT_EQ(saved->GetLevelState(51, 8), 0);
  EXPECT_EQ(world.SavedText().find("\"chapterId\":51"), std::string::npos);
  EXPECT_EQ(hub().GetLevelState(51, 7), 0);
  ASSERT_TRUE(levels().lastestPassedLevel());
  EXPECT_EQ(levels().lastestPassedLevel()->id, 7);
  EXPECT_EQ(levels().collectedGold(), 0);
  EXPECT_EQ(hub().Gold(), 100);

  EXPECT_FALSE(panel->continueBtn->gameObject()->activeSelf());
  world.h().Advance(0.7);
  ASSERT_TRUE(engine::testing::TapObject("Canvas/EventWinPanel/Frame/ContinueButton"));
  EXPECT_TRUE(SceneController::Instance()->isLoading());
  EXPECT_TRUE(engine::Log::Contains("Loading scene \"MainMenu\""));
}

TEST_F(EventEndTest, BackInTheMenuTheMapOpensAgainOnTheLevelJustWon) {
  WinEvent(51, 7);
  events().SetRestaurantRewarded(51, 0);
  hub().SetGold(100);
  Playing(51, 7);
  levels().HandPassedEventLevel(*levels().currentLevel);
  Open();
  Object* corner = Object::Instantiate(engine::Templates::Get("EventRestaurants"), menu->cameraCanvas.get());
  corner->SetName("EventRestaurants");
  world.h().Advance(0.2);
  EXPECT_FALSE(MapShown(51));
  world.h().Advance(0.1);
  EXPECT_TRUE(MapShown(51));
  EXPECT_FALSE(MapShown(52));
  EXPECT_TRUE(Map(51)->isScrollDirty);
  EXPECT_EQ(Map(51)->targetScrollValue, 241);
  // Once the map is built the win is no longer handed on; the menu paid nothing.
  EXPECT_FALSE(levels().lastestPassedLevel());
  world.h().Advance(3);
  EXPECT_EQ(Map(51)->currentLevelBtn->index, 8);
  EXPECT_EQ(Rows(), "1 2 3|4 5 6|7 8 9|10 chest");
  EXPECT_EQ(hub().Gold(), 100);
  EXPECT_EQ(hub().GetLevelState(51, 7), 0);
}

TEST_F(EventEndTest, TheLosePanelFillsTheStripAndReplaysOncePerOpening) {
  WinEvent(51, 2);
  Playing(51, 3);
  auto* panel = PanelFrom<EventLosePanel>("EventLosePanel");
  panel->Init(1, "10/30", true, false, 0);  // as the level's end calls it
  EXPECT_EQ(Strip(*panel), "1+ 2+ 3> 4. 5.");
  world.h().Advance(0.1);  // the frame shows

  // No energy: only the buy-energy popup, beside the panel.
  hub().SetEnergy(0);
  ASSERT_TRUE(engine::testing::TapObject("Canvas/EventLosePanel/Frame/ReplayButton"));
  auto popups = Object::FindObjectsOfType<EnergyPanelController>();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0]->gameObject()->parent(), panel->gameObject()->parent());
  EXPECT_EQ(hub().Energy(), 0);
  EXPECT_FALSE(SceneController::Instance()->isLoading());
  Object::Destroy(popups[0]->gameObject());
  world.h().Step();

  hub().SetEnergy(2);
  ASSERT_TRUE(engine::testing::TapObject("Canvas/EventLosePanel/Frame/ReplayButton"));
  ASSERT_TRUE(engine::testing::TapObject("Canvas/EventLosePanel/Frame/ReplayButton"));
  EXPECT_EQ(hub().Energy(), 1);
  EXPECT_TRUE(engine::Log::Contains("Loading scene \"Restaurant51\""));
}

TEST_F(EventEndTest, AfterTheWeeklyResetTheMapStartsAfresh) {
  WinEvent(51, 5);
  events().SetRestaurantRewarded(51, 0);
  const float stamp = static_cast<float>(DataController::NowStamp() - 8 * 86400.0);
  engine::Prefs::SetFloat(EventDataController::EVENT_TIME_STAMP, stamp);
  world.Restart();
  StartServices();
  StartStore();
  EXPECT_EQ(ChestProgress(51), -1);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(EventDataController::EVENT_TIME_STAMP, 0), stamp + 604800.0f);
  OpenMap(51);
  EXPECT_EQ(Rows(), "1 2 3|4 5 chest");
  EXPECT_EQ(Looks(), "CLLLL");
  EXPECT_EQ(Chest()->keyCountText->text, "0/5");
}

}  // namespace
}  // namespace eventtest
