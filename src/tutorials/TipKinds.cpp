#include "tutorials/TipKinds.h"

#include <array>
#include <string>

#include "engine/Log.h"
#include "engine/Object.h"
#include "level/Machine.h"
#include "menu/MainMenuController.h"
#include "platform/Analytics.h"
#include "platform/Localization.h"
#include "platform/Services.h"
#include "ui/UIController.h"

namespace {

std::string Tr(const char* key) { return Localization::GetTranslation(key); }

// The translation of the phrase for condition type 1, 2 or 3; empty for any other type.
std::string ByCondition(int conditionType, const std::array<const char*, 3>& keys) {
  if (conditionType < 1 || conditionType > 3) return {};
  return Tr(keys[static_cast<size_t>(conditionType - 1)]);
}

void LockBackKey() {
  if (UIController* ui = UIController::Instance()) ui->SetCanBack(false);
}

// An analytics event with one parameter named by the number, valued 1.
void LogNumbered(const std::string& event, int number) {
  platform::Services::Analytics().LogEvent(event, {{std::to_string(number), int64_t{1}}});
}

// The payload holds the entries the kind reads; else the message is not for it.
bool Reads(const GameEvent& tip, const Message& message, size_t entries) {
  if (message.Count() >= entries) return true;
  engine::Log::Warning("Tip \"" + tip.name + "\": message " + std::to_string(static_cast<int>(message.type)) + " has " +
                       std::to_string(message.Count()) + " entries, " + std::to_string(entries) +
                       " needed; not handled");
  return false;
}

// The popup template is content; a tip without one cannot show.
template <class T>
bool HasPanel(const GameEvent& tip, const engine::Ref<T>& panel) {
  if (panel) return true;
  engine::Log::Error("Tip \"" + tip.name + "\" has no popup template");
  return false;
}

}  // namespace

std::shared_ptr<GameEvent> GameEvent::Create(const std::string& kind) {
  if (kind == ConditionTutorial::TvKindName) return std::make_shared<ConditionTutorial>();
  if (kind == TimeLimitTutorial::TvKindName) return std::make_shared<TimeLimitTutorial>();
  if (kind == ConditionViolateTutorial::TvKindName) return std::make_shared<ConditionViolateTutorial>();
  if (kind == FoodTutorial::TvKindName) return std::make_shared<FoodTutorial>();
  if (kind == FoodTossTutorial::TvKindName) return std::make_shared<FoodTossTutorial>();
  if (kind == HeartGoalTutorial::TvKindName) return std::make_shared<HeartGoalTutorial>();
  if (kind == PlayBtnTutorial::TvKindName) return std::make_shared<PlayBtnTutorial>();
  return nullptr;
}

std::string ConditionTutorial::ConditionText(int conditionType) {
  return ByCondition(conditionType, {"tut_burned_condidtion", "tut_throw_condidtion", "tut_cus_leave_condition"});
}

void ConditionTutorial::HandleMessage(const Message& message) {
  if (!Reads(*this, message, 3) || message.IntAt(2) != condition || !HasPanel(*this, tutorialPanel)) return;
  isCompleted = true;
  tutorialPanel->Spawn(ConditionText(condition));
  UnRegister();
}

void TimeLimitTutorial::HandleMessage(const Message& message) {
  if (!Reads(*this, message, 2) || message.IntAt(1) != limit || !HasPanel(*this, tutorialPanel)) return;
  LockBackKey();
  isCompleted = true;
  tutorialPanel->Spawn(Tr("tut_time_limit"));
  LogNumbered("tut_limit_violate", limit);
  UnRegister();
}

std::string ConditionViolateTutorial::ViolationText(int conditionType) {
  return ByCondition(conditionType, {"tut_burn_violate", "tut_throw_violate", "tut_cus_leave_violate"});
}

void ConditionViolateTutorial::HandleMessage(const Message& message) {
  if (!Reads(*this, message, 2) || message.IntAt(0) != condition || !HasPanel(*this, tutorialPanel)) return;
  tutorialPanel->Spawn(message.PositionAt(1), ViolationText(condition));
  LogNumbered("tut_condition_violate", condition);
}

void FoodTutorial::HandleMessage(const Message& message) {
  if (!Reads(*this, message, 2) || message.IntAt(0) != foodId || !HasPanel(*this, tutorialPanel)) return;
  tutorialPanel->Spawn(message.PositionAt(1));
  LogNumbered("tut_food_first_time", foodId);
  isCompleted = true;
  UnRegister();
}

void FoodTossTutorial::HandleMessage(const Message& message) {
  if (!Reads(*this, message, 3) || !HasPanel(*this, tutorialPanel)) return;
  // Under the no-throw condition the tip waits for another level.
  if (message.IntAt(0) == 2) return;
  Machine* station = message.ComponentAt<Machine>(2);
  if (!station) return;
  isCompleted = true;
  tutorialPanel->Spawn(station);
  LogNumbered("tut_food_burned", station->id);
  UnRegister();
}

void HeartGoalTutorial::HandleMessage(const Message& message) {
  if (!Reads(*this, message, 1) || !HasPanel(*this, tutorialPanel)) return;
  LockBackKey();
  isCompleted = true;
  tutorialPanel->Spawn(message.PositionAt(0));
  UnRegister();
}

void PlayBtnTutorial::HandleMessage(const Message& message) {
  if (!Reads(*this, message, 2) || message.IntAt(0) != chapter || message.IntAt(1) != level ||
      !HasPanel(*this, tutorialPanel))
    return;
  LockBackKey();
  isCompleted = true;
  MainMenuController* menu = engine::Object::FindObjectOfType<MainMenuController>();
  engine::Object* parent = menu ? menu->cameraCanvas.get() : nullptr;
  engine::Object::Instantiate(tutorialPanel->gameObject(), parent)->SetActive(true);
  UnRegister();
}
