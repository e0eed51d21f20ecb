#include "features/EventLevelSelectorController.h"

#include <algorithm>

#include "app/SceneController.h"
#include "data/DataController.h"
#include "data/ItemType.h"
#include "data/EventDataController.h"
#include "data/LevelDataController.h"
#include "data/MessageManager.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/anim/Animator.h"
#include "features/EnergyController.h"
#include "features/EventStages.h"
#include "menu/ItemBtnController.h"
#include "menu/LevelDetails.h"
#include "menu/LevelMapRows.h"
#include "menu/LevelMapSections.h"
#include "menu/MainMenuController.h"
#include "platform/Analytics.h"
#include "platform/Services.h"
#include "ui/RewardPanelController.h"

TV_REGISTER_BEHAVIOUR(EventLevelSelectorController);
TV_REGISTER_METHOD(EventLevelSelectorController, Init);
TV_REGISTER_METHOD(EventLevelSelectorController, OnClickPlay);
TV_REGISTER_METHOD(EventLevelSelectorController, HidePanel);

namespace {

constexpr int kPopupTab = 5;
constexpr float kTapEffectSeconds = 1;
constexpr const char* kCurrentLevelKey = "current_level";

void Show(const engine::Ref<engine::Object>& o, bool shown) {
  if (o) o->SetActive(shown);
}

std::string Name(int chapter, int id) { return std::to_string(chapter) + "_" + std::to_string(id); }

struct Chest {
  int ruby;
  int minutes;
  int eachItem;  // of the seven boosters; with none, three second chances
};

// What a stage's chest pays, by the highest won level when it is opened.
const Chest* ChestFor(int highest) {
  static const Chest kFirst{0, 60, 0}, kSecond{50, 120, 1}, kThird{50, 120, 2};
  switch (highest) {
    case 5: return &kFirst;
    case 10: return &kSecond;
    case 15: return &kThird;
    default: return nullptr;
  }
}

void PayChest(const Chest& chest) {
  std::vector<int> ids;
  std::vector<int> amounts;
  if (chest.eachItem == 0) {
    ids = {SecondChance};
    amounts = {3};
  } else {
    ids = {Anti_OverCook, DoubleCoin, Instant_Cook, ExtraCustomers, ExtraSeconds, SecondChance, Pudding};
    amounts.assign(ids.size(), chest.eachItem);
  }
  if (auto* reward = engine::Object::FindObjectOfType<RewardPanelController>(true))
    reward->Init(0, chest.ruby, chest.minutes, ids, amounts, false, "", {});
  else engine::Log::Error("Event map: no reward popup in the scene; the chest pays nothing");
}

}  // namespace

// ---- start and building ----

void EventLevelSelectorController::Start() {
  if (levelContainer) levelContainerRect = levelContainer->rect();
  StartCoroutine(StartSequence());
}

engine::Routine EventLevelSelectorController::StartSequence() {
  co_await engine::WaitForSeconds(StartDelay);
  isScrollDirty = false;
  EventDataController* events = EventDataController::Instance();
  LevelDataController* levels = LevelDataController::Instance();
  // Back from one of this restaurant's levels: its map opens again.
  if (events && events->currentChapter > 0 && levels && levels->currentLevel &&
      levels->currentLevel->chapter == eventResId)
    Init(eventResId);
}

levelmap::MapRows<EventLevelBtnContainer> EventLevelSelectorController::Rows() {
  return {activeLvlContainer, levelContainerTemplate, levelContainer, "Event map"};
}

void EventLevelSelectorController::Init(int chapter) {
  StopCoroutine(hiding_);
  levelmap::DestroyRows(activeLvlContainer);
  EventDataController* events = EventDataController::Instance();
  LevelDataController* levels = LevelDataController::Instance();
  if (!events || !levels) {
    engine::Log::Error("Event map: the event store is missing; the map does not open");
    return;
  }
  events->currentChapter = chapter;
  const RestaurantData* restaurant = events->GetRestaurantById(chapter);
  if (restaurantText) restaurantText->text = restaurant ? restaurant->restaurantName : "";
  Show(levelSelectPanel, true);
  const std::optional<LevelData> passed = levels->lastestPassedLevel();

  const eventmap::Stage stage = eventmap::CurrentStage(chapter);
  if (stage.empty()) {
    engine::Log::Error("Event map: restaurant " + std::to_string(chapter) + " has no stages; the map is empty");
    levelmap::FitContent(levelContainer.get(), activeLvlContainer.size());
    return;
  }
  const int keyed = eventmap::KeyedLevels(chapter, stage.end);
  const bool stagePaid = eventmap::ChestPaid(chapter, eventmap::StageOf(stage.highest));
  const int last = stagePaid ? stage.NextEnd() : stage.end;
  const int next = events->GetNextLevel(chapter);
  const int focusKey = events->GetFocusKeyLevel(chapter);
  const int m = std::max(next, focusKey);
  focusLevelIndex = m <= last ? m : std::min(focusKey, last);

  bool chestPlaced = false;
  if (last >= 1)
    chestPlaced =
        Rows().Lay(chapter, last, !(keyed == last && eventmap::ChestPaid(chapter, eventmap::StageOf(last))), false);
  // The chest follows the last level unless every level shown is keyed and paid for.
  if (!chestPlaced && (keyed != last || !stagePaid)) Rows().Place(activeLvlContainer.size(), chapter, {}, true, false);
  levelmap::FitContent(levelContainer.get(), activeLvlContainer.size());

  if (keyed == last && !stagePaid) ScrollTo(last);
  else if (passed && passed->chapter == eventResId) ScrollTo(passed->id);
  engine::Log::Info("Event map: restaurant " + std::to_string(chapter) + " up to level " + std::to_string(last) + ", " +
                    std::to_string(activeLvlContainer.size()) + " rows, focus " + std::to_string(focusLevelIndex));
}

