// The gift-code panel as it ships, against a local tracking server, and the
// subscription panel; driven by taps and typing.
#include <gtest/gtest.h>

#include <memory>

#include "../menu/MenuFixture.h"
#include "../services/TrackingServer.h"
#include "app/AudioController.h"
#include "data/DataFixture.h"
#include "data/ItemType.h"
#include "engine/Application.h"
#include "engine/input/Pointer.h"
#include "engine/Json.h"
#include "engine/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "platform/Http.h"
#include "platform/Services.h"
#include "services/APIController.h"
#include "shop/GiftCodePanelController.h"
#include "shop/SubscribeController.h"
#include "support/Taps.h"
#include "ui/RewardPanelController.h"
#include "ui/UIController.h"

namespace {

using engine::Object;
using engine::testing::TapObject;
using servicestest::ScriptedAnswer;

const char* kCheck = "/api/giftcodev2/check";

std::vector<std::string> RunSettings(const servicestest::TrackingServer& server) {
  return {"tracking_url=" + server.BaseUrl(),
          "app_id=0123456789abcdef01234567",
          "device_id=dev-42",
          "platform=Android",
          "subscribe_url=https://tolvenari.example/subscribe/tolvenari.html",
          "policy_url=https://studio.example/privacy"};
}

class GiftCode : public ::testing::Test {
 public:
  GiftCode() : world(RunSettings(server)) {
    for (const char* name : {"GiftCodePanel", "RewardPanel", "RewardItem", "RewardFlyIcon", "SubscribePanel",
                             "DailyMenuButtons", "DailyOfferPanel", "DailyOfferItem0", "DailyOfferItem1",
                             "DailyOfferItem2", "DailyOfferItem3", "DailyOfferItem4"})
      world.WriteAsset(std::string("Templates/") + name, menutest::Shipped(std::string("Templates/") + name));
    platform::Services::SetHttp(std::make_shared<platform::CurlHttpClient>());
    engine::Engine::AddPreUpdateHook(platform::Services::Update);
    world.hub().LoadLocalData();
    Object* services = Object::Create("Services");
    stack = services->AddComponent<UIController>();
    stack->internetWarningTemplate = Object::Create("NoInternetTemplate");
    stack->internetWarningTemplate->AddComponent<engine::Text>()->text = "No internet";
    stack->internetWarningTemplate->SetActive(false);
    api = services->AddComponent<APIController>();
    api->requestTimeout = 2;
    services->AddComponent<AudioController>();
    canvas = Object::Create("Canvas");
    canvas->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->AddComponent<engine::CanvasScaler>()->referenceResolution = {1920, 1080};
    canvas->AddComponent<engine::GraphicRaycaster>();
    popup = Object::Instantiate(engine::Templates::Get("RewardPanel"), canvas)->GetComponent<RewardPanelController>();
    menuButtons = Object::Instantiate(engine::Templates::Get("DailyMenuButtons"), canvas);
    subscribe = menuButtons->Find("SubscribeButton")->GetComponent<SubscribeController>();
    world.h().Step();
  }
  ~GiftCode() override { platform::Services::Reset(); }

  DataController& hub() { return world.hub(); }
  // A new gift-code panel, as the settings open it.
  GiftCodePanelController* OpenPanel() {
    Object* o = Object::Instantiate(engine::Templates::Get("GiftCodePanel"), canvas);
    o->SetName("GiftCodePanel");
    o->SetActive(true);
    world.h().Step();
    return o->GetComponent<GiftCodePanelController>();
  }
  void Type(const std::string& code) {
    ASSERT_TRUE(TapObject(panel->giftCodeIf->gameObject()));
    engine::testing::TypeText(code);
  }
  void Claim() { ASSERT_TRUE(TapObject(panel->gameObject()->Find("Window/ClaimButton"))); }
  bool StepUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      world.h().Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  size_t Requests() { return server.received().size(); }
  bool PopupOpen() const { return popup->rewardPanel->activeInHierarchy(); }
  bool Alive(GiftCodePanelController* p) const {
    for (auto* live : Object::FindObjectsOfType<GiftCodePanelController>())
      if (live == p && !live->isClosing()) return true;
    return false;
  }

