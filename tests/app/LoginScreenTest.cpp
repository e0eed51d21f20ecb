/*
 * Plays the title screen and its panels in a TitleWorld, from the consent popup and the language
 * code to Play, sign-in without internet, rewards and notices. Time moves only when a test
 * advances or steps the world, so a wait is checked by looking once before it ends and once after.
 * Restart stands for the next start of the game with its stored data kept. What happened is read
 * from the preferences, the object tree, the log and the panel stack, which must be empty again
 * once a panel has closed.
 */
#include "platform/Services.h"
#include <gtest/gtest.h>

#include "app/GDPRPopup.h"
#include "app/LoginController.h"
#include "app/LoginPanelController.h"
#include "app/UpdateVersionPanel.h"
#include "engine/Application.h"
#include "platform/AppleSignIn.h"
#include "platform/Mediation.h"
#include "services/AdsController.h"
#include "engine/Settings.h"
#include "platform/Localization.h"
#include "ui/UIController.h"
#include "app/TitleFixture.h"

namespace {

using titletest::TitleWorld;

// Searches anew at each call and gives null when no popup is there, so call it again after time
// has passed and do not keep the pointer.
GDPRPopup* ConsentPopup() { return engine::Object::FindObjectOfType<GDPRPopup>(); }

struct ConsentCase {
  const char* zone;
  // Offset from UTC in minutes, negative to the west.
  int offsetMinutes;
  bool popup;
};

class ConsentByTimeZone : public ::testing::TestWithParam<ConsentCase> {};

TEST_P(ConsentByTimeZone, ShowsThePopupAfterItsWaitOrStoresConsent) {
  const ConsentCase& c = GetParam();
  // The offset goes in with the constructor because the title screen is already running when the
  // world is ready.
  TitleWorld world(c.offsetMinutes);
  world.Advance(0.1);
  EXPECT_EQ(ConsentPopup(), nullptr) << "the popup waits 0.2 s";
  EXPECT_FALSE(engine::Prefs::HasKey("gdpr"));
  world.Advance(0.2);
  // 0.3 s have passed in all, which is beyond the wait. In zones without the popup, consent is
  // stored after the same wait and not at once.
  EXPECT_EQ(ConsentPopup() != nullptr, c.popup);
  if (c.popup) {
    // An open popup stores nothing until it is answered, so a player who quits here has given no
    // answer.
    EXPECT_FALSE(engine::Prefs::HasKey("gdpr"));
  } else {
    EXPECT_EQ(engine::Prefs::GetInt("gdpr", -1), 1);
    EXPECT_TRUE(platform::Services::Mediation().consent());
  }
}

// The rows 180 and 210 enclose the eastern limit. The half hour matters: 210 minutes cut down to
// whole hours would be 3 and would wrongly show the popup.
INSTANTIATE_TEST_SUITE_P(Zones, ConsentByTimeZone,
                         ::testing::Values(ConsentCase{"UTC", 0, true}, ConsentCase{"UTC+2", 120, true},
                                           ConsentCase{"UTC+3", 180, true}, ConsentCase{"UTC+3:30", 210, false},
                                           ConsentCase{"UTC+7", 420, false}, ConsentCase{"UTC-5", -300, false}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so
                           // "UTC+3:30" becomes "UTCE3_30" and "UTC-5" becomes "UTCW5". Plus and
                           // minus get different letters, so equal offsets east and west would not
                           // share a name.
                           std::string name = info.param.zone;
                           for (char& ch : name)
                             if (ch == '+') ch = 'E';
                             else if (ch == '-') ch = 'W';
                             else if (ch == ':') ch = '_';
                           return name;
                         });

TEST(ConsentPopup, ARefusalIsKeptPassedToTheAdsAsRefusedAndNotAskedAgain) {
  TitleWorld world(120);
  world.Advance(0.3);
  ASSERT_NE(ConsentPopup(), nullptr);
  ASSERT_TRUE(engine::testing::TapObject(ConsentPopup()->gameObject()->Find("Window/Deny")));
  // A stored 0 is an answer and differs from a missing key, which is why the default here is -1.
  EXPECT_EQ(engine::Prefs::GetInt("gdpr", -1), 0);
  EXPECT_FALSE(platform::Services::Mediation().consent());
  world.Advance(0.6);
  EXPECT_EQ(ConsentPopup(), nullptr) << "the popup goes 0.5 s after the answer";

  world.Restart();
  // This zone would show the popup after 0.2 s, so its absence after 0.5 s comes from the stored
  // answer.
  world.Advance(0.5);
  EXPECT_EQ(ConsentPopup(), nullptr);
  EXPECT_EQ(engine::Prefs::GetInt("gdpr", -1), 0) << "a refusal stays a refusal";
  EXPECT_FALSE(platform::Services::Mediation().consent());
}

TEST(ConsentPopup, AgreeingStoresConsent) {
  TitleWorld world(60);
  world.Advance(0.3);
  ASSERT_NE(ConsentPopup(), nullptr);
  ASSERT_TRUE(engine::testing::TapObject(ConsentPopup()->gameObject()->Find("Window/Agree")));
  EXPECT_EQ(engine::Prefs::GetInt("gdpr", -1), 1);
  EXPECT_TRUE(platform::Services::Mediation().consent());
}

TEST(TitleScreenLanguage, StoresTheCodeOfAKnownLanguageOnlyAndTriesAgainNextStart) {
  Localization::SetCurrentLanguage("Klingon");
  {
    // The inner block ends this world before the fresh one starts. The code is written once, so a
    // JP left over would hide what a first start stores.
    TitleWorld world;
    // An unknown language leaves the key missing and does not store a fallback. That is what lets
    // the restart with Japanese write JP.
    EXPECT_FALSE(engine::Prefs::HasKey("language_code"));
    Localization::SetCurrentLanguage("Japanese");
    world.Restart();
    EXPECT_EQ(engine::Prefs::GetString("language_code"), "JP");
    Localization::SetCurrentLanguage("French");
    world.Restart();
    EXPECT_EQ(engine::Prefs::GetString("language_code"), "JP") << "written once";
  }
  Localization::Reset();
  TitleWorld fresh;
  EXPECT_EQ(engine::Prefs::GetString("language_code"), "EN") << "the game starts in one of its own languages";
}

TEST(TitleScreenPlay, ANewPlayerGoesToTheTutorialAndTheNextStartToTheMenu) {
  TitleWorld world;
  ASSERT_TRUE(engine::testing::TapObject("Canvas/PlayButton"));
  world.Advance(0.3);
  EXPECT_EQ(world.RequestedScene(), "") << "Play waits 0.5 s";
  // Waits for the loaded scene and not just the request, so the record file checked next belongs
  // to a start that went through.
  ASSERT_TRUE(world.StepUntil([] { return engine::SceneManager::GetSceneByName("Restaurant1_1") != nullptr; }));
  EXPECT_TRUE(std::filesystem::exists(world.h.dataDir() / "data.dat"));
  EXPECT_EQ(world.notifications->cancelCount(), 1) << "the run's notifications were scheduled";

  world.Restart();
  ASSERT_TRUE(engine::testing::TapObject("Canvas/PlayButton"));
  // The record saved by the first start makes the difference: the same tap now leads to the menu
  // and not to the first level.
  ASSERT_TRUE(world.StepUntil([] { return engine::SceneManager::GetSceneByName("MainMenu") != nullptr; }));
}

TEST(TitleScreenPlay, RepeatedTapsStartTheGameOnceEvenWhileTheSceneLoads) {
  TitleWorld world;
  ASSERT_TRUE(engine::testing::TapObject("Canvas/PlayButton"));
  // Falls within the 0.5 s that Play waits, when no scene has been requested yet. The tap after
  // the advance covers the other case, with the load under way.
  ASSERT_TRUE(engine::testing::TapObject("Canvas/PlayButton"));
  world.Advance(0.6);
  ASSERT_EQ(world.RequestedScene(), "Restaurant1_1");
  // The load is under way and the title screen still shows: another tap must not start it again.
  if (engine::Object::FindByPath("Canvas/PlayButton")) engine::testing::TapObject("Canvas/PlayButton");
  world.Advance(1.0);
  EXPECT_EQ(world.LogCount("Loading scene \"Restaurant1_1\""), 1);
  // A second start could slip by without a second load, so the record is checked for a doubled
  // tutorial entry as well.
  EXPECT_EQ(world.hub().GetGameData().completedTutorials.size(), 1u);
}

TEST(TitleScreenPlay, AnUnsupportedAppleSignInAndPlayStartTheGameOnce) {
  TitleWorld world;  // fixture default: a scripted facility; this test wants the platform's own
  world.appleSupported = false;
  // The title screen decides about the button when it starts, so the changed support shows only
  // after a restart.
  world.Restart();
  auto* login = engine::Object::FindObjectOfType<LoginController>();
  ASSERT_TRUE(login && login->appleSignInButton);
  EXPECT_FALSE(login->appleSignInButton->activeSelf()) << "hidden where unsupported";
  // Called directly because the button is hidden. Both this and the tap on Play can start the
  // game, and the log must show one load between them.
  world.cloud().LoginWithAppleID();
  ASSERT_TRUE(engine::testing::TapObject("Canvas/PlayButton"));
  world.Advance(1.5);
  EXPECT_EQ(world.LogCount("Loading scene \"Restaurant1_1\""), 1);
  EXPECT_EQ(world.cloud().activeLoadingPanel, nullptr);
}

TEST(TitleScreenSignIn, WithoutInternetTheButtonsOpenTheNoInternetPopupWhichClosesInPairs) {
  TitleWorld world;
  engine::Settings::Set("internet_reachable", false);
  ASSERT_TRUE(engine::testing::TapObject("Canvas/LoginButton"));
  engine::Object* popup = engine::Object::FindByPath("Canvas/Overlay/NoInternetPanel");
  ASSERT_NE(popup, nullptr);
  UIController* stack = UIController::Instance();
  EXPECT_EQ(stack->StackLenght(), 1);
  ASSERT_TRUE(engine::testing::TapObject(popup->Find("Window/Close")));
  // The stack is left at the tap itself, while the popup's object is looked for only after the 0.3
  // s that follow.
  EXPECT_EQ(stack->StackLenght(), 0) << "the popup leaves the stack it entered";
  world.Advance(0.3);
  EXPECT_EQ(engine::Object::FindByPath("Canvas/Overlay/NoInternetPanel"), nullptr);
  EXPECT_TRUE(world.apple->requests().empty());
}

}  // namespace

