// The daily offer: from Monday to Friday, once level 1-7 is won, a menu button
// with a countdown to midnight opens a panel of two store packs chosen by the
// day's spend rank (each bought at most once a day) and one free video a day.
// When both packs are bought and the video is watched the button hides until
// the next day.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "ui/UIView.h"

struct PackContents;

class DailyOfferController : public engine::Behaviour {
 public:
  static constexpr double DaySeconds = 86400;

  engine::Ref<engine::Object> dailyOfferBtn;
  engine::Ref<engine::Text> coundownTime;
  engine::Ref<engine::Object> dailyOfferPanel;  // template
  TV_BEHAVIOUR(DailyOfferController, engine::Behaviour, dailyOfferBtn, coundownTime, dailyOfferPanel)

  double duration = 0;  // seconds left until midnight

  // Shows or hides the scene's button and returns whether it is shown.
  static bool CanDisplayDailyOffer();
  // Today's offers are all taken: both packs bought and the video watched.
  static bool IsUsedUp();
  void Start() override;
  void OnClickShowPanel();

 private:
  engine::Routine Countdown();
  void ShowCountdown();
};

class DailyOfferPanelController : public UIView {
 public:
  static constexpr float HideDelay = 0.3f;
  static constexpr int VideoRubies = 5;
  static constexpr int VideoGold = 200;
  static constexpr int VideoMinutes = 10;

  std::string adsName = "daily_offer";
  std::vector<engine::Ref<engine::Object>> itemTemplates;  // five, by rank
  engine::Ref<engine::Object> adsBlur;
  engine::Ref<engine::Object> rewardTab;
  engine::Ref<engine::Object> ItemPanel;
  TV_BEHAVIOUR(DailyOfferPanelController, UIView, adsName, itemTemplates, adsBlur, rewardTab, ItemPanel)

  bool isWatched = false;

  // The first of the two templates shown for a spend rank (0..5).
  static int FirstTemplate(int rank);

  void Start() override;
  void SetupDailyOffer();
  void ShowDailyOffer();
  void OnClickAds();
  void OnEarnReward();
  void OnClosedAds();
  void OnHide() override;
};

class DailyOfferItemController : public engine::Behaviour {
 public:
  int rubyAmount = 0;
  int goldAmount = 0;
  int unlimitedEnergyTime = 0;  // minutes
  engine::Ref<engine::Image> iconPack;
  std::vector<std::string> iconPackSprites;  // by position
  engine::Ref<engine::Object> ribbon;
  engine::Ref<engine::Object> blur;
  float packValue = 0;
  int rankValue = 0;
  std::string productId;
  TV_BEHAVIOUR(DailyOfferItemController, engine::Behaviour, rubyAmount, goldAmount, unlimitedEnergyTime, iconPack,
               iconPackSprites, ribbon, blur, packValue, rankValue, productId)

  // The bought mark of the pack at this position: "DailyOffer0" or "DailyOffer1".
  static std::string BoughtKey(int position);

  void Init(int indexPack);
  void OnClickPurchase();
  void OnClickBuyDailyOffer();

 private:
  PackContents Contents() const;
};
