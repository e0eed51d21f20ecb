// The scripted player and the quests of the main menu: it follows the
// introduction's pointer, claims every finished quest in the quest panel,
// takes the set's gift when it is offered and closes the panel; outside the
// panel it opens it only when there is something to take there.
#include <string>

#include "app/ScriptedPlayerRules.h"
#include "engine/ui/Button.h"
#include "features/Quest.h"
#include "features/QuestController.h"
#include "features/QuestMenuController.h"
#include "features/QuestPanelController.h"
#include "menu/MainMenuController.h"
#include "ui/UIController.h"

namespace autoplay {

namespace {

// A button under `root` on screen bound to the method, or null.
engine::Object* BoundButton(const engine::Object* root, std::string_view method) {
  engine::Button* button = FirstShown(ButtonsBoundTo(method), [&](const engine::Button& b) {
    for (const engine::Object* o = b.gameObject(); o; o = o->parent())
      if (o == root) return true;
    return false;
  });
  return button ? button->gameObject() : nullptr;
}

bool Shown(const engine::Ref<engine::Object>& o) { return o && o->activeInHierarchy(); }

bool TapOnce(const Fingers& hands, engine::Object* target, const std::string& why) {
  if (!target || hands.resting(target)) return true;
  hands.tap(target, why, false);
  return true;
}

// Something waits in the panel: a quest to claim or the set's gift.
bool WorthOpening(const QuestController& quests) {
  if (quests.HasClaimableQuest()) return true;
  return quests.questsListed && !quests.activeQuests.empty() && !quests.HasUncompletedQuest() &&
         !QuestController::ClaimState();
}

}  // namespace

bool QuestTap(const Fingers& hands) {
  for (QuestMenuController* menu : engine::Object::FindObjectsOfType<QuestMenuController>()) {
    engine::Object* pointer = menu->tutorialPointer();
    if (!pointer || !pointer->activeInHierarchy()) continue;
    auto* button = pointer->GetComponentInChildren<engine::Button>();
    if (button) return TapOnce(hands, button->gameObject(), "follows the quest pointer");
  }
  for (QuestPanelController* panel : engine::Object::FindObjectsOfType<QuestPanelController>()) {
    if (!InPlay(panel)) continue;
    // Closing: left to go.
    if (panel->isClosing()) return true;
    for (QuestElementController* row : engine::Object::FindObjectsOfType<QuestElementController>()) {
      if (!InPlay(row) || !Shown(row->claimBtn)) continue;
      const Quest* quest = QuestController::Instance() ? QuestController::Instance()->ActiveQuest(row->questIndex)
                                                       : nullptr;
      return TapOnce(hands, row->claimBtn.get(), "claims the quest " + (quest ? quest->name : std::string("?")));
    }
    if (Shown(panel->claimBtn)) return TapOnce(hands, panel->claimBtn.get(), "takes the quests' gift");
    return TapOnce(hands, BoundButton(panel->gameObject(), "QuestPanelController.OnClickClose"),
                   "closes the quest panel");
  }
  const QuestController* quests = QuestController::Instance();
  auto* menu = engine::Object::FindObjectOfType<QuestMenuController>();
  auto* main = engine::Object::FindObjectOfType<MainMenuController>();
  if (!quests || !menu || !main || !Shown(menu->questBtn) || !WorthOpening(*quests)) return false;
  // Only from the globe, with no popup over it.
  const UIController* ui = UIController::Instance();
  if ((ui && ui->StackLenght() > 0) || (main->detailPanel && main->detailPanel->isOpened)) return false;
  if (hands.resting(menu->questBtn.get())) return false;
  hands.tap(menu->questBtn.get(), "opens the quests", false);
  return true;
}

}  // namespace autoplay
