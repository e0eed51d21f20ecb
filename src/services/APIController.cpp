#include "services/APIController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "data/DataController.h"
#include "engine/Application.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "platform/Analytics.h"
#include "platform/Http.h"
#include "platform/Services.h"
#include "services/DeviceInfoTracking.h"
#include "services/Url.h"
#include "shop/SubscribeController.h"

TV_REGISTER_BEHAVIOUR(APIController);

// Set by the first Awake and cleared when that object goes, so it can be null before and after.
APIController* APIController::instance = nullptr;

namespace names = platform::AnalyticsNames;
using platform::AnalyticsParam;

namespace {

// Seconds that the delayed reports wait before they are sent.
constexpr double kReportDelay = 0.1;

platform::AnalyticsParam Text(std::string_view name, std::string value) {
  return {std::string(name), std::move(value)};
}

platform::AnalyticsParam Integer(std::string_view name, int value) {
  return {std::string(name), static_cast<int64_t>(value)};
}

// The answer to one request, filled in from the HTTP client's completion; the
// request's timed sequence waits on it.
struct Reply {
  bool done = false;
  platform::HttpResponse response;

  // The transport's error, or the HTTP status for an answer outside 2xx; empty when fine.
  std::string Error() const {
    // The transport's error wins over the status. An answer of 404 without a transport error reads
    // "HTTP 404".
    if (!response.error.empty()) return response.error;
    if (!response.ok()) return "HTTP " + std::to_string(response.status);
    return {};
  }
};

// Returns at once with a reply that is not done yet. The completion holds its own share of the
// reply, so it can still write there after the waiting coroutine is gone.
std::shared_ptr<Reply> PostJson(const std::string& url, const std::string& json, double timeoutSeconds) {
  platform::HttpRequest request;
  request.method = "POST";
  request.url = url;
  request.headers = {{"Content-Type", "application/json"}};
  request.body = json;  // the JSON writer's text is UTF-8 already
  request.timeoutSeconds = timeoutSeconds;
  auto reply = std::make_shared<Reply>();
  platform::Services::Http().Send(std::move(request), [reply](const platform::HttpResponse& response) {
    reply->response = response;
    // Set last, as it is what the waiting coroutine tests before reading the response.
    reply->done = true;
  });
  return reply;
}

// A gift-code reply must say whether the code was taken and carry its details;
// anything less is reported as what it lacks.
bool ReadGiftReply(const std::string& text, GiftCodeRespone& reply, std::string& problem) {
  if (text.empty()) {
    problem = "the gift-code reply is empty";
    return false;
  }
  try {
    const engine::Json json = engine::ParseJson(text);
    // A code that is not a whole number would be cut to one, and 0.5 taken as "accepted".
    const bool wholeCode =
        json.is_object() && json.contains("code") && json["code"].is_number() &&
        (json["code"].is_number_integer() || std::trunc(json["code"].get<double>()) == json["code"].get<double>());
    // A code of 0 or 1.0 passes, while 0.5, "0" as text or a missing code does not. The fields
    // inside result are left to FromJson.
    if (!wholeCode || !json.contains("result") || !json["result"].is_object()) {
      problem = "the gift-code reply is incomplete: " + text;
      return false;
    }
    // Inside the try as well, so a field of the wrong type that raises JsonError ends as a problem
    // text, like broken JSON.
    engine::FromJson(json, reply);
  } catch (const engine::JsonError& e) {
    problem = std::string("the gift-code reply does not read: ") + e.what();
    return false;
  }
  return true;
}

}  // namespace

// Clears the pointer only for the registered object, so destroying a duplicate leaves the real one
// in place. OnDestroy makes the same check, and whichever runs second finds nothing to do.
APIController::~APIController() {
  if (instance == this) instance = nullptr;
}

void APIController::Awake() {
  // The first object to wake wins. A later one returns without a URL and is removed in Start.
  if (instance) return;
  instance = this;
  // Read once here; PostData and the gift-code check test this member, so a base address that
  // changes later does not switch them on or off.
  URL = Url::Base();
  if (URL.empty()) engine::Log::Info("Tracking server: no tracking_url set, reports are not sent");
  engine::Object::DontDestroyOnLoad(gameObject());
}

void APIController::Start() {
  if (instance != this) engine::Object::Destroy(gameObject());
}

void APIController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Without a DataController the player counts as no tester, so events are still logged.
bool APIController::IsTester() {
  const DataController* hub = DataController::Instance();
  return hub && hub->isTester;
}

