/*
 * Toggles the side drawer between its two animations, opens the settings panel and shows the
 * notification dots when the version check reports true. Both buttons share one time stamp, so a
 * tap accepted by either also holds back the other. An ignored tap leaves the stamp alone and does
 * not lengthen the wait.
 */
#include "menu/SandwichPanelController.h"

#include "data/DataController.h"
#include "engine/Event.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "features/SettingPanelController.h"
#include "ui/UIController.h"

TV_REGISTER_BEHAVIOUR(SandwichPanelController);
TV_REGISTER_METHOD(SandwichPanelController, OnClickSandwichBtn);
TV_REGISTER_METHOD(SandwichPanelController, OnClickSettingBtn);

namespace {
float Now() { return static_cast<float>(engine::Time::time()); }
}  // namespace

void SandwichPanelController::Start() {
  anim = gameObject()->GetComponent<engine::Animator>();
  const bool newer = DataController::Instance()->CheckVersion();
  if (sandwichNoti) sandwichNoti->SetActive(newer);
  if (settingNoti) settingNoti->SetActive(newer);
}

void SandwichPanelController::OnHideAchivementNotification(bool /*active*/) {
  // The argument is ignored: the dot follows a new version check, so it can stay lit after a hide
  // request.
  if (sandwichNoti) sandwichNoti->SetActive(DataController::Instance()->CheckVersion());
}

void SandwichPanelController::OnClickSandwichBtn() {
  // The drawer button's own release follows the touch-down that closed the
  // drawer; the gap keeps it from opening the drawer again.
  if (clickTimeStamp >= 0 && Now() - clickTimeStamp < DrawerTapGap) return;
  clickTimeStamp = Now();
  isSandwichOpen = !isSandwichOpen;
  // The suffix picks the layout, and both directions need it so that the drawer closes in the
  // layout matching current progress.
  const char* suffix = DataController::Instance()->GetLevelState(1, 6) > 0 ? "_0" : "_1";
  if (!isSandwichOpen) {
    if (anim) anim->Play(std::string("Disappear") + suffix);
  } else {
    if (anim) anim->Play(std::string("Appear") + suffix);
    if (UIController* ui = UIController::Instance()) ui->SetIsShowSandwichBtn(true);
  }
}

void SandwichPanelController::OnClickSettingBtn() {
  // After a drawer tap at 10.0 s, a settings tap at 10.3 s is dropped and one at 10.5 s passes.
  if (clickTimeStamp >= 0 && Now() - clickTimeStamp < SettingTapGap) return;
  clickTimeStamp = Now();
  if (settingPanel) settingPanel->OnShow();
}
