#include "menu/LevelSelectorController.h"

#include <algorithm>
#include <cmath>

#include "app/SceneController.h"
#include "data/DataController.h"
#include "data/LevelDataController.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "features/EnergyController.h"
#include "menu/ItemBtnController.h"
#include "menu/KeyBoxBtnController.h"
#include "menu/LevelBtnContainer.h"
#include "menu/LevelBtnController.h"
#include "menu/LevelDetails.h"
#include "menu/LevelMapRows.h"
#include "menu/LevelMapSections.h"
#include "menu/LevelSelectHelper.h"
#include "menu/LevelStart.h"
#include "menu/MainMenuController.h"
#include "menu/SubLevelBtnController.h"
#include "data/MessageManager.h"

TV_REGISTER_BEHAVIOUR(LevelSelectorController);
TV_REGISTER_METHOD(LevelSelectorController, OnClickPlay);
TV_REGISTER_METHOD(LevelSelectorController, OnFindExtraJob);

namespace {

constexpr int kLevelMapTab = 1;
constexpr int kPopupTab = 5;
constexpr float kTapEffectSeconds = 1;

void SetTab(int tab) {
  if (auto* menu = engine::Object::FindObjectOfType<MainMenuController>()) menu->setIndexTab(tab);
}

void Send(BraskoMessageType type, int chapter, int id) {
  if (MessageManager* bus = MessageManager::Instance()) bus->SendMessage(Message(type, {chapter, id}));
}

void Show(const engine::Ref<engine::Object>& o, bool shown) {
  if (o) o->SetActive(shown);
}

std::string Name(int chapter, int id) { return std::to_string(chapter) + "_" + std::to_string(id); }

}  // namespace

void LevelSelectorController::Awake() {
  if (levelContainer) levelContainerRect = levelContainer->rect();
}

// ---- building ----

levelmap::MapRows<LevelBtnContainer> LevelSelectorController::Rows() {
  return {activeLvlContainer, levelBtnContainer, levelContainer, "LevelSelectorController"};
}

void LevelSelectorController::Init(int chapter) {
  levelmap::DestroyRows(activeLvlContainer);
  Show(levelSelectPanel, true);
  DataController* hub = DataController::Instance();
  const std::optional<LevelData> passed = LevelDataController::Instance()->lastestPassedLevel();
  const levelmap::MapSection shown = levelmap::Shown(chapter);
  const bool rewarded = hub->HasRestaurantRewarded(chapter);
  focusLevelIndex = levelmap::FocusLevel(chapter, shown.end);

  const bool boxPlaced = Rows().Lay(chapter, shown.end, !rewarded, false);
  if (!boxPlaced && (shown.keys != shown.end || !rewarded))
    Rows().Place(activeLvlContainer.size(), chapter, {}, true, false);
  levelmap::FitContent(levelContainer.get(), activeLvlContainer.size());

  // A finished section shows its box; a level just won shows its row. Else
  // the automatic selection places the view.
  if (shown.keys == shown.end && !rewarded) ScrollTo(GetContentScrollPos(shown.keys));
  else if (passed && passed->chapter == chapter) ScrollTo(GetContentScrollPos(passed->id));
  engine::Log::Info("Level map: restaurant " + std::to_string(chapter) + " up to level " + std::to_string(shown.end) +
                    ", " + std::to_string(activeLvlContainer.size()) + " rows, focus " +
                    std::to_string(focusLevelIndex));
}

void LevelSelectorController::HidePanel() {
  Show(levelSelectPanel, false);
  // A moving map keeps its rows until the next build.
  if (!isScrollDirty) levelmap::DestroyRows(activeLvlContainer);
}

// ---- selection ----

int LevelSelectorController::GetFocusLevelIndex() {
  DataController* hub = DataController::Instance();
  // Restaurant 1's twelfth level waits while the eleventh has one win: its
  // pointer shows the eleventh.
  if (focusLevelIndex == 12 && hub->currentChapter == 1 && hub->GetLevelState(1, 11) <= 1) focusLevelIndex = 11;
  return focusLevelIndex;
}

void LevelSelectorController::OnSelectLevel(LevelBtnController* levelBtn) {
  LevelDataController* levels = LevelDataController::Instance();
  if (!levels->currentLevel) return;
  const LevelData d = *levels->currentLevel;
  const int state = DataController::Instance()->GetLevelState(d.chapter, d.id);
  levelmap::ShowDetails({subLevelBtns, objectiveIcon, objectiveText, limitIcon, conditionIcon, objectiveSprites, limitSprites,
               conditionSprites},
              d, state);

  if (LevelBtnController* old = currentLevelBtn.get()) {
    if (old != levelBtn)
      for (ItemBtnController* booster : engine::Object::FindObjectsOfType<ItemBtnController>())
        booster->OnSelectLevelChange();
    old->OnLostFocus();
  }
  currentLevelBtn = levelBtn;
  ShowDetailLevel(d.chapter, d.id);
  if (!isScrollDirty) ScrollTo(GetContentScrollPos(levelBtn->index));
  engine::Log::Info("Level map: level " + Name(d.chapter, d.id) + " selected");
  Send(BraskoMessageType::OnOpenLevelSelect, d.chapter, d.id);
}

