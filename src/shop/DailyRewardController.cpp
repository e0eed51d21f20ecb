#include "shop/DailyRewardController.h"

#include <array>

#include "data/ItemType.h"
#include "data/ReadDefinition.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "platform/Localization.h"
#include "services/AdsController.h"
#include "services/FirebaseServiceController.h"
#include "ui/RewardPanelController.h"

TV_REGISTER_BEHAVIOUR(DailyRewardController);
TV_REGISTER_METHOD(DailyRewardController, OnHide);
TV_REGISTER_BEHAVIOUR(DailyBtnController);
TV_REGISTER_METHOD(DailyBtnController, OnClick);

using engine::Prefs;

int DailyRewardController::Today() { return engine::Clock::Get().Now().DayOfYear(); }

bool DailyRewardController::CanClaimReward() { return Prefs::GetInt(LastDateKey, -1) != Today(); }

void DailyRewardController::Start() {
  dailyRewards =
      ReadDefinition<DailyRewardObjects>(FirebaseServiceController::GetDailyRewardData(), "daily_reward_data");
  weeklyRewardProgress = Prefs::GetInt(WeekKey, 0);
  const size_t first = static_cast<size_t>(weeklyRewardProgress % Weeks) * DaysPerWeek;
  std::vector<BraskoReward> week;
  for (size_t i = first; i < first + DaysPerWeek && i < dailyRewards.DailyReward.size(); ++i)
    week.push_back(dailyRewards.DailyReward[i]);
  if (week.size() < DaysPerWeek)
    engine::Log::Warning("Daily reward: the table gives " + std::to_string(week.size()) + " days for week " +
                         std::to_string(weeklyRewardProgress % Weeks + 1));
  dailyRewards.DailyReward = week;

  const int progress = Prefs::GetInt(ProgressKey, 0);
  if (progress == 0) Prefs::SetInt(LastDateKey, Today() - 1);
  AdsController* ads = AdsController::Instance();
  const bool canDouble = ads && ads->CanShowAds(adsName);

  engine::Ref<DailyRewardController> self = this;
  for (size_t i = 0; i < week.size(); ++i) {
    if (i >= spawnsPos.size() || !spawnsPos[i] || !dailyRewardBtnTemplate) {
      engine::Log::Warning("Daily reward: no place or template for day " + std::to_string(i + 1));
      continue;
    }
    engine::Object* button = engine::Object::Instantiate(dailyRewardBtnTemplate.get(), spawnsPos[i].get());
    button->SetName("Day" + std::to_string(i + 1));
    button->SetActive(true);
    if (auto* rect = button->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
    if (auto* day = button->GetComponent<DailyBtnController>())
      day->Init(week[i].ItemID, week[i].Quantity, static_cast<int>(i) + 1, progress, canDouble, [self] {
        if (self) self->OnHide();
      });
  }
  OpenPanel(gameObject(), popUpClip);
}

void DailyRewardController::OnHide() {
  if (isClosing()) return;
  ClosePanel(gameObject(), HideDelay, CloseAction::Destroy);
}

// ---- a day ----

namespace {

// The boosters a day may give, by the index of their picture.
constexpr std::array<int, 9> kBoosterPictures = {IceCream,  Pudding,        Anti_OverCook, DoubleCoin,  Instant_Cook,
                                                 AutoServe, ExtraCustomers, ExtraSeconds,  SecondChance};
constexpr int kFirstBoosterPicture = 3;

}  // namespace

int DailyBtnController::GetItemIndex(int id, int quantity) {
  itemId = id;
  if (id == RewardGold) {
    goldQuantity = quantity;
    return 0;
  }
  if (id == RewardRuby) {
    rubyQuantity = quantity;
    return 1;
  }
  if (id == RewardUnlimitedEnergy) {
    time = quantity;
    return 2;
  }
  for (size_t k = 0; k < kBoosterPictures.size(); ++k)
    if (kBoosterPictures[k] == id) {
      itemQuantity = quantity;
      return kFirstBoosterPicture + static_cast<int>(k);
    }
  // An unknown reward shows as gold and pays nothing.
  engine::Log::Warning("Daily reward: unknown item id " + std::to_string(id) + "; shown as gold, pays nothing");
  itemId = RewardGold;
  return 0;
}

void DailyBtnController::Init(int id, int quantity, int day, int ReceivedProgress, bool canDouble,
                              std::function<void()> onClose) {
  const int next = ReceivedProgress + 1;
  date = day;
  if (dayLabelText) dayLabelText->text = Localization::GetTranslation("daily_reward_day") + std::to_string(day);
  const int index = GetItemIndex(id, quantity);
  auto picture = [this](int i) { return i >= 0 && i < static_cast<int>(itemSprites.size()) ? itemSprites[i] : ""; };
  if (itemSprite) itemSprite->sprite = picture(index);
  if (highlightSprite) highlightSprite->SetActive(day == next);
  if (tickIconSprite) tickIconSprite->SetActive(day < next);
  auto background = [this](size_t i) { return i < backgroundImages.size() ? backgroundImages[i] : ""; };
  canClamed = day == next;
  std::string look = background(0);
  if (day == next || day == 3) look = background(1);
  else if (day == 7) look = background(2);
  if (panelSprite) panelSprite->sprite = look;
  if (day == 7)
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) rect->sizeDelta = {512, 328};
  if ((day == 3 || day == 7) && id == RewardRuby && itemSprite) itemSprite->sprite = picture(BigRubySprite);
  if (quantityLabelText) {
    quantityLabelText->gameObject()->SetActive(day >= next);
    quantityLabelText->text = "x" + std::to_string(quantity);
  }
  canDoubleReward = canDouble;
  onCloseCallback = std::move(onClose);
}

void DailyBtnController::OnClick() {
  if (!canClamed) return;
  auto* popup = engine::Object::FindObjectOfType<RewardPanelController>(true);
  if (!popup) {
    // Without the popup nothing could be paid: the day stays open.
    engine::Log::Error("Daily reward: no reward popup in the scene; day " + std::to_string(date) + " left open");
    return;
  }
  // A day is claimed once, however fast the taps come.
  canClamed = false;
  const int progress = Prefs::GetInt(DailyRewardController::ProgressKey, 0) + 1;
  Prefs::SetInt(DailyRewardController::ProgressKey, progress);
  if (progress % DailyRewardController::DaysPerWeek == 0) {
    Prefs::SetInt(DailyRewardController::ProgressKey, 0);
    Prefs::SetInt(DailyRewardController::WeekKey, Prefs::GetInt(DailyRewardController::WeekKey, 0) + 1);
  }
  Prefs::SetInt(DailyRewardController::LastDateKey, DailyRewardController::Today());
  if (onCloseCallback) onCloseCallback();
  std::vector<int> items, amounts;
  if (itemQuantity != 0) {
    items.push_back(itemId);
    amounts.push_back(itemQuantity);
  }
  popup->Init(goldQuantity, rubyQuantity, time, items, amounts, canDoubleReward, "x2Daily", nullptr);
}
