#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Object.h"
#include "engine/Settings.h"
#include "platform/Http.h"
#include "services/FirebaseServiceController.h"
#include "services/ServicesFixture.h"
#include "services/Url.h"
#include "shop/SubscribeController.h"

namespace {

using servicestest::ScriptedAnswer;
using servicestest::ServicesFixture;

// The fields that open each report body, with values from the fixture's settings; Android is
// written as os "1". The trailing comma lets a test append the remaining fields directly.
const std::string kBase =
    R"("appId":"0123456789abcdef01234567","deviceId":"dev-42","version":"2.3.1","os":"1","deviceName":"Pixel 7",)";

class Reports : public ServicesFixture {
 protected:
  // Sends, waits until every report has ended, and gives the bodies the server got.
  std::vector<std::string> BodiesOf(const std::function<void()>& send, size_t reports = 1) {
    // The server's list is not emptied within a test, so its length before sending marks where
    // this call's own requests begin.
    const size_t before = server.received().size();
    send();
    // The count covers the log since it was last cleared, not just this call. A caller that comes
    // here a second time must clear the log first, or the earlier report's line ends the wait at
    // once. Failed reports count as ended too.
    EXPECT_TRUE(StepUntil([&] { return FinishedRequests() >= reports; }));
    std::vector<std::string> bodies;
    // This is a copy made under the server's lock, so the loop walks a list that cannot grow
    // underneath it.
    auto received = server.received();
    for (size_t i = before; i < received.size(); ++i) {
      EXPECT_EQ(received[i].contentType, "application/json");
      bodies.push_back(received[i].path + " " + received[i].body);
    }
    return bodies;
  }
};

TEST_F(Reports, BodiesCarryTheDeviceThenTheReportInDeclarationOrder) {
  // Whole bodies are compared as text, so a field that moves, or a number written without quotes,
  // fails the test. The iapType "i10" is the paying type the fixture gave the hub.
  EXPECT_EQ(
      BodiesOf([&] { api->TrackScreen("MainMenu"); }),
      std::vector<std::string>{"/api/user/trackscreen {" + kBase +
                               R"("facebookId":"null","firebaseId":"null","screenName":"MainMenu","iapType":"i10"})"});
  engine::Log::ClearLines();
  EXPECT_EQ(BodiesOf([&] { api->TrackLevel("3_12_1", "start"); }),
            std::vector<std::string>{
                "/api/user/event {" + kBase +
                R"("facebookId":"null","firebaseId":"null","name":"3_12_1","value":"start","iapType":"i10"})"});
  engine::Log::ClearLines();
  // A first win shares the event path with level reports but puts "fw_" before the level name,
  // sends "firstwin" as its value and adds the count as text, here "4", ahead of iapType.
  EXPECT_EQ(
      BodiesOf([&] { api->TrackFirstWin("3_12_0", 4); }),
      std::vector<std::string>{
          "/api/user/event {" + kBase +
          R"("facebookId":"null","firebaseId":"null","name":"fw_3_12_0","value":"firstwin","num":"4","iapType":"i10"})"});
  // The log was last cleared before the third report, so one line here means one line for each
  // request that went well.
  EXPECT_EQ(LinesStartingWith("Form upload complete!"), 1u);
}

TEST_F(Reports, SignedInIdsReplaceNullAndTestersSendOnlyTheDevice) {
  // The backend's own authentication instance, as the first scenes start it.
  auto* backend = engine::Object::Create("Backend")->AddComponent<FirebaseServiceController>();
  // The authentication instance is not there as soon as the component is added. The cases below
  // dereference it, so the test stops here if it never appears.
  ASSERT_TRUE(StepUntil([&] { return backend->GetFirebaseAuth() != nullptr; }));
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::string ids;
  };
  // The cases run in order and build on each other: the cloud id set in the third is still in
  // force in the fourth, where only the backend id goes back to null.
  const std::vector<Case> cases = {
      {"nobody signed in", [] {}, R"("facebookId":"null","firebaseId":"null",)"},
      {"signed in to the backend", [&] { backend->GetFirebaseAuth()->SignIn("auth-7"); },
       R"("facebookId":"null","firebaseId":"auth-7",)"},
      {"with a cloud record too", [] { DeviceInfoTracking::cloudClientId = [] { return std::string("cloud-U"); }; },
       R"("facebookId":"cloud-U","firebaseId":"auth-7",)"},
      {"signed out again", [&] { backend->SignOutAuth(); }, R"("facebookId":"cloud-U","firebaseId":"null",)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Log::ClearLines();
    c.arrange();
    EXPECT_EQ(BodiesOf([&] { api->TrackLevel("1_2_0", "win"); }),
              std::vector<std::string>{"/api/user/event {" + kBase + c.ids +
                                       R"("name":"1_2_0","value":"win","iapType":"i10"})"});
  }

  engine::Log::ClearLines();
  // Both ids are available at this point, auth-7 from here and cloud-U from the cases above, so
  // the nulls and empty strings expected below can only come from the tester flag.
  backend->GetFirebaseAuth()->SignIn("auth-7");
  hub->isTester = true;
  EXPECT_EQ(BodiesOf([&] { api->TrackLevel("1_2_0", "lose"); }),
            std::vector<std::string>{"/api/user/event {" + kBase +
                                     R"("facebookId":"null","firebaseId":"null","name":"","value":"","iapType":""})"});
}

TEST_F(Reports, AnotherPlatformIsOsTwo) {
  // The fixture has already started the run as Android, so this passes only if the platform is
  // read again after the change.
  engine::Settings::Set("platform", "iOS");
  const auto bodies = BodiesOf([&] { api->TrackScreen("Zones"); });
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_NE(bodies[0].find(R"("os":"2")"), std::string::npos) << bodies[0];
}

TEST_F(Reports, ServerErrorIsLoggedAndNothingElseHappens) {
  server.Answer("/api/user/event", ScriptedAnswer{500, "boom"});
  BodiesOf([&] { api->TrackLevel("1_1_0", "quit"); });
  EXPECT_EQ(LinesStartingWith("Error : HTTP 500"), 1u);
  EXPECT_EQ(LinesStartingWith("Form upload complete!"), 0u);
  // Thirty more frames give a repeat the chance to go out before the requests are counted.
  h.Step(30);
  EXPECT_EQ(server.received().size(), 1u) << "a failed report is not sent again";
}

TEST_F(Reports, SeveralInFlightAtOnceAllEnd) {
  // Only the screen report is held back, for 0.2 s, so it is still open while the two level
  // reports are answered. The wait must be told to expect 3, since the default of 1 would end it
  // at the first answer. Arrival order is not checked.
  server.Answer("/api/user/trackscreen", ScriptedAnswer{200, "", 0.2});
  const auto bodies = BodiesOf(
      [&] {
        api->TrackScreen("MainMenu");
        api->TrackLevel("1_1_0", "start");
        api->TrackLevel("1_1_0", "win");
      },
      3);
  EXPECT_EQ(bodies.size(), 3u);
  EXPECT_EQ(LinesStartingWith("Form upload complete!"), 3u);
}

// Runs where reports stay on the device.
class UnsentReports : public ServicesFixture {
 protected:
  using ServicesFixture::ServicesFixture;
  void SendEachReportExpectingNone(int screens = 1) {
    for (int screen = 0; screen < screens; ++screen) api->TrackScreen("MainMenu");
    api->TrackLevel("1_1_0", "start");
    api->TrackFirstWin("1_1_0", 1);
    // Checked before any frame is stepped, so a request that was started shows up here even if it
    // would never reach the server.
    EXPECT_EQ(platform::Services::Http().inFlight(), 0u);
    h.Step(60);
    EXPECT_TRUE(server.received().empty());
    EXPECT_EQ(FinishedRequests(), 0u);
  }
};

class OfflineReports : public UnsentReports {
 protected:
  // The tracking address still points at the running server, so reachability alone keeps the
  // reports back.
  OfflineReports() : UnsentReports({"internet_reachable=false"}) {}
};

TEST_F(OfflineReports, NothingIsSent) { SendEachReportExpectingNone(); }

// The shipped settings name no tracking server.
class WithoutTrackingServer : public UnsentReports {
 protected:
  // This setting follows the fixture's own tracking_url in the list, and the tests rely on the
  // later, empty one winning.
  WithoutTrackingServer() : UnsentReports({"tracking_url="}) {}
};

TEST_F(WithoutTrackingServer, ReportsAreNotSentNorLoggedAndAGiftCodeCheckFails) {
  // Drops what start-up logged, so that the empty log expected below speaks for the reports alone.
  engine::Log::ClearLines();
  SendEachReportExpectingNone(3);
  EXPECT_TRUE(engine::Log::Lines().empty()) << engine::Log::Lines().front();

  std::vector<std::string> failures;
  // Reports are dropped silently, but a gift-code check has a caller waiting, so it must fail
  // through the callback with a text that names the setting.
  api->CheckGiftCode(
      "WELCOME", [](const GiftPack&) {}, [&](const std::string& why) { failures.push_back(why); });
  h.Step(5);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("tracking_url"), std::string::npos) << failures[0];
  EXPECT_TRUE(server.received().empty());
}

