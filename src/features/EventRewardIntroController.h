// The preview of an event chest's contents: up to three cards (gold, rubies,
// minutes of unlimited energy, boosters, in that order) and the time left in
// the event's week, counted from the restaurant's week stamp when it opens.
// Play opens the map of its restaurant; Close just closes. The back key
// leaves it alone.
#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "ui/UIView.h"

class EventRewardIntroController : public UIView {
 public:
  int eventId = 51;
  std::vector<engine::Ref<engine::Object>> rewardElements;  // 6 cards: [0]; [1], [2]; [3], [4], [5]
  std::string coinIcon;
  std::string rubyIcon;
  std::string energyIcon;
  std::string itemIcon;
  std::string popUpClip;
  engine::Ref<engine::Text> countDownText;
  int goldAmount = 0;
  int rubyAmount = 0;
  int unlimitedEnergyTime = 0;  // minutes
  int itemAmount = 0;
  TV_BEHAVIOUR(EventRewardIntroController, UIView, eventId, rewardElements, coinIcon, rubyIcon, energyIcon, itemIcon,
               popUpClip, countDownText, goldAmount, rubyAmount, unlimitedEnergyTime, itemAmount)

  static constexpr float HideDelay = 0.2f;
  // The event's countdown runs three days from the week stamp.
  static constexpr int CountDownSeconds = 259200;

  EventRewardIntroController* Spawn(int gold, int ruby, int unlimitEnergyTime, int items, engine::Object* canvasOverlay);
  void Init(int gold, int ruby, int unlimitEnergyTime, int items);
  std::vector<engine::Object*> GetRewardElements(int totalCard) const;
  void OnClickPlay();
  void OnClickClose();
  void OnHide() override { OnClickClose(); }
};