namespace {

TEST(LoginReward, IsGrantedOncePerRecordWhateverTheTapsAndPanels) {
  TitleWorld world;
  world.hub().LoadLocalData();
  const int rubies = world.hub().Ruby();
  auto claimOnNewPanel = [&](int taps) {
    engine::Object* panel = engine::Object::Instantiate(engine::Templates::Get("LoginRewardPanel"));
    world.h.Step();
    // The button is looked up again before each tap, since the first claim may already have taken
    // it away.
    for (int i = 0; i < taps; ++i)
      if (engine::Object* claim = panel->Find("Window/Claim")) engine::testing::TapObject(claim);
    world.Advance(0.3);
  };
  claimOnNewPanel(2);
  // Two taps on one panel pay 50 rubies once.
  EXPECT_EQ(world.hub().Ruby(), rubies + 50);
  EXPECT_EQ(world.hub().UnlimitedEnergyDuration(), 30 * 60);
  EXPECT_TRUE(world.hub().GetGameData().hasClaimLoginReward);
  EXPECT_EQ(engine::Object::FindObjectOfType<LoginPanelController>(), nullptr) << "the panel closed";
  EXPECT_EQ(UIController::Instance()->StackLenght(), 0) << "it left the stack it entered";

  claimOnNewPanel(1);
  EXPECT_EQ(world.hub().Ruby(), rubies + 50) << "a second panel pays nothing more";
  // Still 30 * 60 = 1800 and not 3600. The flag in the record bars the second claim, so a new
  // panel object does not open it again.
  EXPECT_EQ(world.hub().UnlimitedEnergyDuration(), 30 * 60);
}

TEST(RemoveAdsSuccess, TheShopsOverlayShowsAndCloses) {
  TitleWorld world;
  world.cloud().SpawnRemoveAdsSuccessOverlay();
  world.h.Step();
  engine::Object* panel = engine::Object::FindByPath("RemoveAdsSuccess");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(engine::testing::TapObject(panel->Find("Popup/Window/Close")));
  world.Advance(0.5);
  EXPECT_EQ(engine::Object::FindByPath("RemoveAdsSuccess"), nullptr);
}

}  // namespace