void LevelSelectorController::ShowDetailLevel(int chapter, int id) {
  DataController* hub = DataController::Instance();
  // Below state 3 the play button and details show, extra job or not. At state 3 an extra job
  // keeps them and adds its own mark; without one, the notice replaces them.
  const bool wonOut = hub->GetLevelState(chapter, id) == 3;
  const bool extra = hub->ExtraJobData.IsExtraJob(chapter, id);
  Show(playBtn, !wonOut || extra);
  Show(extraJob, wonOut && extra);
  Show(detailLevel, !wonOut || extra);
  Show(notify, wonOut && !extra);
}

LevelBtnController* LevelSelectorController::GetLevelBtn(int chapter, int id) const {
  // Searches the rows now on the map, so a level past the section shown gives null. Callers use
  // that to tell that a level cannot be selected yet.
  for (const auto& row : activeLvlContainer) {
    if (!row) continue;
    if (auto* container = row->GetComponent<LevelBtnContainer>())
      if (LevelBtnController* b = container->GetLevelBtn(chapter, id)) return b;
  }
  return nullptr;
}

// ---- scrolling ----

int LevelSelectorController::GetContentScrollPos(int levelIndex) const {
  return levelmap::ContentScrollPos(levelIndex, static_cast<int>(activeLvlContainer.size()));
}

void LevelSelectorController::ScrollTo(int target) {
  // A new request replaces the target of one still running. Until Update clears the flag, Play
  // ignores taps and HidePanel leaves the rows standing.
  targetScrollValue = target;
  isScrollDirty = true;
}

void LevelSelectorController::Update() {
  if (!isScrollDirty || !levelContainer) return;
  isScrollDirty = levelmap::ScrollStep(*levelContainer, targetScrollValue, 600.0f, ScrollArrival);
}

void LevelSelectorController::FocusBoxKey() {
  // Uses a level number that falls in the last row: four rows give 11, which is in row 3, where
  // the box stands.
  ScrollTo(GetContentScrollPos(static_cast<int>(activeLvlContainer.size()) * 3 - 1));
}

void LevelSelectorController::FocusCurrentLevel() {
  DataController* hub = DataController::Instance();
  ScrollTo(GetContentScrollPos(hub->GetFocusKeyLevel(hub->currentChapter)));
  if (const auto& level = LevelDataController::Instance()->currentLevel)
    Send(BraskoMessageType::OnFocusLevel, level->chapter, level->id);
}

void LevelSelectorController::FocusLevel(int level) { ScrollTo(GetContentScrollPos(level)); }

// ---- key boxes ----

void LevelSelectorController::OnClickOpenLevelBox() {
  Show(levelSelectPanel, true);
  DataController* hub = DataController::Instance();
  const int chapter = hub->currentChapter;
  const std::vector<int> ends = levelmap::SectionEnds(chapter);
  const levelmap::Section s = levelmap::SectionOf(ends, hub->GetHighestLevel(chapter));
  if (s.index == static_cast<int>(ends.size()) - 1) {
    if (auto* menu = engine::Object::FindObjectOfType<MainMenuController>()) menu->DelayUnlockAndCollectReward();
    return;
  }
  const int end = ends[s.index + 1];
  const int keys = levelmap::KeysGranted(chapter, end);
  const bool boxPlaced = Rows().Lay(chapter, end, true, true);
  if (keys != end && !boxPlaced) Rows().Place(activeLvlContainer.size(), chapter, {}, true, false);
  levelmap::FitContent(levelContainer.get(), activeLvlContainer.size());
  focusLevelIndex = hub->GetNextLevel(chapter);
  ScrollTo(GetContentScrollPos(focusLevelIndex));
}

bool LevelSelectorController::IsEnableGiftBox() {
  DataController* hub = DataController::Instance();
  const int chapter = hub->currentChapter;
  if (!hub->GetRestaurantById(chapter)) return false;
  const levelmap::Section s = levelmap::SectionOf(levelmap::SectionEnds(chapter), hub->GetHighestLevel(chapter));
  const int keys = levelmap::KeysGranted(chapter, s.end);
  // Asking the question also moves the map's focus. It is computed for the section of the highest
  // level, without the extension that an opened box brings.
  focusLevelIndex = levelmap::FocusLevel(chapter, s.end);
  // The box can open once the focus has reached the section's end.
  return keys == s.end && focusLevelIndex == s.end;
}

