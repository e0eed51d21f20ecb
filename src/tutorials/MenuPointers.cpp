#include "tutorials/MenuPointers.h"

#include "engine/Event.h"
#include "menu/DetailPanelController.h"
#include "menu/KeyBoxBtnController.h"
#include "menu/LevelSelectorController.h"
#include "menu/MainMenuController.h"
#include "platform/Analytics.h"
#include "platform/Services.h"
#include "tutorials/PointerSteps.h"

TV_REGISTER_BEHAVIOUR(Level6_2TutorialPanel);
TV_REGISTER_METHOD(Level6_2TutorialPanel, OnClickLevelBtnTut);
TV_REGISTER_METHOD(Level6_2TutorialPanel, OnClickPlay);
TV_REGISTER_BEHAVIOUR(MysteryBoxTutorialPanel);
TV_REGISTER_METHOD(MysteryBoxTutorialPanel, OnClick);
TV_REGISTER_BEHAVIOUR(ToolPanelTutorial);
TV_REGISTER_METHOD(ToolPanelTutorial, OnClick);

namespace {

using namespace pointers;

constexpr int kLevelMapTab = 1;

void ShowAt(const std::vector<engine::Ref<engine::Object>>& objects, size_t i, bool shown) {
  if (i < objects.size()) Show(objects[i].get(), shown);
}

}  // namespace

void Level6_2TutorialPanel::Start() {
  SetMenuTab(kLevelMapTab);
  StartCoroutine(Appear());
}

engine::Routine Level6_2TutorialPanel::Appear() {
  co_await engine::WaitForSeconds(kShowDelay);
  PlayClip(popUpClip);
  ShowAt(children, 0, true);
}

void Level6_2TutorialPanel::OnClickLevelBtnTut() {
  ShowAt(children, 0, false);
  ShowAt(children, 1, true);
  ShowAt(children, 2, true);
}

void Level6_2TutorialPanel::OnClickPlay() {
  // The back key stays locked: the level that Play starts releases it.
  if (auto* map = engine::Object::FindObjectOfType<LevelSelectorController>()) map->OnClickPlay();
  platform::Services::Analytics().LogEvent(std::string(platform::AnalyticsNames::EventTutorialComplete), {});
  engine::Object::Destroy(gameObject());
}

MysteryBoxTutorialPanel* MysteryBoxTutorialPanel::Spawn(engine::Vec3 spawnPos, KeyBoxBtnController* box) {
  SetCanBack(false);
  engine::Object* o = engine::Object::Instantiate(gameObject(), nullptr);
  o->SetActive(true);
  auto* pointer = o->GetComponent<MysteryBoxTutorialPanel>();
  pointer->box_ = box;
  PlayClip(pointer->popUpClip);
  if (pointer->mask) pointer->mask->SetPosition({spawnPos.x, spawnPos.y, pointer->mask->position().z});
  if (pointer->hand)
    pointer->hand->SetPosition({spawnPos.x + kHandRight, spawnPos.y - kHandDown, pointer->hand->position().z});
  return pointer;
}

void MysteryBoxTutorialPanel::OnClick() {
  SetCanBack(true);
  platform::Services::Analytics().LogEvent("tut_mystery_key_box", {});
  KeyBoxBtnController* box = box_ ? box_.get() : engine::Object::FindObjectOfType<KeyBoxBtnController>();
  if (box) box->OnClickBox();
  engine::Object::Destroy(gameObject());
}

ToolPanelTutorial* ToolPanelTutorial::Spawn() {
  engine::Object* o = engine::Object::Instantiate(gameObject(), nullptr);
  o->SetActive(true);
  return o->GetComponent<ToolPanelTutorial>();
}

void ToolPanelTutorial::Start() {
  PlayClip(popUpClip);
  StartCoroutine(Arm());
}

engine::Routine ToolPanelTutorial::Arm() {
  SetMenuTab(kPopupTab);
  ShowAll(children, false);
  canClick = false;
  co_await engine::WaitForSeconds(kTapDelay);
  canClick = true;
  ShowAll(children, true);
}

void ToolPanelTutorial::OnClick() {
  if (!canClick) return;
  SetCanBack(true);
  if (auto* detail = engine::Object::FindObjectOfType<DetailPanelController>()) detail->OnClickMachineUpgrade();
  engine::Object::Destroy(gameObject());
}