namespace {

TEST(UpdatePopup, AnObligatoryUpdateCannotBeClosedAndTheStoreButtonLeavesItOpen) {
  TitleWorld world;
  engine::Settings::Set("store_url", "https://store.example/tolvenari");
  // Each round has to close its panel fully, or the next one would find two entries on the stack
  // where it expects one.
  for (bool obligatory : {true, false}) {
    engine::Object* shown = engine::Object::Instantiate(engine::Templates::Get("UpdateVersionPanel"));
    auto* panel = shown->GetComponent<UpdateVersionPanel>();
    // Comes before the first step, so the panel already knows whether it may be closed when its
    // first frame runs.
    panel->Init(obligatory);
    world.h.Step();
    EXPECT_EQ(engine::Object::FindByPath("UpdateVersionPanel/Window/Close") != nullptr, !obligatory);
    EXPECT_EQ(UIController::Instance()->StackLenght(), 1);
    ASSERT_TRUE(engine::testing::TapObject("UpdateVersionPanel/Window/Update"));
    EXPECT_EQ(engine::Application::openedUrls().back(), "https://store.example/tolvenari");
    world.Advance(0.5);
    EXPECT_NE(engine::Object::FindByPath("UpdateVersionPanel"), nullptr) << "still open";
    // Closes the panel from code, because the obligatory one has no Close button to tap.
    panel->OnHide();
    world.Advance(0.5);
    EXPECT_EQ(engine::Object::FindByPath("UpdateVersionPanel"), nullptr);
    EXPECT_EQ(UIController::Instance()->StackLenght(), 0);
  }
}

}  // namespace

