/*
 * Plays, records and, where the level forbids it, reports each thrown food. Both bins pass their
 * throw to TakeThrow and then add their own look, an animation or a lid. Start looks up the level
 * and stamps the time that the report interval is measured from.
 */
#include "level/TrashBinController.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "level/LevelQueries.h"
#include "level/TapPulse.h"
#include "data/Message.h"
#include "data/MessageManager.h"

TV_REGISTER_BEHAVIOUR(TrashBinController);
TV_REGISTER_BEHAVIOUR(TrashBinApplePie);

namespace {

constexpr int kNoThrowCondition = 2;
constexpr float kViolationInterval = 0.25f;

float Now() { return static_cast<float>(engine::Time::time()); }

engine::Ref<GameController> FindLevel(engine::Behaviour* bin) {
  GameController* level = engine::Object::FindObjectOfType<GameController>();
  if (!level)
    engine::Log::Warning(bin->gameObject()->Path() + ": no GameController in the scene; throws go unrecorded");
  return level;
}

// What both bins do with a throw, up to their own look.
void TakeThrow(engine::Behaviour* bin, GameController* level, float& tossTimeStamp, const std::string& sound,
               int foodId) {
  // The stamp moves only on a reported throw. With a report at 10.0 s, a throw at 10.2 is too soon
  // and leaves the stamp, so one at 10.3 reports again.
  if (levelquery::CurrentConditionType() == kNoThrowCondition && level && level->isPlaying &&
      Now() - tossTimeStamp > kViolationInterval) {
    tossTimeStamp = Now();
    levelfx::Vibrate();
    if (MessageManager* bus = MessageManager::Instance())
      bus->SendMessage(Message(BraskoMessageType::OnConditionViolate, {kNoThrowCondition, bin->gameObject()->position(),
                                                                       engine::Ref<engine::Behaviour>(bin)}));
  }
  // Outside the condition above, so a throw too soon to be reported still sounds and is still
  // recorded.
  levelfx::PlaySfx(sound);
  if (level) level->OnPlayerThrowFood(foodId);
}

}  // namespace

void TrashBinController::Start() {
  gameController = FindLevel(this);
  // Counting from the start also keeps a throw in the first quarter second from being reported.
  tossTimeStamp = Now();
}

void TrashBinController::TossTrash(int foodId) {
  TakeThrow(this, gameController.get(), tossTimeStamp, binOpenSound, foodId);
  if (skeletonAnimation) skeletonAnimation->state().SetAnimation(0, "on", false);
}

void TrashBinApplePie::Start() {
  gameController = FindLevel(this);
  tossTimeStamp = Now();
  ShowLid(false);
}

void TrashBinApplePie::TossTrash(int foodId) {
  TakeThrow(this, gameController.get(), tossTimeStamp, binOpenSound, foodId);
  ShowLid(true);
  StartCoroutine(CloseLid());
}

engine::Routine TrashBinApplePie::CloseLid() {
  co_await engine::WaitForSeconds(kLidOpenSeconds);
  ShowLid(false);
}

void TrashBinApplePie::ShowLid(bool open) {
  // Exactly one of the two objects shows at a time; either may be left unset.
  if (Open) Open->SetActive(open);
  if (Close) Close->SetActive(!open);
}