void LevelSelectorController::OnFindExtraJob() {
  DataController* hub = DataController::Instance();
  const int chapter = hub->currentChapter;
  const int job = hub->ExtraJobData.GetExtraJobId(chapter);
  // The job's level has not been reached yet, so the player is sent to the level whose key is
  // missing. If that level has no button, it lies beyond the section shown, and the first box
  // found on the rows is clicked instead.
  if (hub->GetHighestLevel(chapter) < job) {
    FocusCurrentLevel();
    if (LevelBtnController* b = GetLevelBtn(chapter, hub->GetFocusKeyLevel(chapter))) {
      b->OnSelectLevel();
    } else {
      for (const auto& row : activeLvlContainer)
        if (row)
          if (auto* box = row->GetComponentInChildren<KeyBoxBtnController>()) {
            box->OnClickBox();
            break;
          }
    }
    return;
  }
  // Requested before the selection, because OnSelectLevel starts no scroll of its own while one is
  // running. If the level has no button, the view still moves.
  ScrollTo(GetContentScrollPos(job));
  if (LevelBtnController* b = GetLevelBtn(chapter, job)) b->OnSelectLevel();
}

// ---- play ----

void LevelSelectorController::OnDisable() {
  // The panel closed under a Play sequence: its routine has stopped before
  // spending anything, and Play must answer when the panel opens again.
  isLockUI = false;
}

void LevelSelectorController::OnClickPlay() {
  if (isScrollDirty || isLockUI) return;
  // Taken before anything else happens, so a second tap during the delay cannot start a second
  // Play. Each early exit here and in Play has to release it, or the button stops answering until
  // the panel is disabled.
  isLockUI = true;
  if (tapParticle && playBtn) {
    engine::Object* effect =
        engine::Object::Instantiate(tapParticle.get(), gameObject(), playBtn->position() + engine::Vec3{0, 0, -1});
    effect->SetActive(true);
    engine::Object::Destroy(effect, kTapEffectSeconds);
  }
  auto* menu = engine::Object::FindObjectOfType<MainMenuController>();
  // The helper set on the menu comes first, then one found in the scene; with neither, Play goes
  // ahead without a suggestion. In the test below CanShowHelper has to come first, since
  // OpenHelperPanel renews the stamp it reads.
  LevelSelectHelper* helper = menu && menu->levelSelectHelper ? menu->levelSelectHelper.get()
                                                              : engine::Object::FindObjectOfType<LevelSelectHelper>();
  // A suggestion with nothing to show (only an upgrade affordable) must not
  // swallow the tap: Play goes on.
  if (helper && helper->CanShowHelper() && helper->OpenHelperPanel()) {
    isLockUI = false;
    SetTab(kLevelMapTab);
    return;
  }
  StartCoroutine(Play());
}

engine::Routine LevelSelectorController::Play() {
  co_await engine::WaitForSeconds(PlayDelay);
  DataController* hub = DataController::Instance();
  LevelDataController* levels = LevelDataController::Instance();
  // The selected level is read after the delay, so the level started is the one selected now and
  // not the one at the time of the tap.
  if (!levels->currentLevel) {
    engine::Log::Error("Level map: Play without a selected level");
    isLockUI = false;
    co_return;
  }
  const LevelData d = *levels->currentLevel;
  // A change still under way would refuse this one: nothing of the level's
  // start (energy, boosters, its one-time tutorial, the passed level) may
  // happen for a level that is not going to be played.
  SceneController* scenes = SceneController::Instance();
  if (scenes && scenes->isLoading()) {
    engine::Log::Warning("Level map: Play " + Name(d.chapter, d.id) + " waits; another scene is still loading");
    isLockUI = false;
    co_return;
  }
  levels->ClearPassedLevel();
  const std::optional<std::string> playScene = hub->GetGamePlayScene(d.chapter);
  // Checked before anything is spent. This scene is also the fallback further down when
  // ChooseScene names none, so it must exist even for levels that end up in another scene.
  if (!playScene || !engine::SceneManager::SceneExists(*playScene)) {
    engine::Log::Error("Level map: level " + Name(d.chapter, d.id) + " has no play scene");
    isLockUI = false;
    co_return;
  }
  // Unlimited energy skips both this test and the deduction below. The test must stay ahead of
  // ChooseScene, so that a refused start does not use up the tutorial.
  if (!hub->IsUnlimitedEnergy() && hub->Energy() < 1) {
    SetTab(kPopupTab);
    if (auto* energy = engine::Object::FindObjectOfType<EnergyController>()) energy->OpenBuyEnergyPanel();
    else engine::Log::Warning("Level map: no energy counter in the scene; the buy-energy popup does not open");
    isLockUI = false;
    co_return;
  }
  // The level starts now: its tutorial is used up, and 1-13's puddings are
  // given while the energy for it is still there.
  const std::string scene = levelstart::ChooseScene(d.chapter, d.id).value_or(*playScene);
  if (!hub->IsUnlimitedEnergy()) hub->SetEnergy(hub->Energy() - 1);
  for (int id : levels->items) hub->UseItem(id, 1);
  // Energy and boosters go into one save, made before the scene change begins, so the level does
  // not start with its cost still unsaved.
  hub->SaveData(true);
  engine::Log::Info("Level map: Play " + Name(d.chapter, d.id) + " in \"" + scene + "\", energy " +
                    std::to_string(hub->Energy()) + " left");
  if (scenes) scenes->LoadScene(scene, true);
  else engine::SceneManager::LoadScene(scene);
  isLockUI = false;
}
