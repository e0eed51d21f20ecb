#include "features/EventRewardIntroController.h"

#include <cmath>

#include "data/DataController.h"
#include "data/EventDataController.h"
#include "engine/Prefs.h"
#include "features/EventLevelSelectorController.h"

TV_REGISTER_BEHAVIOUR(EventRewardIntroController);
TV_REGISTER_METHOD(EventRewardIntroController, OnClickPlay);
TV_REGISTER_METHOD(EventRewardIntroController, OnClickClose);

namespace {

void FillCard(engine::Object* card, const std::string& icon, const std::string& amount) {
  if (!card) return;
  card->SetActive(true);
  if (!card->children().empty())
    if (auto* image = card->children().front()->GetComponent<engine::Image>()) image->sprite = icon;
  if (auto* label = card->GetComponentInChildren<engine::Text>(true)) label->text = amount;
}

}  // namespace

EventRewardIntroController* EventRewardIntroController::Spawn(int gold, int ruby, int unlimitEnergyTime, int items,
                                                              engine::Object* canvasOverlay) {
  engine::Object* o = engine::Object::Instantiate(gameObject(), canvasOverlay);
  o->SetActive(true);
  auto* popup = o->GetComponent<EventRewardIntroController>();
  popup->Init(gold, ruby, unlimitEnergyTime, items);
  return popup;
}

std::vector<engine::Object*> EventRewardIntroController::GetRewardElements(int totalCard) const {
  auto at = [this](size_t i) { return i < rewardElements.size() ? rewardElements[i].get() : nullptr; };
  if (totalCard == 1) return {at(0)};
  if (totalCard == 2) return {at(1), at(2)};
  return {at(3), at(4), at(5)};
}

void EventRewardIntroController::Init(int gold, int ruby, int unlimitEnergyTime, int items) {
  OpenPanel(gameObject(), popUpClip, BackKey::Ignores);
  goldAmount = rubyAmount = unlimitedEnergyTime = itemAmount = 0;
  for (const auto& card : rewardElements)
    if (card) card->SetActive(false);
  struct Kind {
    std::string icon;
    std::string amount;
  };
  std::vector<Kind> kinds;
  if (gold > 0) kinds.push_back({coinIcon, std::to_string(goldAmount = gold)});
  if (ruby > 0) kinds.push_back({rubyIcon, std::to_string(rubyAmount = ruby)});
  if (unlimitEnergyTime > 0)
    kinds.push_back({energyIcon, std::to_string(unlimitedEnergyTime = unlimitEnergyTime) + " mins"});
  if (items > 0) kinds.push_back({itemIcon, std::to_string(itemAmount = items)});
  const std::vector<engine::Object*> cards = GetRewardElements(static_cast<int>(kinds.size()));
  for (size_t i = 0; i < kinds.size() && i < cards.size(); ++i) FillCard(cards[i], kinds[i].icon, kinds[i].amount);

  const float now = static_cast<float>(DataController::NowStamp());
  float stamp = 0;
  if (eventId == 51) stamp = engine::Prefs::GetFloat(EventDataController::EVENT_TIME_STAMP, now);
  else if (eventId == 52) stamp = engine::Prefs::GetFloat(EventDataController::EVENT_TIME_STAMP_2, now);
  const int s = static_cast<int>(std::trunc(CountDownSeconds - static_cast<double>(now) + stamp));
  if (countDownText)
    countDownText->text = std::to_string(s / 3600) + "h " + std::to_string(s / 60 - (s / 3600) * 60) + "m";
}

void EventRewardIntroController::OnClickPlay() {
  if (!FirstPress()) return;
  const int chapter = eventId;
  ClosePanel(gameObject(), HideDelay, CloseAction::Destroy, [chapter] {
    for (EventLevelSelectorController* map : engine::Object::FindObjectsOfType<EventLevelSelectorController>(true))
      if (map->eventResId == chapter) {
        map->Init(chapter);
        return;
      }
  });
}

void EventRewardIntroController::OnClickClose() {
  if (!FirstPress()) return;
  ClosePanel(gameObject(), HideDelay, CloseAction::Destroy);
}
