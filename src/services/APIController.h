// The game's reporter: analytics events and user properties through the hosted
// backend's analytics service, and screen and level reports and gift-code
// checks to the game's own tracking server. One instance for the whole run;
// a later copy destroys its own object.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "platform/Analytics.h"
#include "services/GiftCodeRespone.h"

class APIController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(APIController, engine::Behaviour)

  static APIController* instance;
  static APIController* Instance() { return instance; }

  // The names the game chose for the level-loss event and the play time.
  static constexpr const char* LevelLoseEvent = "level_lose";
  static constexpr const char* PlayTimeParam = "play_time";

  std::string URL;
  // Seconds a request to the tracking server may take in all, answer included.
  double requestTimeout = 10;

  ~APIController() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // ==== analytics events; testers send only level start and end, shop successes and properties ====
  void LogEventEarnRuby(int rubyAmount, const std::string& source);
  void LogEventSpentRuby(int rubyAmount, const std::string& source);
  void LogEventEarnGold(int goldAmount, const std::string& source);
  void LogEventSpentGold(int goldAmount, const std::string& source);
  // These two and the shop success, the first purchase and the paying type go
  // out 0.1 s of game time later, so they wait while the game is frozen.
  void LogEventLevelStart(const std::string& level);
  void LogEventLevelEnd(const std::string& level);
  // time: the seconds played, as decimal text with a fraction.
  void LogEventLevelWin(const std::string& level, const std::string& time);
  void LogEventLevelLose(const std::string& level, const std::string& time);
  void LogEventUseItem(const std::string& itemName, const std::string& level);
  void LogEventShowAds(const std::string& adsName);
  void LogEventShopBuySuccess(const std::string& type, const std::string& id);
  void FirstIAPEvent(const std::string& productId, const std::string& level);

  // ==== user properties ====
  void SetProperty(const std::string& name, const std::string& property);
  void LogPayingType();
  static std::string TypeUser();

  // chapter "_" level id "_" the level's state when it started: 3_12_1.
  static std::string LevelName(int chapter, int levelId, int state);

  // ==== tracking server ====
  // Posts a JSON text and logs how it went; callers test reachability first.
  void PostData(const std::string& request, const std::string& url);
  engine::Routine IEPostPlayerInfo(std::string strRequest, std::string strUrl);

  // The reports, each sent only while the internet is reachable.
  void TrackScreen(const std::string& screenName);
  // value: "start", "quit", "win" or "lose".
  void TrackLevel(const std::string& levelName, const std::string& value);
  void TrackFirstWin(const std::string& levelName, int tries);

  using SuccessCallback = std::function<void(const GiftPack&)>;
  using FailCallback = std::function<void(const std::string&)>;
  // Every check ends in exactly one of the callbacks, on the main thread: the
  // gift of an accepted code, else the server's refusal or what went wrong.
  void CheckGiftCode(const std::string& code, SuccessCallback successCallback, FailCallback failCallback);
  engine::Routine IECheckGiftCode(std::string strRequest, SuccessCallback successCallback, FailCallback failCallback);

 private:
  static bool IsTester();
  void LogEvent(std::string name, std::vector<platform::AnalyticsParam> params);
  engine::Routine LogEventLater(std::string name, std::vector<platform::AnalyticsParam> params);
  engine::Routine LogPayingTypeLater();
  void LogCurrency(std::string_view event, const char* currency, int amount, const std::string& source);
};