// ---- gift codes ----

struct GiftCase {
  const char* name;
  ScriptedAnswer answer;
  bool succeeds;
  std::string text;  // the failure's text, or the gift's rubies
  // What the hub holds afterwards: 1 only where a gift of type 2 was accepted, otherwise still the
  // 0 set before the case.
  int subscribed;
};

const std::vector<GiftCase> kGiftCases = {
    {"accepted",
     {200, R"({"code":0,"result":{"giftType":1,"gift":{"RubyAmount":50,"GoldAmount":500,"UnlimitedEnergyTime":30,)"
           R"("ItemId":[100000,110000],"ItemAmount":[2,1]},"message":""}})"},
     true,
     "50 500 30 100000x2 110000x1",
     0},
    {"refused",
     {200, R"({"code":3,"result":{"giftType":1,"gift":{"RubyAmount":50},"message":"This code has expired"}})"},
     false,
     "This code has expired",
     0},
    {"subscription", {200, R"({"code":0,"result":{"giftType":2,"gift":{},"message":""}})"}, true, "0 0 0", 1},
    {"refused subscription",
     {200, R"({"code":1,"result":{"giftType":2,"gift":{},"message":"Already used"}})"},
     false,
     "Already used",
     1},
    {"empty reply", {200, ""}, false, "the gift-code reply is empty", 0},
    {"malformed reply", {200, R"({"code":0,"result":)"}, false, "the gift-code reply does not read", 0},
    {"incomplete reply", {200, R"({"code":0})"}, false, "the gift-code reply is incomplete", 0},
    {"wrong kind of value", {200, R"({"code":"zero","result":{}})"}, false, "the gift-code reply is incomplete", 0},
    {"half a code",
     {200, R"({"code":0.5,"result":{"giftType":2,"gift":{},"message":""}})"},
     false,
     "the gift-code reply is incomplete",
     0},
    {"a whole code written with a point",
     {200, R"({"code":0.0,"result":{"giftType":2,"gift":{},"message":""}})"},
     true,
     "0 0 0",
     1},
    {"a code past the integers",
     {200, R"({"code":1e10,"result":{"giftType":2,"gift":{},"message":""}})"},
     false,
     "the gift-code reply does not read",
     0},
    {"rubies past the integers",
     {200, R"({"code":0,"result":{"giftType":1,"gift":{"RubyAmount":1e10}}})"},
     false,
     "the gift-code reply does not read",
     0},
    {"server error", {500, R"({"code":0,"result":{"giftType":2}})"}, false, "HTTP 500", 0},
    {"time-out", {200, R"({"code":0,"result":{}})", 3.0}, false, "timed out", 0},
};

