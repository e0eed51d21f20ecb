/*
 * Pops up the key count of a section and takes the player on to a level that still owes its key.
 * Spawn copies the template, fills the copy through Init and switches the menu to the popup tab.
 * OnClickContinue and OnHide close the copy in the same way, and both do nothing when FirstPress
 * refuses the press.
 */
#include "menu/KeyPanelController.h"

#include "data/DataController.h"
#include "menu/LevelBtnController.h"
#include "menu/LevelSelectorController.h"
#include "menu/MainMenuController.h"

TV_REGISTER_BEHAVIOUR(KeyPanelController);
TV_REGISTER_METHOD(KeyPanelController, OnClickContinue);

namespace {
constexpr int kPopupTab = 5;
}

KeyPanelController* KeyPanelController::Spawn(LevelSelectorController* selector, engine::Object* parent, int totalKeys,
                                              int totalLevels) {
  engine::Object* o = engine::Object::Instantiate(gameObject(), parent);
  o->SetActive(true);
  auto* spawned = o->GetComponent<KeyPanelController>();
  spawned->Init(selector, totalKeys, totalLevels);
  if (auto* menu = engine::Object::FindObjectOfType<MainMenuController>()) menu->setIndexTab(kPopupTab);
  return spawned;
}

void KeyPanelController::Init(LevelSelectorController* selector, int totalKeys, int totalLevels) {
  levelSelector = selector;
  if (keyCount) keyCount->text = std::to_string(totalKeys) + "/" + std::to_string(totalLevels);
  OpenPanel(panel.get(), popUpClip);
}

void KeyPanelController::OnClickContinue() {
  if (!FirstPress()) return;
  ClosePanel(panel.get(), CloseDelay, CloseAction::Destroy);
  DataController* hub = DataController::Instance();
  // The lookup covers the rows built on the map, so a focus level past the section shown finds no
  // button and the tap just closes the panel.
  if (levelSelector)
    if (LevelBtnController* b =
            levelSelector->GetLevelBtn(hub->currentChapter, hub->GetFocusKeyLevel(hub->currentChapter)))
      b->OnSelectLevel();
}

void KeyPanelController::OnHide() {
  if (!FirstPress()) return;
  ClosePanel(panel.get(), CloseDelay, CloseAction::Destroy);
}
