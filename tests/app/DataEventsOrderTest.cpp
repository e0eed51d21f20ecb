// The data hub announces, the layers above act: a run's start and a save keep
// the order of their effects although the hub no longer calls up.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/PushNotification.h"
#include "app/TitleFixture.h"
#include "data/DataEvents.h"
#include "data/DatabaseClient.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Nrbf.h"
#include "data/LevelDataController.h"
#include "shop/IAPSilentProcesser.h"
#include "tutorials/EventManager.h"

namespace {

using titletest::TitleWorld;

// An object of the run that listens after the services did.
engine::Object* Probe() {
  // Listeners are tied to this object. It has to outlive the title scene, or the later
  // announcements would find no one listening.
  engine::Object* probe = engine::Object::Create("Probe");
  engine::Object::DontDestroyOnLoad(probe);
  return probe;
}

TEST(DataEventsOrder, ANewRunReadsTheClassesStartsTheQueuesThenAsksForItsSceneThenSchedulesReminders) {
  TitleWorld world;
  auto* events = engine::Object::FindObjectOfType<EventManager>(true);
  auto* iap = engine::Object::FindObjectOfType<IAPSilentProcesser>(true);
  auto* push = engine::Object::FindObjectOfType<PushNotification>(true);
  ASSERT_TRUE(events && iap && push);

  std::vector<std::string> seen;
  engine::Object* probe = Probe();
  // Each listener checks the state at the moment of its announcement. Checking after the run would
  // show only the final values and say nothing about the order.
  DataEvents::PlayerClassesLoaded().AddListener(probe, [&] {
    seen.push_back("classes");
    EXPECT_FALSE(events->hasInit);
    EXPECT_FALSE(iap->canProcessIAP);
  });
  DataEvents::RunStarted().AddListener(probe, [&] {
    seen.push_back("run");
    EXPECT_TRUE(events->hasInit) << "the tips' registry listened first";
    EXPECT_TRUE(iap->canProcessIAP) << "the purchase queue may go on";
    // The start of the run is announced while no scene has been asked for yet, so the services are
    // ready before the game moves on.
    EXPECT_EQ(world.RequestedScene(), "");
  });
  DataEvents::SceneRequested().AddListener(probe, [&](const std::string& scene, bool save) {
    seen.push_back("scene " + scene + (save ? " saved" : ""));
    EXPECT_EQ(world.RequestedScene(), scene) << "the scene controller answered";
    const auto& current = LevelDataController::Instance()->currentLevel;
    ASSERT_TRUE(current);
    // Chapter and level are folded into one number: 1 * 100 + 1 = 101.
    EXPECT_EQ(current->chapter * 100 + current->id, 101) << "level 1-1 was made current before";
    // The count of cancelled notifications serves as the mark of scheduling: 0 here, and 1 once
    // the reminders are due.
    EXPECT_EQ(world.notifications->cancelCount(), 0);
  });
  DataEvents::NotificationsDue().AddListener(probe, [&] {
    seen.push_back("reminders");
    EXPECT_EQ(world.notifications->cancelCount(), 1) << "scheduled by the reminders' controller";
  });

  ASSERT_TRUE(engine::testing::TapObject("Canvas/PlayButton"));
  ASSERT_TRUE(world.StepUntil([&] { return seen.size() >= 4; }));
  // Comparing the whole list also catches an announcement that came twice or out of turn.
  EXPECT_EQ(seen, (std::vector<std::string>{"classes", "run", "scene Restaurant1_1 saved", "reminders"}));
}

TEST(DataEventsOrder, ASaveWritesTheFileBeforeItIsPosted) {
  TitleWorld world;
  world.hub().LoadLocalData();
  // That save must be over before the listener is added, or its announcement would be the first
  // entry in the list.
  world.Advance(0.2);  // a new player's first record is saved on its own
  std::vector<bool> saves;
  DataEvents::RecordSaved().AddListener(Probe(), [&](bool posted) {
    saves.push_back(posted);
    EXPECT_TRUE(std::filesystem::exists(world.h.dataDir() / "data.dat")) << "written before the announcement";
  });

  world.hub().SaveData(true);
  world.Advance(0.05);
  EXPECT_TRUE(saves.empty()) << "a save waits 0.1 s of real time";
  world.Advance(0.2);
  // By now 0.25 s have passed since the request. The true only repeats what SaveData was asked
  // for: this player is a guest, and the post count below stays 0.
  EXPECT_EQ(saves, std::vector<bool>{true});

  world.hub().SaveData(false);
  world.Advance(0.2);
  EXPECT_EQ(saves, (std::vector<bool>{true, false}));
  EXPECT_EQ(world.cloud().postCount(), 0) << "a guest's saves stay on the device";

  // Signed in with cloud save: the post carries the stamp the file was written with.
  engine::Prefs::SetInt("LOGIN_TYPE", 1);
  // The id also names the database node that is read back at the end of the test.
  world.hub().GetGameData().userID = "user-1";
  world.hub().SaveData(true);
  world.Advance(0.2);
  EXPECT_EQ(world.cloud().postCount(), 1);
  GameData saved;
  auto bytes = engine::ReadFile(world.h.dataDir() / "data.dat");
  ASSERT_TRUE(bytes);
  // The file is a serialized string that holds the record as JSON, so it is decoded in two steps.
  // The database node is plain JSON.
  auto json = engine::DecodeNrbfString(*bytes);
  ASSERT_TRUE(json && engine::TryFromJsonText(*json, saved));
  DatabaseClient posted;
  std::ifstream in(world.database->NodeFile("user-1"));
  ASSERT_TRUE(engine::TryFromJsonText(std::string(std::istreambuf_iterator<char>(in), {}), posted));
  // Both stamps could be 0 if neither was filled in, and the comparison below would then pass
  // without proving anything.
  EXPECT_NE(saved.SaveTime, 0);
  EXPECT_EQ(posted.DateTime, saved.SaveTime);
}

}  // namespace
