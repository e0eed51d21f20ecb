/*
 * Shows the level's goals, then announces the game start and removes its own object. Start copies
 * the current level into levelData, and both the icons and the later message read that copy. Show
 * runs as a coroutine beside this setup and holds the back key off until its wait ends.
 */
#include "level/GoalsTarget.h"

#include "data/DataController.h"
#include "data/LevelDataController.h"
#include "engine/anim/Animator.h"
#include "engine/view/SpriteRenderer.h"
#include "level/LevelIcons.h"
#include "data/MessageManager.h"
#include "ui/UIController.h"

TV_REGISTER_BEHAVIOUR(GoalsTarget);

void GoalsTarget::Start() {
  if (LevelDataController* levels = LevelDataController::Instance(); levels && levels->currentLevel)
    levelData = *levels->currentLevel;
  StartCoroutine(Show());
  levelicons::ShowTypeSprite(objectiveIcon.get(), objectiveSprites, levelData.ObjectiveType(), "objective");
  if (objectiveText) objectiveText->text = std::to_string(levelData.Objective());
  if (levelData.ConditionType() <= 0) {
    if (conditionIcon)
      if (auto* renderer = conditionIcon->GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(false);
    // The objective alone stands in the middle of the board.
    for (engine::Object* o : {objectiveIcon.get(), objectiveText ? objectiveText->gameObject() : nullptr})
      if (o) {
        // Icon and text move by the same 0.65, which keeps their spacing: an icon at x -0.65 lands
        // on 0.
        const engine::Vec3 p = o->position();
        o->SetPosition({p.x + 0.65f, p.y, 0});
      }
  } else {
    levelicons::ShowTypeSprite(conditionIcon.get(), conditionSprites, levelData.ConditionType(), "condition");
  }
  anim = gameObject()->GetComponent<engine::Animator>();
}

engine::Routine GoalsTarget::Show() {
  if (UIController* ui = UIController::Instance()) ui->SetCanBack(false);
  co_await engine::WaitForSeconds(4);
  // The controller is looked up again, since the one found before the wait may be gone.
  if (UIController* ui = UIController::Instance()) ui->SetCanBack(true);
  const int chapter = levelData.chapter;
  if (MessageManager* bus = MessageManager::Instance())
    bus->SendMessage(Message(BraskoMessageType::OnGameStart, {levelData.ObjectiveType(), levelData.LimitType(),
                                                              levelData.ConditionType(), chapter, levelData.id}));
  // Destruction comes last because the message is built from this object's levelData.
  engine::Object::Destroy(gameObject());
}