  servicestest::TrackingServer server;
  datatest::DataWorld world;
  UIController* stack = nullptr;
  APIController* api = nullptr;
  Object* canvas = nullptr;
  Object* menuButtons = nullptr;
  RewardPanelController* popup = nullptr;
  SubscribeController* subscribe = nullptr;
  GiftCodePanelController* panel = nullptr;
};

TEST_F(GiftCode, EachReplyEndsInTheGiftOrTheMessage) {
  struct Case {
    const char* name;
    std::string reply;
    bool granted;
    std::string record;  // gold ruby puddings after a claim, from 0 0 0
    std::string message;
    int subscribed;
  };
  const Case cases[] = {
      {"accepted",
       R"({"code":0,"result":{"giftType":1,"gift":{"RubyAmount":5,"GoldAmount":100,"UnlimitedEnergyTime":0,)"
       R"("ItemId":[101000],"ItemAmount":[2]},"message":""}})",
       true, "100 5 2", "", 0},
      {"refused", R"({"code":3,"result":{"giftType":1,"gift":{},"message":"This code has expired"}})", false, "0 0 0",
       "This code has expired", 0},
      {"subscription, accepted",
       R"({"code":0,"result":{"giftType":2,"gift":{"RubyAmount":50,"ItemId":[],"ItemAmount":[]},"message":""}})", true,
       "0 50 0", "", 1},
      {"subscription, refused", R"({"code":1,"result":{"giftType":2,"gift":{},"message":"Already used"}})", false,
       "0 0 0", "Already used", 1},
      {"empty arrays and amounts",
       R"({"code":0,"result":{"giftType":0,"gift":{"RubyAmount":0,"GoldAmount":0,"ItemId":[],"ItemAmount":[]}}})", true,
       "0 0 0", "", 0},
      {"negative amounts",
       R"({"code":0,"result":{"giftType":0,"gift":{"RubyAmount":-40,"GoldAmount":30,)"
       R"("ItemId":[101000],"ItemAmount":[-3]}}})",
       true, "30 0 0", "", 0},
      {"server error", "", false, "0 0 0", "HTTP 500", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.Answer(kCheck, c.reply.empty() ? ScriptedAnswer{500, "oops"} : ScriptedAnswer{200, c.reply});
    hub().SetGold(0);
    hub().SetRuby(0);
    hub().SetSubcribed(0);
    hub().AddItem(Pudding, -hub().GetItemQuantity(Pudding));
    subscribe->SetSubscribeBtnActive(true);
    panel = OpenPanel();
    Type("WINTER-2026");
    const size_t before = Requests();
    Claim();
    EXPECT_TRUE(panel->processingLayer->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return !panel->isChecking(); }));
    world.h().Step(2);
    EXPECT_EQ(Requests(), before + 1);
    EXPECT_EQ(engine::ParseJson(server.received().back().body)["code"], "WINTER-2026");
    EXPECT_FALSE(panel->processingLayer->activeSelf());
    EXPECT_EQ(hub().Subcribed(), c.subscribed);
    EXPECT_EQ(subscribe->subscribeBtn->activeSelf(), c.subscribed == 0);
    if (c.granted) {
      EXPECT_FALSE(Alive(panel)) << "closing";
      ASSERT_TRUE(PopupOpen());
      EXPECT_FALSE(popup->videoRewardBtn->gameObject()->activeInHierarchy()) << "no doubling";
      world.h().Advance(0.5);  // the panel goes first
      ASSERT_TRUE(TapObject(popup->claimBtn->gameObject()));
      world.h().Advance(0.6);
      EXPECT_FALSE(PopupOpen());
      EXPECT_EQ(engine::ParseJson(world.SavedText())["gold"], hub().Gold()) << "the claim saves";
    } else {
      EXPECT_TRUE(Alive(panel));
      EXPECT_TRUE(panel->failLayer->activeSelf());
      EXPECT_FALSE(panel->closeBtn->activeSelf());
      EXPECT_NE(panel->logTxt->text.find(c.message), std::string::npos) << panel->logTxt->text;
      EXPECT_EQ(panel->checkCount, 1);
      panel->OnHide();
      world.h().Advance(0.5);
    }
    EXPECT_EQ(std::to_string(hub().Gold()) + " " + std::to_string(hub().Ruby()) + " " +
                  std::to_string(hub().GetItemQuantity(Pudding)),
              c.record);
  }
  EXPECT_TRUE(engine::Log::Contains("Gift code: a negative ruby amount (-40) reads as 0"));
  const engine::Json saved = engine::ParseJson(world.SavedText());
  EXPECT_EQ(saved["Subscribed"], 0) << "the last case's record was saved";
}

TEST_F(GiftCode, FourRefusalsLeaveThePanelOpenAndTheFifthClosesIt) {
  server.Answer(kCheck, {200, R"({"code":1,"result":{"giftType":0,"gift":{},"message":"Unknown code"}})"});
  panel = OpenPanel();
  Type("NOPE");
  for (int failure = 1; failure <= 5; ++failure) {
    SCOPED_TRACE(failure);
    Claim();
    ASSERT_TRUE(StepUntil([&] { return panel->failLayer->activeSelf(); }));
    EXPECT_EQ(panel->checkCount, failure);
    ASSERT_TRUE(TapObject(panel->gameObject()->Find("Window/FailLayer/OkButton")));
    world.h().Step();
    EXPECT_EQ(Alive(panel), failure < 5);
    if (failure < 5) {
      EXPECT_TRUE(panel->closeBtn->activeSelf());
      EXPECT_FALSE(panel->failLayer->activeSelf());
    }
  }
  world.h().Advance(0.5);
  EXPECT_TRUE(Object::FindObjectsOfType<GiftCodePanelController>().empty()) << "destroyed 0.4 s after";
  // A new panel counts from 0.
  panel = OpenPanel();
  EXPECT_EQ(panel->checkCount, 0);
}

