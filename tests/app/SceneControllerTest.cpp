/*
 * Drives a change of scene through the loading screen frame by frame and checks what the player
 * sees, what is saved and what is reported. The fixture puts the real loading scene beside two
 * one-object scenes, starts in "Kitchen" and places the hub, the API controller and the scene
 * control on one object. A test asks for a change, RunChange steps frames and records the bar and
 * the fade, and the assertions then look at the loaded scenes, the log, the scripted server's
 * requests and the save file. The splash test stands apart, on a harness of its own.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/LoadingSceneController.h"
#include "app/SceneController.h"
#include "data/DataController.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "platform/Http.h"
#include "platform/Services.h"
#include "services/APIController.h"
#include "services/DeviceInfoTracking.h"
#include "support/Harness.h"
#include "engine/SourceAssets.h"

namespace {

// What the player sees of the loading screen.
float BarOf(const LoadingSceneController& loading) { return loading.loadingForground->fillAmount; }
float AlphaOf(const LoadingSceneController& loading) { return loading._anim->color.a; }
engine::Vec2 BarSizeOf(const LoadingSceneController& loading) {
  return loading.loadingForground->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta;
}

// The shipped loading screen over two scenes of the test's own, with the
// run-long hub, reporter and scene control, and a scripted tracking server.
class SceneChange : public ::testing::Test {
 protected:
  // The scene files are written before the first LoadScene needs them, and the scripted HTTP
  // client is set before APIController is created.
  SceneChange() {
    const std::filesystem::path assets = h.dataDir() / "assets";
    std::filesystem::create_directories(assets / "Scenes");
    std::filesystem::copy_file(std::filesystem::path(TOLVENARI_SOURCE_ASSETS) / "Scenes" / "Loading.json",
                               assets / "Scenes" / "Loading.json");
    std::ofstream(assets / "Scenes" / "Kitchen.json") << R"({"objects": [{"name": "Stove"}]})";
    std::ofstream(assets / "Scenes" / "Menu.json") << R"({"objects": [{"name": "Globe"}]})";
    engine::Assets::SetRoot(assets);

    platform::Services::Reset();
    platform::Services::SetHttp(http);
    engine::Engine::AddPreUpdateHook(platform::Services::Update);

    // A constructor cannot use ASSERT_TRUE, which returns from the function, so a failed load is
    // recorded and the set-up goes on.
    EXPECT_TRUE(h.LoadScene("Kitchen"));
    engine::Settings::Set("tracking_url", "http://tracking.test");
    engine::Object* singletons = engine::Object::Create("Singletons");
    hub = singletons->AddComponent<DataController>();
    singletons->AddComponent<APIController>();
    scenes = singletons->AddComponent<SceneController>();
    h.Step();
  }
  ~SceneChange() override { platform::Services::Reset(); }

  struct Seen {
    double at;  // real time
    float value;
    engine::Vec2 size;
  };
  struct Trace {
    std::vector<Seen> bar;     // each new value
    std::vector<float> alpha;  // each new value below 1
  };

  // Steps frames until the change has ended and "Loading" is gone.
  Trace RunChange() {
    Trace trace;
    // At most 600 frames, ten seconds at 1/60 s each, so a change that never ends fails the
    // assertions instead of hanging the run.
    for (int frame = 0; frame < 600; ++frame) {
      h.Step();
      if (auto* loading = engine::Object::FindObjectOfType<LoadingSceneController>()) {
        // Only a value that differs from the last one is kept, so a bar resting at 0.5 for many
        // frames is one entry, timed at the first frame that showed it.
        if (trace.bar.empty() || trace.bar.back().value != BarOf(*loading))
          trace.bar.push_back({engine::Time::realtimeSinceStartup(), BarOf(*loading), BarSizeOf(*loading)});
        // Full opacity is left out, so the list stays empty until the fade begins.
        if (AlphaOf(*loading) < 1 && (trace.alpha.empty() || trace.alpha.back() != AlphaOf(*loading)))
          trace.alpha.push_back(AlphaOf(*loading));
      }
      // Both must hold, since the loading scene has to be gone as well as the change finished. The
      // test comes after the step, so at least one frame always runs.
      if (!scenes->isLoading() && !engine::SceneManager::GetSceneByName("Loading")) break;
    }
    return trace;
  }

  // Picks the reports out of all requests by their URL and keeps their order. The list grows over
  // the whole test, so a test of several changes compares counts.
  std::vector<std::string> ScreenReports() const {
    std::vector<std::string> bodies;
    for (const auto& request : http->requests())
      if (request.url.find("/api/user/trackscreen") != std::string::npos) bodies.push_back(request.body);
    return bodies;
  }

  static bool Loaded(const std::string& scene) { return engine::SceneManager::GetSceneByName(scene) != nullptr; }

  // Declared first, so the harness exists before the other members and is destroyed after them.
  engine::testing::Harness h;
  std::shared_ptr<platform::ScriptedHttpClient> http = std::make_shared<platform::ScriptedHttpClient>();
  DataController* hub = nullptr;
  SceneController* scenes = nullptr;
};

TEST_F(SceneChange, WhileFrozenTheBarFillsInStepsThenFadesAndTheScreenIsReportedOnce) {
  // With a time scale of 0 game time stands still, so the bar and the fade can only move on real
  // time.
  engine::Time::SetTimeScale(0);
  const double gameTime = engine::Time::time();
  scenes->LoadScene("Menu", false);
  const Trace trace = RunChange();

  std::vector<float> values;
  for (const Seen& seen : trace.bar) values.push_back(seen.value);
  // Asserted, not just expected, because the loop below uses these positions to index expected[],
  // which has six entries.
  ASSERT_EQ(values.size(), 6u) << ::testing::PrintToString(values);
  const float expected[] = {0.0f, 0.5f, 0.82f, 0.88f, 0.94f, 1.0f};
  for (size_t i = 0; i < values.size(); ++i) {
    EXPECT_FLOAT_EQ(values[i], expected[i]) << "step " << i;
    // The width follows the fill, so at 0.5 it is 693 of 1386, while the height stays the same.
    EXPECT_FLOAT_EQ(trace.bar[i].size.x, expected[i] * 1386) << "step " << i;
    EXPECT_FLOAT_EQ(trace.bar[i].size.y, 43.8f) << "step " << i;
  }
  // The fixed last stretch: one step every 0.06 s of real time (four frames of 1/60 s).
  for (size_t i = 4; i < trace.bar.size(); ++i)
    EXPECT_NEAR(trace.bar[i].at - trace.bar[i - 1].at, 4.0 / 60.0, 1e-6) << "step " << i;

  // The fade starts once the bar is full and is cut off after 0.25 s of its 0.35 s.
  ASSERT_GE(trace.alpha.size(), 10u);
  for (size_t i = 1; i < trace.alpha.size(); ++i) EXPECT_LT(trace.alpha[i], trace.alpha[i - 1]);
  EXPECT_GT(trace.alpha.back(), 0.0f);

  EXPECT_TRUE(Loaded("Menu"));
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Menu");
  EXPECT_FALSE(Loaded("Kitchen"));
  EXPECT_FALSE(Loaded("Loading"));
  EXPECT_NE(engine::Object::FindByPath("Globe"), nullptr);
  EXPECT_EQ(engine::Time::time(), gameTime) << "the game stayed frozen throughout";

  const auto reports = ScreenReports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find(R"("screenName":"Menu")"), std::string::npos) << reports[0];
  EXPECT_EQ(hub->PendingSaveCount(), 0u);
  EXPECT_FALSE(std::filesystem::exists(h.dataDir() / "data.dat"));
}

TEST_F(SceneChange, ALargeTargetMovesTheBarInStepsWhileItLoads) {
  // A hundred and twenty objects take the engine several frames to build.
  std::string text = R"({"objects": [)";
  // Ten rows of one parent and eleven cells make 10 * 12 = 120 objects. Each comma goes before an
  // entry and is skipped for the first, which keeps the JSON valid.
  for (int row = 0; row < 10; ++row) {
    text += std::string(row ? "," : "") + R"({"name": "Row)" + std::to_string(row) + R"(", "children": [)";
    for (int cell = 0; cell < 11; ++cell) text += std::string(cell ? "," : "") + R"({"name": "Cell"})";
    text += "]}";
  }
  std::ofstream(h.dataDir() / "assets" / "Scenes" / "Hall.json") << text + "]}";

  scenes->LoadScene("Hall", false);
  const Trace trace = RunChange();
  std::vector<float> values;
  for (const Seen& seen : trace.bar) values.push_back(seen.value);
  SCOPED_TRACE(::testing::PrintToString(values));
  std::vector<float> loading;  // what the bar shows while the target loads
  for (float v : values)
    if (v > 0.5f && v < 0.82f) loading.push_back(v);
  EXPECT_GE(loading.size(), 2u);
  for (size_t i = 1; i < values.size(); ++i) EXPECT_GT(values[i], values[i - 1]) << "step " << i;
  // Without four values the unsigned index size() - 4 below would wrap around.
  ASSERT_GE(values.size(), 4u);
  const float last[] = {0.82f, 0.88f, 0.94f, 1.0f};
  for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(values[values.size() - 4 + i], last[i]);
  EXPECT_NE(engine::Object::FindByPath("Row9"), nullptr);
}

TEST_F(SceneChange, SavesFirstOnlyWhenAsked) {
  // The last round without a save shows that the request of the round before does not stick. The
  // target is whichever scene is not loaded, so each round is a real change.
  for (bool save : {false, true, false}) {
    SCOPED_TRACE(save ? "with a save" : "without a save");
    const size_t reportsBefore = ScreenReports().size();
    // Clears the file of an earlier round, so that its presence below speaks for this round alone.
    std::filesystem::remove(h.dataDir() / "data.dat");
    scenes->LoadScene(Loaded("Menu") ? "Kitchen" : "Menu", save);
    EXPECT_EQ(hub->PendingSaveCount(), save ? 1u : 0u) << "the save is asked for before the first frame";
    RunChange();
    EXPECT_EQ(std::filesystem::exists(h.dataDir() / "data.dat"), save);
    EXPECT_EQ(ScreenReports().size(), reportsBefore + 1);
  }
}

TEST_F(SceneChange, AChangeAskedWhileOneRunsAndAnUnknownSceneAreRefused) {
  scenes->LoadScene("Nowhere", true);
  EXPECT_TRUE(engine::Log::Contains("there is no scene \"Nowhere\""));
  EXPECT_FALSE(scenes->isLoading());
  EXPECT_EQ(hub->PendingSaveCount(), 1u) << "a refused change still saves the record";
  // Thirty more frames show that the refused change does not start late.
  h.Step(30);
  EXPECT_TRUE(Loaded("Kitchen"));
  EXPECT_FALSE(Loaded("Loading"));

  scenes->LoadScene("Menu", false);
  h.Step(3);
  scenes->LoadScene("Kitchen", true);
  EXPECT_TRUE(engine::Log::Contains("the change to \"Kitchen\" is ignored"));
  EXPECT_EQ(hub->PendingSaveCount(), 1u) << "an ignored change still saves the record";
  RunChange();
  h.Step(30);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Menu");
  EXPECT_FALSE(Loaded("Kitchen"));
  EXPECT_EQ(ScreenReports().size(), 1u);
}

TEST_F(SceneChange, ADeviceNameThatIsNotUtf8NeitherStopsTheChangeNorTheNextOne) {
  // The byte 0xFF never occurs in UTF-8. The escape ends before the "t", which is no hex digit.
  engine::Settings::Set("device_model", "Desk\xfftop");
  scenes->LoadScene("Menu", false);
  RunChange();
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Menu");
  EXPECT_FALSE(scenes->isLoading());
  EXPECT_FALSE(Loaded("Loading"));
  ASSERT_EQ(ScreenReports().size(), 1u);
  // EF BF BD is the UTF-8 form of U+FFFD, the replacement character, standing where the bad byte
  // was.
  EXPECT_NE(ScreenReports()[0].find("Desk\xEF\xBF\xBDtop"), std::string::npos) << ScreenReports()[0];

  scenes->LoadScene("Kitchen", false);
  RunChange();
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Kitchen");
  EXPECT_FALSE(engine::Log::Contains("is still loading"));
}

TEST_F(SceneChange, AStepThatThrowsEndsTheChangeAndTheNextOneRuns) {
  DeviceInfoTracking::cloudClientId = []() -> std::string { throw std::runtime_error("the account service is gone"); };
  scenes->LoadScene("Menu", false);
  RunChange();
  // The hook is static and would outlive this test, so it is cleared before the second change,
  // which has to succeed.
  DeviceInfoTracking::cloudClientId = nullptr;
  EXPECT_TRUE(engine::Log::Contains("the account service is gone"));
  EXPECT_FALSE(scenes->isLoading());
  EXPECT_FALSE(Loaded("Loading"));
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Menu");

  scenes->LoadScene("Kitchen", false);
  RunChange();
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Kitchen");
  EXPECT_FALSE(engine::Log::Contains("is still loading"));
  // One report for two changes: the one whose step threw sent none.
  EXPECT_EQ(ScreenReports().size(), 1u);
}

TEST_F(SceneChange, OfflineTheSceneChangesWithoutAReport) {
  engine::Settings::Set("internet_reachable", false);
  scenes->LoadScene("Menu", false);
  RunChange();
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Menu");
  EXPECT_TRUE(http->requests().empty());
}

TEST_F(SceneChange, ALaterSceneControllerRemovesItselfAndTheFirstKeepsServing) {
  engine::Object* copy = engine::Object::Create("LateCopy");
  copy->AddComponent<SceneController>();
  // The later controller takes its whole object with it, so the copy pointer must not be used
  // after these frames.
  h.Step(2);
  EXPECT_EQ(engine::Object::FindByPath("LateCopy"), nullptr);
  EXPECT_EQ(SceneController::Instance(), scenes);
  scenes->LoadScene("Menu", false);
  RunChange();
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Menu");
}

TEST(Splash, LoadsLoginAfterFourSecondsWithoutTheLoadingScreen) {
  engine::testing::Harness h;
  ASSERT_NE(engine::Object::Instantiate(engine::Templates::Get("GameServices")), nullptr);
  ASSERT_TRUE(h.LoadScene("Splash"));
  h.Step();  // the first frame shows it
  // Stops one frame short of four seconds, so that the single step after the check is the one that
  // brings "Login".
  h.Advance(4.0 - 1.0 / 60.0);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Splash");
  h.Step();
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Login");
  EXPECT_EQ(engine::SceneManager::GetSceneByName("Splash"), nullptr);
  EXPECT_FALSE(engine::Log::Contains("Scene loaded: Loading"));
  // The run-long services outlive the first screen.
  EXPECT_NE(SceneController::Instance(), nullptr);
  EXPECT_NE(APIController::Instance(), nullptr);
}

}  // namespace