namespace {

// Returns a marker text when the notice line or its text component is missing, so a broken screen
// is not taken for an empty notice.
std::string NoticeText() {
  engine::Object* notice = engine::Object::FindByPath("Canvas/Notice");
  if (!notice) return "<no notice line>";
  auto* text = notice->GetComponent<engine::Text>();
  return text ? text->text : "<no text>";
}

}  // namespace

// The title screen says what the player must know before Play, in its notice
// line and in the log, and only while it holds.
TEST(TitleScreenNotice, ALostSavedGameIsToldOnceAndAFreshOneFollows) {
  TitleWorld world;
  EXPECT_EQ(NoticeText(), "");
  ASSERT_TRUE(engine::testing::TapObject("Canvas/PlayButton"));
  ASSERT_TRUE(world.StepUntil([] { return engine::SceneManager::GetSceneByName("Restaurant1_1") != nullptr; }));
  world.Advance(0.5);
  const std::filesystem::path file = world.h.dataDir() / "data.dat";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "garbage";
  // The backup is spoilt too, so that neither copy can supply the record. Both streams are
  // temporaries and close at the end of their statements, so the garbage is on disk before the
  // restart.
  std::ofstream(file.string() + ".backup", std::ios::binary | std::ios::trunc) << "garbage too";

  world.Restart();
  EXPECT_EQ(NoticeText(), "Your saved game could not be read, so a new game starts.");
  EXPECT_EQ(world.LogCount("Title screen: Your saved game could not be read"), 1);
  ASSERT_TRUE(engine::testing::TapObject("Canvas/PlayButton"));
  ASSERT_TRUE(world.StepUntil([] { return engine::SceneManager::GetSceneByName("Restaurant1_1") != nullptr; }));
  world.Advance(0.5);

  world.Restart();
  // The fresh game wrote a readable record, so the notice is gone at the next start.
  EXPECT_EQ(NoticeText(), "");
}

TEST(TitleScreenNotice, ADataFolderThatCannotBeWrittenIsTold) {
  TitleWorld world;
  // A plain file stands where a folder is wanted. The first case names it as the data folder
  // itself, the second asks for a folder beneath it, which cannot be created.
  std::ofstream(world.h.dataDir() / "file") << "in the way";
  struct Case {
    std::filesystem::path folder;
    const char* says;
  };
  for (const Case& c : {Case{world.h.dataDir() / "file", " is a file, not a folder."},
                        Case{world.h.dataDir() / "file" / "saves", " cannot be made"}}) {
    SCOPED_TRACE(c.folder.string());
    engine::Application::SetPersistentDataPath(c.folder.string());
    // The path changed after the title screen had started, so the scene is loaded again to make it
    // check the new folder.
    world.h.LoadScene("Login");
    world.h.Step();
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the notice. The second case's message may go on after these words.
    EXPECT_EQ(NoticeText().rfind("Progress will not be kept: the data folder " + c.folder.string() + c.says, 0), 0u)
        << NoticeText();
  }
}