void EventLevelSelectorController::HidePanel() {
  if (levelSelectPanel)
    if (auto* animator = levelSelectPanel->GetComponent<engine::Animator>()) animator->Play("Disappear");
  // A Play still waiting starts nothing once its map is closed.
  StopCoroutine(playing_);
  isLockUI = false;
  StopCoroutine(hiding_);
  hiding_ = StartCoroutine(Hide());
}

engine::Routine EventLevelSelectorController::Hide() {
  co_await engine::WaitForSeconds(HideDelay);
  levelmap::DestroyRows(activeLvlContainer);
  currentLevelBtn = nullptr;
  Show(levelSelectPanel, false);
}

EventLevelBtnController* EventLevelSelectorController::GetLevelBtn(int chapter, int id) const {
  for (const auto& row : activeLvlContainer) {
    if (!row) continue;
    if (auto* container = row->GetComponent<EventLevelBtnContainer>())
      if (EventLevelBtnController* b = container->GetLevelBtn(chapter, id)) return b;
  }
  return nullptr;
}

// ---- selection and scrolling ----

void EventLevelSelectorController::PopPlay() {
  if (!playBtn) return;
  engine::Object* play = playBtn.get();
  const std::string id = "PlayBtn" + std::to_string(engine::Time::time());
  engine::Tween::Scale(play, 1.9f, 0.1f)
      .SetEase(engine::Ease::OutQuint)
      .SetId(id)
      .Append(engine::Tween::Scale(play, 1.7f, 0.1f).SetEase(engine::Ease::InOutQuint))
      .Append(engine::Tween::Scale(play, 1.77f, 0.1f).SetEase(engine::Ease::InQuint));
}

void EventLevelSelectorController::OnSelectLevel(EventLevelBtnController* btn) {
  LevelDataController* levels = LevelDataController::Instance();
  EventDataController* events = EventDataController::Instance();
  if (!levels->currentLevel || !events || !btn) return;
  const LevelData d = *levels->currentLevel;
  const int state = events->GetLevelState(d.chapter, d.id);
  levelmap::ShowDetails({subLevelBtns, objectiveIcon, objectiveText, limitIcon, conditionIcon, objectiveSprites,
                         limitSprites, conditionSprites},
                        d, state);
  if (EventLevelBtnController* old = currentLevelBtn.get()) {
    if (old != btn)
      for (ItemBtnController* booster : engine::Object::FindObjectsOfType<ItemBtnController>())
        booster->OnSelectLevelChange();
    old->OnLostFocus();
  }
  currentLevelBtn = btn;
  // A won event level is not played again.
  Show(playBtn, state <= 0);
  if (state <= 0) PopPlay();
  if (!isScrollDirty) ScrollTo(btn->index);
  engine::Log::Info("Event map: level " + Name(d.chapter, d.id) + " selected");
  if (MessageManager* bus = MessageManager::Instance())
    bus->SendMessage(Message(BraskoMessageType::OnOpenLevelSelect, {d.chapter, d.id}));
}

int EventLevelSelectorController::GetContentScrollPos(int levelIndex) const {
  return levelmap::ContentScrollPos(levelIndex, static_cast<int>(activeLvlContainer.size()));
}

void EventLevelSelectorController::ScrollTo(int level) {
  targetScrollValue = GetContentScrollPos(level);
  isScrollDirty = true;
}

void EventLevelSelectorController::Update() {
  if (!isScrollDirty || !levelContainer) return;
  isScrollDirty = levelmap::ScrollStep(*levelContainer, targetScrollValue, ScrollMinSpeed, ScrollArrival);
}