TEST_F(GiftCode, NothingIsSentWithoutInternetOrInputAndADoubleTapSendsOnce) {
  server.Answer(kCheck, {200, R"({"code":1,"result":{"giftType":0,"gift":{},"message":"no"}})", 0.3});
  panel = OpenPanel();
  Claim();
  world.h().Step(5);
  EXPECT_EQ(Requests(), 0u) << "empty input";
  EXPECT_FALSE(panel->processingLayer->activeSelf());

  Type("CODE");
  engine::Settings::Set("internet_reachable", false);
  Claim();
  world.h().Step(5);
  EXPECT_EQ(Requests(), 0u) << "no internet";
  EXPECT_FALSE(panel->processingLayer->activeSelf());
  int warnings = 0;
  for (auto* text : Object::FindObjectsOfType<engine::Text>(true)) warnings += text->text == "No internet" ? 1 : 0;
  EXPECT_EQ(warnings, 2) << "the template and one warning";

  engine::Settings::Set("internet_reachable", true);
  Object* claim = panel->gameObject()->Find("Window/ClaimButton");
  engine::Pointer::Tap(claim);
  engine::Pointer::Tap(claim);
  world.h().Step(6);
  ASSERT_TRUE(StepUntil([&] { return !panel->isChecking(); }));
  world.h().Step(3);
  EXPECT_EQ(Requests(), 1u);
  EXPECT_EQ(panel->checkCount, 1);
}

TEST_F(GiftCode, AReplyAfterTheCloseTouchesNoPanelAndAnAcceptedCodeIsStillPaid) {
  struct Case {
    const char* name;
    std::string reply;
    int gold;
  };
  const Case cases[] = {
      {"accepted", R"({"code":0,"result":{"giftType":0,"gift":{"GoldAmount":70}}})", 70},
      {"refused", R"({"code":1,"result":{"giftType":0,"gift":{},"message":"no"}})", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hub().SetGold(0);
    server.Answer(kCheck, {200, c.reply, 0.3});
    panel = OpenPanel();
    Type("LATE");
    Claim();
    ASSERT_TRUE(TapObject(panel->closeBtn.get()));
    world.h().Advance(0.5);
    EXPECT_TRUE(Object::FindObjectsOfType<GiftCodePanelController>().empty());
    ASSERT_TRUE(StepUntil([&] { return engine::Log::Contains("Form upload complete!"); }));
    world.h().Step(3);
    EXPECT_EQ(PopupOpen(), c.gold > 0);
    EXPECT_FALSE(engine::Log::Contains("Gift code: granted into the record")) << "the scene's popup pays";
    if (PopupOpen()) {
      ASSERT_TRUE(TapObject(popup->claimBtn->gameObject()));
      world.h().Advance(0.6);
    }
    EXPECT_EQ(hub().Gold(), c.gold);
    engine::Log::ClearLines();
  }
}

TEST_F(GiftCode, WithoutTheRewardPopupTheGiftGoesIntoTheSavedRecord) {
  Object::Destroy(popup->gameObject());
  world.h().Step();
  server.Answer(kCheck, {200, R"({"code":0,"result":{"giftType":0,"gift":{"RubyAmount":9,"GoldAmount":11}}})"});
  hub().SetRuby(0);
  panel = OpenPanel();
  Type("BARE");
  Claim();
  ASSERT_TRUE(StepUntil([&] { return !panel->isChecking(); }));
  world.h().Advance(0.3);
  EXPECT_EQ(hub().Ruby(), 9);
  EXPECT_EQ(engine::ParseJson(world.SavedText())["ruby"], 9);
}

// ---- the subscription ----

TEST_F(GiftCode, TheSubscriptionPageOpensOnlyWithConsent) {
  const size_t opened = engine::Application::openedUrls().size();
  ASSERT_TRUE(TapObject(subscribe->subscribeBtn.get()));
  world.h().Step();
  auto* sub = Object::FindObjectOfType<SubcribePanelController>();
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(stack->GetCurrentUi(), sub);
  Object* link = sub->gameObject()->Find("Window/SubscribeButton");
  EXPECT_FALSE(sub->openLinkBtn->interactable);
  TapObject(link);
  EXPECT_EQ(engine::Application::openedUrls().size(), opened);
  ASSERT_TRUE(TapObject(sub->gameObject()->Find("Window/ConsentToggle")));
  EXPECT_TRUE(sub->isConfirm);
  ASSERT_TRUE(TapObject(link));
  ASSERT_TRUE(TapObject(sub->gameObject()->Find("Window/PolicyButton")));
  const auto& urls = engine::Application::openedUrls();
  ASSERT_EQ(urls.size(), opened + 2);
  EXPECT_EQ(urls[opened], "https://tolvenari.example/subscribe/tolvenari.html");
  EXPECT_EQ(urls[opened + 1], "https://studio.example/privacy");
  ASSERT_TRUE(TapObject(sub->gameObject()->Find("Window/ConsentToggle")));
  TapObject(link);
  EXPECT_EQ(engine::Application::openedUrls().size(), opened + 2) << "consent taken back";
  engine::testing::PressBack();
  world.h().Advance(0.5);
  EXPECT_EQ(Object::FindObjectOfType<SubcribePanelController>(), nullptr);
}

}  // namespace
