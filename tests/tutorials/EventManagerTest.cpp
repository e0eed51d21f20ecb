// The tip registry: the reset of a new installation, completion restored from
// the record and from old tip files, the pending tips subscribed once per run.
#include <filesystem>
#include <fstream>

#include "TipFixture.h"

namespace {

using tiptest::Tip;
using tiptest::TipTest;

constexpr BraskoMessageType kStart = BraskoMessageType::OnGameStart;

class RegistryTest : public TipTest {
 public:
  RegistryTest() {
    WriteTip("Condition 1", Tip("ConditionTutorial", 301, kStart, "\"condition\":1", "TipConditionPanel", true));
    WriteTip("Time Limit 1", Tip("TimeLimitTutorial", 304, kStart, "\"limit\":1", "TipConditionPanel", true));
  }
  std::filesystem::path OldFile(const std::string& name) {
    return world.h().dataDir() / "GameEvent" / "Tutorials" / (name + ".gev");
  }
  void WriteOldFile(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(OldFile(name).parent_path());
    std::ofstream(OldFile(name), std::ios::binary) << text;
  }
};

TEST_F(RegistryTest, ANewInstallationStartsWithEveryTipPendingAndRemembersItsFirstRun) {
  ASSERT_TRUE(Registry({"Condition 1", "Time Limit 1"}));
  EXPECT_EQ(engine::Prefs::GetInt("FirstTimeInitGameEvent"), 1);
  StartRun();
  for (const char* name : {"Condition 1", "Time Limit 1"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(TipNamed(name)->isCompleted);
    EXPECT_TRUE(Subscribed(TipNamed(name)));
  }
  EXPECT_FALSE(Listed(301));
  EXPECT_FALSE(Listed(304));
}

TEST_F(RegistryTest, TheResetComesBeforeTheRunStartsEvenWhenTheRunStartsBeforeTheFirstFrame) {
  ASSERT_TRUE(Registry({"Condition 1"}, false));
  StartRun();
  EXPECT_FALSE(TipNamed("Condition 1")->isCompleted);
  EXPECT_TRUE(Subscribed(TipNamed("Condition 1")));
  world.h().Step();
  EXPECT_TRUE(Subscribed(TipNamed("Condition 1")));
  EXPECT_EQ(engine::Prefs::GetInt("FirstTimeInitGameEvent"), 1);
}

TEST_F(RegistryTest, AfterTheFirstRunATipAuthoredCompletedIsRecordedAndStaysOffTheBus) {
  engine::Prefs::SetInt("FirstTimeInitGameEvent", 1);
  ASSERT_TRUE(Registry({"Condition 1"}));
  StartRun();
  EXPECT_TRUE(TipNamed("Condition 1")->isCompleted);
  EXPECT_FALSE(Subscribed(TipNamed("Condition 1")));
  EXPECT_TRUE(Listed(301));
}

TEST_F(RegistryTest, AListedIdKeepsItsTipOffTheBusWithoutAFileAndQueuesNoSave) {
  ASSERT_TRUE(Registry({"Condition 1", "Time Limit 1"}));
  hub().GetTutorialData().push_back(304);
  world.h().Advance(0.5);  // the fresh record's own save
  std::filesystem::remove(world.dataFile());
  StartRun();
  world.h().Advance(1);
  EXPECT_TRUE(TipNamed("Time Limit 1")->isCompleted);
  EXPECT_FALSE(Subscribed(TipNamed("Time Limit 1")));
  EXPECT_TRUE(Subscribed(TipNamed("Condition 1")));
  EXPECT_TRUE(Listed(304));
  EXPECT_FALSE(std::filesystem::exists(world.dataFile()));
}

TEST_F(RegistryTest, AnOldFileUnderTheTipsNameCountsOnlyWhenItSaysCompleted) {
  struct Case {
    const char* text;
    bool completed;
    bool logged;
  } cases[] = {
      {R"({"id":305,"messageType":0,"isCompleted":true,"condition":1})", true, false},
      {R"({"id":305,"isCompleted":false})", false, false},
      {R"({"id":305,"condition":1})", false, false},
      {R"({"isCompleted":tru)", false, true},
      {R"({"isCompleted":"yes"})", false, true},
      {R"([true])", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    world.Restart();  // a new run of the game on the same folder
    engine::Log::ClearLines();
    engine::Object* services = engine::Object::Create("Services");
    services->AddComponent<UIController>();
    hub().LoadLocalData();
    hub().GetTutorialData().clear();
    WriteTip("Old Violation 1", Tip("ConditionViolateTutorial", 305, BraskoMessageType::OnConditionViolate,
                                    "\"condition\":1", "TipViolationPanel"));
    WriteOldFile("Old Violation 1", c.text);
    ASSERT_TRUE(Registry({"Old Violation 1"}));
    StartRun();
    GameEvent* tip = TipNamed("Old Violation 1");
    EXPECT_EQ(tip->isCompleted, c.completed);
    EXPECT_EQ(Subscribed(tip), !c.completed);
    EXPECT_EQ(Listed(305), c.completed);
    EXPECT_EQ(engine::Log::Contains("Old Violation 1.gev unreadable"), c.logged);
  }
}

TEST_F(RegistryTest, TheOldFileIsLookedForUnderTheDataFolderWithTheSpaceKept) {
  WriteOldFile("Condition_1", R"({"isCompleted":true})");
  WriteOldFile("Condition1", R"({"isCompleted":true})");
  ASSERT_TRUE(Registry({"Condition 1"}));
  StartRun();
  EXPECT_FALSE(TipNamed("Condition 1")->isCompleted);
  EXPECT_TRUE(Subscribed(TipNamed("Condition 1")));
  WriteOldFile("Condition 1", R"({"isCompleted":true})");
  EXPECT_TRUE(std::filesystem::equivalent(TipNamed("Condition 1")->OldFilePath(), OldFile("Condition 1")));
}

TEST_F(RegistryTest, ASecondStartInTheSameRunChangesNothing) {
  ASSERT_TRUE(Registry({"Condition 1", "Time Limit 1"}));
  StartRun();
  WriteOldFile("Condition 1", R"({"isCompleted":true})");
  hub().GetTutorialData().push_back(304);
  registry->InitiateGameEvent();
  StartRun();
  EXPECT_FALSE(TipNamed("Condition 1")->isCompleted);
  EXPECT_FALSE(TipNamed("Time Limit 1")->isCompleted);
  EXPECT_TRUE(Subscribed(TipNamed("Condition 1")));
  EXPECT_TRUE(Subscribed(TipNamed("Time Limit 1")));
}

TEST_F(RegistryTest, ACompletedTipSavesItsIdOnceAndNoTipFileIsWritten) {
  ASSERT_TRUE(Registry({"Condition 1"}));
  StartRun();
  world.h().Advance(0.5);
  std::filesystem::remove(world.dataFile());
  Send(kStart, {1, 1, 1, 1, 11});
  world.h().Advance(0.5);
  EXPECT_TRUE(Listed(301));
  ASSERT_TRUE(std::filesystem::exists(world.dataFile()));
  EXPECT_NE(world.SavedText().find("301"), std::string::npos);

  std::filesystem::remove(world.dataFile());
  TipNamed("Condition 1")->UnRegister();  // already listed: nothing to record
  world.h().Advance(0.5);
  EXPECT_FALSE(std::filesystem::exists(world.dataFile()));
  EXPECT_EQ(std::count(hub().GetTutorialData().begin(), hub().GetTutorialData().end(), 301), 1);
  EXPECT_FALSE(std::filesystem::exists(world.h().dataDir() / "GameEvent"));
}

TEST_F(RegistryTest, EachCopyOfTheRegistryStartsFromTheAuthoredTipsAndLeavesTheBusWithIt) {
  ASSERT_TRUE(Registry({"Condition 1"}));
  StartRun();
  GameEvent* first = TipNamed("Condition 1");
  EXPECT_TRUE(Subscribed(first));
  const engine::Object* prototype = engine::Templates::Get("TipRegistry");
  const auto* authored = prototype->GetComponent<EventManager>()->registerEvents.front().get();
  EXPECT_NE(authored, first);
  EXPECT_TRUE(authored->isCompleted);  // the template keeps its authored value
  engine::Object::Destroy(registry->gameObject());
  world.h().Step();
  EXPECT_TRUE(bus().subcribers[kStart].empty());
}

TEST_F(RegistryTest, CompareToOrdersByIdAndPutsATipBeforeNone) {
  ASSERT_TRUE(Registry({"Condition 1", "Time Limit 1"}));
  const GameEvent* a = TipNamed("Condition 1");
  const GameEvent* b = TipNamed("Time Limit 1");
  EXPECT_EQ(a->CompareTo(nullptr), 1);
  EXPECT_EQ(a->CompareTo(b), -1);
  EXPECT_EQ(b->CompareTo(a), 1);
  EXPECT_EQ(a->CompareTo(a), 0);
}

TEST_F(RegistryTest, AMissingOrMalformedTipAssetIsAnErrorNamingIt) {
  WriteTip("Broken", R"({"kind":"NoSuchTutorial","id":1})");
  EXPECT_EQ(GameEvent::LoadAsset("Broken"), nullptr);
  EXPECT_TRUE(engine::Log::Contains("Tips/Broken: unknown kind \"NoSuchTutorial\""));
  EXPECT_EQ(GameEvent::LoadAsset("Absent"), nullptr);
  EXPECT_TRUE(engine::Log::Contains("Tip asset Tips/Absent missing"));
}

}  // namespace