// ---- the chest ----

void EventLevelSelectorController::OnClickOpenLevelBox() {
  Show(levelSelectPanel, true);
  EventDataController* events = EventDataController::Instance();
  if (!events) return;
  const int chapter = events->currentChapter;
  const eventmap::Stage stage = eventmap::CurrentStage(chapter);
  if (stage.empty()) {
    engine::Log::Error("Event map: restaurant " + std::to_string(chapter) + " has no stages; its chest pays nothing");
    return;
  }
  if (const Chest* chest = ChestFor(stage.highest)) PayChest(*chest);
  events->SetRestaurantRewarded(chapter, eventmap::StageOf(stage.highest));
  engine::Log::Info("Event map: the chest of stage " + std::to_string(eventmap::StageOf(stage.highest)) +
                    " of restaurant " + std::to_string(chapter) + " opened at level " +
                    std::to_string(stage.highest));
  if (stage.IsLast()) return;
  const int end = stage.NextEnd();
  const int keyed = eventmap::KeyedLevels(chapter, end);
  const bool chestPlaced = Rows().Lay(chapter, end, true, true);
  if (end != keyed && !chestPlaced) Rows().Place(activeLvlContainer.size(), chapter, {}, true, false);
  levelmap::FitContent(levelContainer.get(), activeLvlContainer.size());
  focusLevelIndex = events->GetNextLevel(chapter);
  ScrollTo(focusLevelIndex);
}

// ---- play ----

void EventLevelSelectorController::OnDisable() {
  // A Play cut short by the map going away must answer when it is back.
  isLockUI = false;
}

void EventLevelSelectorController::OnClickPlay() {
  if (isScrollDirty || isLockUI) return;
  LevelDataController* levels = LevelDataController::Instance();
  if (!levels->currentLevel) {
    engine::Log::Error("Event map: Play without a selected level");
    return;
  }
  isLockUI = true;
  PopPlay();
  if (tapParticle && playBtn) {
    engine::Object* effect =
        engine::Object::Instantiate(tapParticle.get(), gameObject(), playBtn->position() + engine::Vec3{0, 0, -1});
    effect->SetActive(true);
    engine::Object::Destroy(effect, kTapEffectSeconds);
  }
  const LevelData& d = *levels->currentLevel;
  const int value = d.chapter * 100 - 100 + d.id;
  if (engine::Prefs::GetInt(kCurrentLevelKey, 0) < value) {
    engine::Prefs::SetInt(kCurrentLevelKey, value);
    platform::Services::Analytics().SetUserProperty(kCurrentLevelKey, Name(d.chapter, d.id));
  }
  playing_ = StartCoroutine(Play());
}

engine::Routine EventLevelSelectorController::Play() {
  co_await engine::WaitForSeconds(PlayDelay);
  DataController* hub = DataController::Instance();
  EventDataController* events = EventDataController::Instance();
  LevelDataController* levels = LevelDataController::Instance();
  if (!levels->currentLevel || !events) {
    isLockUI = false;
    co_return;
  }
  const LevelData d = *levels->currentLevel;
  SceneController* scenes = SceneController::Instance();
  if (scenes && scenes->isLoading()) {
    engine::Log::Warning("Event map: Play " + Name(d.chapter, d.id) + " waits; another scene is still loading");
    isLockUI = false;
    co_return;
  }
  levels->ClearPassedLevel();
  const std::optional<std::string> scene = events->GetGamePlayScene(d.chapter);
  if (!scene || !engine::SceneManager::SceneExists(*scene)) {
    engine::Log::Error("Event map: level " + Name(d.chapter, d.id) + " has no play scene");
    isLockUI = false;
    co_return;
  }
  if (!hub->IsUnlimitedEnergy()) {
    if (hub->Energy() < 1) {
      if (auto* menu = engine::Object::FindObjectOfType<MainMenuController>()) menu->setIndexTab(kPopupTab);
      if (auto* energy = engine::Object::FindObjectOfType<EnergyController>()) energy->OpenBuyEnergyPanel();
      else engine::Log::Warning("Event map: no energy counter in the scene; the buy-energy popup does not open");
      isLockUI = false;
      co_return;
    }
    hub->SetEnergy(hub->Energy() - 1);
  }
  for (int id : levels->items) hub->UseItem(id, 1);
  engine::Log::Info("Event map: Play " + Name(d.chapter, d.id) + " in \"" + *scene + "\", energy " +
                    std::to_string(hub->Energy()) + " left");
  if (scenes) scenes->LoadScene(*scene, true);
  else engine::SceneManager::LoadScene(*scene);
  isLockUI = false;
}
