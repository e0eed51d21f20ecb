/*
 * Fills the lose screen, plays its entrance and takes the player out of the level. Init sets the
 * icons and progress text, then starts Opening, which reveals the frame and settles into the idle
 * loop. Replay checks the energy and the chapter's scene before it spends anything; upgrade goes
 * to the main menu, with an interstitial first when one may be shown. Both handlers pass through
 * FirstPress before they act, and hiding the panel takes the upgrade path.
 */
#include "level/LosePanelController.h"

#include "app/SceneController.h"
#include "data/DataController.h"
#include "data/LevelDataController.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "level/GameController.h"
#include "level/PlayedLevel.h"
#include "services/AdsController.h"

TV_REGISTER_BEHAVIOUR(LosePanelController);
TV_REGISTER_METHOD(LosePanelController, OnClickReplay);
TV_REGISTER_METHOD(LosePanelController, OnClickUpgrade);

namespace {

// An index outside the list leaves the image as it was: an objective type of 0 arrives here as -1
// and changes nothing.
void SetSprite(const engine::Ref<engine::Image>& image, const std::vector<std::string>& sprites, int index) {
  if (image && index >= 0 && index < static_cast<int>(sprites.size())) image->sprite = sprites[index];
}

void LoadScene(const std::string& name) {
  if (SceneController* scenes = SceneController::Instance()) scenes->LoadScene(name, true);
}

}  // namespace

void LosePanelController::Init(int objectiveType, const std::string& objectiveProgress, bool targetViolate,
                               bool conditionViolate, int conditionType) {
  isTargetViolate = targetViolate;
  isConditionViolate = conditionViolate;
  OpenPanel(nullptr);
  SetSprite(objectiveIcon, objectiveSprites, objectiveType - 1);
  if (objectiveProgressText) objectiveProgressText->text = objectiveProgress;
  // Condition types count from 1: type 2 takes conditionSprites[1], while 0 or less hides both the
  // icon and its tick.
  const bool hasCondition = conditionType >= 1;
  if (conditionIcon) conditionIcon->gameObject()->SetActive(hasCondition);
  if (conditionTick) conditionTick->gameObject()->SetActive(hasCondition);
  if (hasCondition) {
    SetSprite(conditionIcon, conditionSprites, conditionType - 1);
    SetSprite(conditionTick, tickSprites, conditionViolate ? 0 : 1);
  }
  // Hidden again at each Init, because Opening brings the frame in 0.05 s after the animation
  // starts.
  if (endPanelFrame) endPanelFrame->SetActive(false);
  gameObject()->SetActive(true);
  StartCoroutine(Opening());
}

engine::Routine LosePanelController::Opening() {
  if (skeletonAnimation) skeletonState = &skeletonAnimation->state();
  if (skeletonState) skeletonState->SetAnimation(0, "start_lose", false);
  co_await engine::WaitForSeconds(0.05);
  if (endPanelFrame) endPanelFrame->SetActive(true);
  // With the 0.05 s above, the idle loop replaces start_lose 2 s after it began.
  co_await engine::WaitForSeconds(1.95);
  if (skeletonState) skeletonState->SetAnimation(0, "idle_lose", true);
}

void LosePanelController::OnClickReplay() {
  DataController* hub = DataController::Instance();
  if (!hub) return;
  if (!hub->IsUnlimitedEnergy() && hub->Energy() <= 0) {
    if (energyPanelTemplate) energyPanelTemplate->Spawn(gameObject()->parent(), {});
    else engine::Log::Warning("LosePanelController: no energy panel to open");
    return;
  }
  LevelDataController* levels = LevelDataController::Instance();
  // Without a current level, the hub's chapter decides which scene is replayed.
  const int chapter = levels && levels->currentLevel ? levels->currentLevel->chapter : hub->currentChapter;
  const std::optional<std::string> scene = hub->GetGamePlayScene(chapter);
  if (!scene) {
    // No energy is spent on a replay that cannot load.
    engine::Log::Warning("LosePanelController: chapter " + std::to_string(chapter) + " has no play scene");
    return;
  }
  // The refusals above return before this guard, so a press that just opened the energy panel has
  // not reached FirstPress.
  if (!FirstPress()) return;
  if (!hub->IsUnlimitedEnergy()) hub->SetEnergy(hub->Energy() - 1);
  LoadScene(*scene);
}

void LosePanelController::OnClickUpgrade() {
  if (!FirstPress()) return;
  AdsController* ads = AdsController::Instance();
  const PlayedLevel level = PlayedLevel::Current();
  if (!ads || !ads->CanShowIntersAds(level.chapter, level.id, 2)) {
    LoadScene("MainMenu");
    return;
  }
  if (auto* controller = engine::Object::FindObjectOfType<GameController>()) controller->isShowAds = true;
  // The menu load is handed over as the callback, not called here, so that it does not cut in on
  // the ad.
  ads->ShowInterstitial([] { LoadScene("MainMenu"); }, "Lose");
}

void LosePanelController::DelayLoadMainmenu() { StartCoroutine(LoadMainMenuLater()); }

engine::Routine LosePanelController::LoadMainMenuLater() {
  co_await engine::WaitForSeconds(0.4);
  LoadScene("MainMenu");
}
