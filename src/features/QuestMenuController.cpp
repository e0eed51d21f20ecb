#include "features/QuestMenuController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/DataController.h"
#include "engine/Ease.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "features/Quest.h"
#include "features/QuestController.h"
#include "menu/MainMenuController.h"

TV_REGISTER_BEHAVIOUR(QuestFloatUpNotification);
TV_REGISTER_BEHAVIOUR(QuestMenuController);
TV_REGISTER_METHOD(QuestMenuController, OnClickQuestBtn);
TV_REGISTER_METHOD(QuestMenuController, DisplayQuestTutorial);

namespace {

std::string Fraction(int count, int threshold) { return std::to_string(count) + "/" + std::to_string(threshold); }

void PlayState(engine::Object* o, const std::string& state) {
  if (auto* animator = o->GetComponent<engine::Animator>()) animator->Play(state);
}

}  // namespace

// ---- the toast ----

float QuestFloatUpNotification::WidthOf(int count, int threshold) const {
  if (threshold == 0) return originProgressWidth;
  return originProgressWidth * static_cast<float>(count) / static_cast<float>(threshold);
}

void QuestFloatUpNotification::Init(const Quest& quest) {
  if (tittle) tittle->text = quest.Name();
  if (description) description->text = quest.Description();
  if (progressText) progressText->text = Fraction(quest.tmpCount, quest.rewardThreshold);
  if (progressBar) progressBar->sizeDelta.x = WidthOf(quest.tmpCount, quest.rewardThreshold);
  if (tickImage) tickImage->SetActive(false);
  gameObject()->SetActive(true);
  StopAllCoroutines();
  StartCoroutine(Play(quest.tmpCount, quest.count, quest.rewardThreshold));
}

engine::Routine QuestFloatUpNotification::Play(int from, int to, int threshold) {
  PlayState(gameObject(), "Appear");
  co_await engine::WaitForSeconds(AppearWait);
  const float start = WidthOf(from, threshold);
  const float end = WidthOf(to, threshold);
  for (double t = 0; t < FillSeconds;) {
    co_await engine::NextFrame{};
    t = std::min(FillSeconds, t + engine::Time::deltaTime());
    const float width = start + (end - start) * engine::Evaluate(engine::Ease::OutQuint, static_cast<float>(t / FillSeconds));
    if (progressBar) progressBar->sizeDelta.x = width;
    if (progressText && originProgressWidth != 0)
      progressText->text = Fraction(static_cast<int>(width * static_cast<float>(threshold) / originProgressWidth), threshold);
  }
  if (tickImage && to >= threshold) tickImage->SetActive(true);
  if (progressText) progressText->text = Fraction(to, threshold);
  co_await engine::WaitForSeconds(TickWait);
  PlayState(gameObject(), "Disappear");
}

void QuestFloatUpNotification::HideFloatNotification() { gameObject()->SetActive(false); }

// ---- the menu ----

void QuestMenuController::Start() {
  DisplayQuestIcon();
  if (QuestController* quests = QuestController::Instance()) quests->InitiateQuest();
  StartCoroutine(ToastLoop());
  DisplayQuestTutorial();
}

void QuestMenuController::DisplayQuestIcon() {
  const QuestController* quests = QuestController::Instance();
  if (questBtn) questBtn->SetActive(QuestController::IsQuestUnlocked());
  if (newQuestNoti) newQuestNoti->SetActive(quests && quests->newQuestActived);
  if (questCompletedNoti) questCompletedNoti->SetActive(quests && quests->HasClaimableQuest());
}

void QuestMenuController::OnClickQuestBtn() {
  if (QuestController* quests = QuestController::Instance()) quests->newQuestActived = false;
  if (newQuestNoti) newQuestNoti->SetActive(false);
  if (questCompletedNoti) questCompletedNoti->SetActive(false);
  const float now = static_cast<float>(engine::Time::time());
  if (clickTimeStamp >= 0 && now - clickTimeStamp < kTapGuard) return;
  clickTimeStamp = now;
  auto* menu = engine::Object::FindObjectOfType<MainMenuController>();
  if (menu && menu->isRewarding) return;
  if (!questPanelTemplate || !cameraCanvas) {
    engine::Log::Error("QuestMenuController: no quest panel to open");
    return;
  }
  engine::Object::Instantiate(questPanelTemplate.get(), cameraCanvas.get())->SetActive(true);
}

engine::Routine QuestMenuController::ToastLoop() {
  co_await engine::NextFrame{};
  QuestController* quests = QuestController::Instance();
  if (!quests) co_return;
  // The quests as listed now; one that leaves the list meanwhile is skipped.
  const std::vector<Quest*> listed = quests->activeQuests;
  for (Quest* quest : listed) {
    quests = QuestController::Instance();
    if (!quests || !quests->IsActive(quest) || quest->isClaimed || quest->count == quest->tmpCount) continue;
    if (floatUpNotification) floatUpNotification->Init(*quest);
    co_await engine::WaitForSeconds(kToastSeconds);
    quests = QuestController::Instance();
    if (quests && quests->IsActive(quest)) quest->tmpCount = quest->count;
  }
  if (floatUpNotification) floatUpNotification->HideFloatNotification();
}

void QuestMenuController::DisplayQuestTutorial() {
  DataController* hub = DataController::Instance();
  if (!hub || !QuestController::IsQuestUnlocked()) return;
  std::vector<int>& done = hub->GetTutorialData();
  if (std::find(done.begin(), done.end(), kQuestTutorial) != done.end()) return;
  done.push_back(kQuestTutorial);
  hub->SaveData(true);
  StartCoroutine(ShowPointer());
}

engine::Routine QuestMenuController::ShowPointer() {
  co_await engine::WaitForSeconds(kPointerDelay);
  if (!questTutorialTemplate || !cameraCanvas) {
    engine::Log::Error("QuestMenuController: no quest pointer to show");
    co_return;
  }
  engine::Object* pointer = engine::Object::Instantiate(questTutorialTemplate.get(), cameraCanvas.get());
  pointer->SetActive(true);
  pointer_ = pointer;
  auto* button = pointer->GetComponentInChildren<engine::Button>(true);
  if (!button) {
    engine::Log::Error("QuestMenuController: the quest pointer has no button");
    co_return;
  }
  engine::Ref<QuestMenuController> self = this;
  engine::Ref<engine::Object> shown = pointer;
  button->onClick.AddListener(pointer, [self] {
    if (self) self->OnClickQuestBtn();
  });
  button->onClick.AddListener(pointer, [shown] {
    if (shown) engine::Object::Destroy(shown.get());
  });
}