class GiftCodes : public ServicesFixture {};

TEST_F(GiftCodes, EveryReplyEndsInExactlyOneCallback) {
  engine::Object* button = engine::Object::Create("SubscribeBtn");
  auto* subscribe = engine::Object::Create("Subscribe")->AddComponent<SubscribeController>();
  subscribe->subscribeBtn = button;
  // Far below the 3 s for which the time-out case is held, so that case ends early while the
  // immediate answers still arrive in time.
  api->requestTimeout = 0.3;

  for (const GiftCase& c : kGiftCases) {
    SCOPED_TRACE(c.name);
    server.Answer("/api/giftcodev2/check", c.answer);
    // Each case needs a fresh start: the subscription case leaves 1 in the hub and the button
    // hidden, which would fail the refused one after it.
    hub->SetSubcribed(0);
    button->SetActive(true);
    std::vector<std::string> successes, failures;
    api->CheckGiftCode(
        "WELCOME",
        [&](const GiftPack& gift) {
          std::string text = std::to_string(gift.RubyAmount) + " " + std::to_string(gift.GoldAmount) + " " +
                             std::to_string(gift.UnlimitedEnergyTime);
          for (size_t i = 0; i < gift.ItemId.size(); ++i)
            text += " " + std::to_string(gift.ItemId[i]) + "x" + std::to_string(gift.ItemAmount.at(i));
          successes.push_back(text);
        },
        [&](const std::string& error) { failures.push_back(error); });

    ASSERT_TRUE(StepUntil([&] { return successes.size() + failures.size() > 0; }));
    // The wait ends at the first callback; these frames let a second one show itself before the
    // count is required to be exactly one.
    h.Step(30);
    ASSERT_EQ(successes.size() + failures.size(), 1u);
    if (c.succeeds) {
      ASSERT_EQ(successes.size(), 1u);
      EXPECT_EQ(successes[0], c.text);
    } else {
      ASSERT_EQ(failures.size(), 1u);
      EXPECT_NE(failures[0].find(c.text), std::string::npos) << failures[0];
    }
    EXPECT_EQ(hub->Subcribed(), c.subscribed);
    EXPECT_EQ(button->activeSelf(), c.subscribed != 1);
  }
}

TEST_F(GiftCodes, TheCodeIsWrittenAsJsonText) {
  // Holds two quotes, one backslash and two accented letters in UTF-8. Quotes and backslash must
  // gain a backslash in the body, while the letters travel as their raw bytes.
  const std::string code = "say \"hi\"\\ \xC3\xA9t\xC3\xA9";
  api->CheckGiftCode(
      code, [](const GiftPack&) {}, [](const std::string&) {});
  // The path has no scripted answer and so gets an empty 200 reply. The callbacks can ignore that,
  // as only the request sent matters here.
  ASSERT_TRUE(StepUntil([&] { return FinishedRequests() == 1; }));
  const auto received = server.received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].path, "/api/giftcodev2/check");
  EXPECT_EQ(received[0].contentType, "application/json");
  // The body has no version or device name, so the shared opening cannot be used. The text is in
  // two pieces because byte escapes are not interpreted inside a raw literal.
  EXPECT_EQ(received[0].body,
            R"({"appId":"0123456789abcdef01234567","deviceId":"dev-42","os":"1","code":"say \"hi\"\\ )"
            "\xC3\xA9t\xC3\xA9\"}");
}

}  // namespace