// Empty while there is no DataController; the tracking reports then carry an empty user type.
std::string APIController::TypeUser() {
  const DataController* hub = DataController::Instance();
  return hub ? hub->PayingType() : std::string();
}

// Chapter 2, level 5, state 1 gives "2_5_1".
std::string APIController::LevelName(int chapter, int levelId, int state) {
  return std::to_string(chapter) + "_" + std::to_string(levelId) + "_" + std::to_string(state);
}

// ---- analytics ----

void APIController::LogEvent(std::string name, std::vector<AnalyticsParam> params) {
  // Does no tester check itself; the event methods that leave testers out test for it before they
  // get here.
  platform::Services::Analytics().LogEvent(std::move(name), std::move(params));
}

// Takes its arguments by value because the caller's strings may be gone by the time the delay
// ends.
engine::Routine APIController::LogEventLater(std::string name, std::vector<AnalyticsParam> params) {
  co_await engine::WaitForSeconds(kReportDelay);
  LogEvent(std::move(name), std::move(params));
}

// Shared by the four ruby and gold methods, which differ in event name and currency. Testers are
// left out here for all four.
void APIController::LogCurrency(std::string_view event, const char* currency, int amount, const std::string& source) {
  if (IsTester()) return;
  LogEvent(std::string(event), {Text(names::ParamVirtualCurrencyName, currency), Integer(names::ParamValue, amount),
                                Text(names::ParamItemName, source)});
}

void APIController::LogEventEarnRuby(int rubyAmount, const std::string& source) {
  LogCurrency(names::EventEarnVirtualCurrency, "ruby", rubyAmount, source);
}

void APIController::LogEventSpentRuby(int rubyAmount, const std::string& source) {
  LogCurrency(names::EventSpendVirtualCurrency, "ruby", rubyAmount, source);
}

void APIController::LogEventEarnGold(int goldAmount, const std::string& source) {
  LogCurrency(names::EventEarnVirtualCurrency, "gold", goldAmount, source);
}

void APIController::LogEventSpentGold(int goldAmount, const std::string& source) {
  LogCurrency(names::EventSpendVirtualCurrency, "gold", goldAmount, source);
}

// Level start and level end carry no tester check, so testers' levels are reported too.
void APIController::LogEventLevelStart(const std::string& level) {
  StartCoroutine(LogEventLater(std::string(names::EventLevelStart), {Text(names::ParamLevelName, level)}));
}

void APIController::LogEventLevelEnd(const std::string& level) {
  StartCoroutine(LogEventLater(std::string(names::EventLevelEnd), {Text(names::ParamLevelName, level)}));
}

void APIController::LogEventLevelWin(const std::string& level, const std::string& time) {
  if (IsTester()) return;
  // The level travels under "source" here, while start and end send it under the level-name
  // parameter. Reports that join these events must allow for both.
  LogEvent("level_win", {Text("source", level), Text(PlayTimeParam, time)});
}

void APIController::LogEventLevelLose(const std::string& level, const std::string& time) {
  if (IsTester()) return;
  LogEvent(LevelLoseEvent, {Text("source", level), Text(PlayTimeParam, time)});
}

void APIController::LogEventUseItem(const std::string& itemName, const std::string& level) {
  if (IsTester()) return;
  // Here "source" is the item and the level has its own parameter, unlike the win and lose events.
  LogEvent("booster_used", {Text("source", itemName), Text(names::ParamLevelName, level)});
}

