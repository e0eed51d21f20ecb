// The daily login reward: four weeks of seven days that follow each other and
// repeat. One day may be claimed per local calendar day; the panel shows the
// current week's seven day buttons and the next day to claim pays through the
// shared reward popup, which may offer to double it with a video.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/ConfigRecords.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "ui/UIView.h"

struct DailyRewardObjects {
  std::vector<BraskoReward> DailyReward;
  TV_FIELDS(DailyRewardObjects, DailyReward)
};

class DailyRewardController : public UIView {
 public:
  static constexpr const char* WeekKey = "weekly_reward_progress";
  static constexpr const char* ProgressKey = "received_progress";
  static constexpr const char* LastDateKey = "last_received_date";
  static constexpr int DaysPerWeek = 7;
  static constexpr int Weeks = 4;
  static constexpr float HideDelay = 0.2f;

  std::string adsName = "x2Daily";
  std::string popUpClip;
  std::vector<engine::Ref<engine::Object>> spawnsPos;
  engine::Ref<engine::Object> dailyRewardBtnTemplate;
  TV_BEHAVIOUR(DailyRewardController, UIView, adsName, popUpClip, spawnsPos, dailyRewardBtnTemplate)

  DailyRewardObjects dailyRewards;
  int weeklyRewardProgress = 0;

  // A claim is open: the last claim's local day of the year is not today's.
  static bool CanClaimReward();
  // Today's local day of the year, 1 to 366.
  static int Today();

  void Start() override;
  void OnHide() override;
};

class DailyBtnController : public engine::Behaviour {
 public:
  static constexpr int GoldId = 100400;
  static constexpr int RubyId = 100500;
  static constexpr int UnlimitedEnergyId = 100600;
  static constexpr int BigRubySprite = 12;

  engine::Ref<engine::Text> dayLabelText;
  engine::Ref<engine::Text> quantityLabelText;
  std::vector<std::string> itemSprites;       // by GetItemIndex; 12 is the large ruby of days 3 and 7
  std::vector<std::string> backgroundImages;  // 0: a day, 1: the day to claim and day 3, 2: day 7
  engine::Ref<engine::Image> itemSprite;
  engine::Ref<engine::Object> highlightSprite;
  engine::Ref<engine::Object> tickIconSprite;
  engine::Ref<engine::Image> panelSprite;
  TV_BEHAVIOUR(DailyBtnController, engine::Behaviour, dayLabelText, quantityLabelText, itemSprites, backgroundImages,
               itemSprite, highlightSprite, tickIconSprite, panelSprite)

  std::function<void()> onCloseCallback;
  bool canDoubleReward = false;
  int itemId = 0;
  int itemQuantity = 0;  // boosters; 0 for currencies
  int goldQuantity = 0;
  int rubyQuantity = 0;
  int time = 0;  // minutes of unlimited energy
  bool canClamed = false;
  int date = 0;

  void Init(int itemId, int quantity, int date, int ReceivedProgress, bool canDouble,
            std::function<void()> onCloseCallback);
  // Stores the amount in its field by kind and returns the picture's index.
  int GetItemIndex(int itemId, int quantity);
  void OnClick();
};
