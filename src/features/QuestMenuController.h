// The quests in the main menu: the quest button (shown once quests are
// unlocked) with its two dots, "new set" and "a quest to claim"; the toast
// that plays the progress each active quest made since it was last shown;
// and the one-time pointer that introduces the button.
#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

class Quest;

class QuestFloatUpNotification : public engine::Behaviour {
 public:
  static constexpr double AppearWait = 0.5;
  static constexpr double FillSeconds = 0.75;
  static constexpr double TickWait = 0.25;

  engine::Ref<engine::Text> tittle;
  engine::Ref<engine::Text> description;
  engine::Ref<engine::Text> progressText;
  float originProgressWidth = 0;
  engine::Ref<engine::RectTransform> progressBar;
  engine::Ref<engine::Object> tickImage;
  TV_BEHAVIOUR(QuestFloatUpNotification, engine::Behaviour, tittle, description, progressText, originProgressWidth,
               progressBar, tickImage)

  // Shows the quest from the progress last shown and plays it up to its count.
  void Init(const Quest& quest);
  void HideFloatNotification();

 private:
  engine::Routine Play(int from, int to, int threshold);
  float WidthOf(int count, int threshold) const;
};

class QuestMenuController : public engine::Behaviour {
 public:
  static constexpr double kTapGuard = 0.5;
  static constexpr double kToastSeconds = 2.25;
  static constexpr double kPointerDelay = 1;
  // The completion id of the quests' introduction.
  static constexpr int kQuestTutorial = 7;

  engine::Ref<engine::Object> newQuestNoti;
  engine::Ref<engine::Object> questCompletedNoti;
  engine::Ref<engine::Object> questBtn;
  engine::Ref<engine::Object> questPanelTemplate;
  engine::Ref<engine::Object> questTutorialTemplate;
  engine::Ref<engine::Object> cameraCanvas;
  engine::Ref<QuestFloatUpNotification> floatUpNotification;
  TV_BEHAVIOUR(QuestMenuController, engine::Behaviour, newQuestNoti, questCompletedNoti, questBtn, questPanelTemplate,
               questTutorialTemplate, cameraCanvas, floatUpNotification)

  // Scaled time of the last tap on the button that was taken.
  float clickTimeStamp = -1;

  void Start() override;
  void DisplayQuestIcon();
  void OnClickQuestBtn();
  // Once quests are unlocked, the first time: notes the introduction and
  // points at the button a moment later.
  void DisplayQuestTutorial();
  // The introduction's pointer while it is shown.
  engine::Object* tutorialPointer() const { return pointer_.get(); }

 private:
  engine::Routine ToastLoop();
  engine::Routine ShowPointer();
  engine::Ref<engine::Object> pointer_;
};