void APIController::LogEventShowAds(const std::string& adsName) {
  if (IsTester()) return;
  std::string source = adsName;
  // The lambda takes an unsigned char because tolower is undefined for negative values, which a
  // plain char can hold for bytes outside ASCII. "Reward" becomes "reward".
  std::transform(source.begin(), source.end(), source.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  LogEvent("ads_show", {Text("source", std::move(source))});
}

void APIController::LogEventShopBuySuccess(const std::string& type, const std::string& id) {
  StartCoroutine(LogEventLater("shop_inapp_success", {Text("source", type), Text("item_name", id)}));
}

void APIController::FirstIAPEvent(const std::string& productId, const std::string& level) {
  // Tested at the call and not again after the delay.
  if (IsTester()) return;
  StartCoroutine(LogEventLater("first_inapp", {Text(names::ParamLevelName, level), Text("source", productId)}));
}

void APIController::SetProperty(const std::string& name, const std::string& property) {
  platform::Services::Analytics().SetUserProperty(name, property);
}

engine::Routine APIController::LogPayingTypeLater() {
  co_await engine::WaitForSeconds(kReportDelay);
  // The paying type is read after the wait, so a change made just after LogPayingType was called
  // is still included.
  SetProperty("paying_type", TypeUser());
}

void APIController::LogPayingType() { StartCoroutine(LogPayingTypeLater()); }

// ---- tracking server ----

void APIController::PostData(const std::string& request, const std::string& url) {
  // Without a tracking server (the shipped settings) there is nowhere to
  // report to; saying so on every screen would only fill the log.
  if (URL.empty()) return;
  StartCoroutine(IEPostPlayerInfo(request, url));
}

// Both strings are copies owned by the coroutine, which outlives the call to PostData.
engine::Routine APIController::IEPostPlayerInfo(std::string strRequest, std::string strUrl) {
  auto reply = PostJson(strUrl, strRequest, requestTimeout);
  // The frame keeps the reply alive; the wait only looks at it.
  const Reply* pending = reply.get();
  co_await engine::WaitUntil([pending] { return pending->done; });
  // A failed report is logged and dropped; there is no retry, and the game is not told.
  if (std::string error = reply->Error(); !error.empty()) engine::Log::Warning("Error : " + error);
  else engine::Log::Info("Form upload complete!");
}

void APIController::TrackScreen(const std::string& screenName) {
  // Offline reports are dropped here rather than queued.
  if (!engine::Application::internetReachable()) return;
  PostData(engine::ToJsonText(ScreenDataTracking(screenName, TypeUser())), Url::ScreenTracking());
}

void APIController::TrackLevel(const std::string& levelName, const std::string& value) {
  if (!engine::Application::internetReachable()) return;
  PostData(engine::ToJsonText(LevelTracking(levelName, value, TypeUser())), Url::LevelTracking());
}

void APIController::TrackFirstWin(const std::string& levelName, int tries) {
  if (!engine::Application::internetReachable()) return;
  // For level "2_5_1" won on the third try this sends the name "fw_2_5_1", the value "firstwin"
  // and the count "3". It goes to the same address as the ordinary level reports, so the prefix is
  // what tells them apart.
  PostData(engine::ToJsonText(FirstWinTracking("fw_" + levelName, "firstwin", std::to_string(tries), TypeUser())),
           Url::LevelTracking());
}

// Makes no connection check, unlike the tracking methods: someone is waiting for the result, so an
// offline request has to run and report its error through failCallback.
void APIController::CheckGiftCode(const std::string& code, SuccessCallback successCallback, FailCallback failCallback) {
  StartCoroutine(
      IECheckGiftCode(engine::ToJsonText(GiftCodeChecking(code)), std::move(successCallback), std::move(failCallback)));
}

engine::Routine APIController::IECheckGiftCode(std::string strRequest, SuccessCallback successCallback,
                                               FailCallback failCallback) {
  if (URL.empty()) {
    const std::string why = "no tracking server to check gift codes (tracking_url is not set)";
    engine::Log::Warning("Error : " + why);
    if (failCallback) failCallback(why);
    co_return;
  }
  auto reply = PostJson(Url::GiftCodeCheckV2(), strRequest, requestTimeout);
  // The frame keeps the reply alive; the wait only looks at it.
  const Reply* pending = reply.get();
  co_await engine::WaitUntil([pending] { return pending->done; });

  auto fail = [&](const std::string& why) {
    engine::Log::Warning("Error : " + why);
    if (failCallback) failCallback(why);
  };
  if (std::string error = reply->Error(); !error.empty()) {
    fail(error);
    co_return;
  }
  GiftCodeRespone answer;
  std::string problem;
  if (!ReadGiftReply(reply->response.body, answer, problem)) {
    fail(problem);
    co_return;
  }

  // A subscription gift marks the player as subscribed whether or not the code was taken.
  if (answer.result.giftType == GiftCodeData::SubscriptionGift) {
    if (DataController* hub = DataController::Instance()) {
      hub->SetSubcribed(1);
      if (auto* button = engine::Object::FindObjectOfType<SubscribeController>())
        button->SetSubscribeBtnActive(hub->Subcribed() != 1);
    }
  }
  if (answer.code != 0) {
    if (failCallback) failCallback(answer.result.message);
  } else if (successCallback) {
    successCallback(answer.result.gift);
  }
  engine::Log::Info("Form upload complete!");
}
