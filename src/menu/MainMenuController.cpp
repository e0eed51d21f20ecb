#include "menu/MainMenuController.h"

#include <algorithm>
#include <cmath>

#include "app/AudioController.h"
#include "app/SceneController.h"
#include "app/UpdateVersionPanel.h"
#include "data/DataController.h"
#include "data/LevelDataController.h"
#include "data/PlayerClassifyController.h"
#include "engine/Ease.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/view/Camera.h"
#include "features/IceCreamController.h"
#include "features/RateUsController.h"
#include "features/SettingPanelController.h"
#include "menu/DetailPanelController.h"
#include "menu/RestaurantUnlockPanel.h"
#include "menu/ZoneKeys.h"
#include "menu/ZoneUnlockPanelController.h"
#include "platform/Services.h"
#include "menu/LevelSelectHelper.h"
#include "menu/LevelSelectorController.h"
#include "menu/RestaurantCollection.h"
#include "menu/SandwichPanelController.h"
#include "services/APIController.h"
#include "shop/DailyOfferController.h"
#include "shop/DailyRewardController.h"
#include "shop/FlashSaleController.h"
#include "shop/ShopController.h"
#include "shop/StarterPackController.h"
#include "tutorials/InstructionCanvasController.h"
#include "ui/RewardPanelController.h"
#include "ui/UIController.h"

TV_REGISTER_BEHAVIOUR(MainMenuController);
TV_REGISTER_METHOD(MainMenuController, OnClickShop);
TV_REGISTER_METHOD(MainMenuController, OnSelectRestaurant);
TV_REGISTER_METHOD(MainMenuController, OnClickZoneBtn);
TV_REGISTER_METHOD(MainMenuController, OnClickSwitchZone);
TV_REGISTER_METHOD(MainMenuController, OnOpenMaxResInZone);

// Static, so the value carries over from one visit of the menu to the next within a run.
bool MainMenuController::isFirstOpenDailyOffer = true;

namespace {

// Goes into the saved tutorial list when the ice cream truck step is reached, which keeps that
// step from running twice.
constexpr int kTruckTutorial = 102000;
constexpr int kFirstMenuTip = 201;
constexpr int kSwitchZoneTutorialZone0 = 205;
constexpr int kSwitchZoneTutorialZone1 = 207;
// The newest restaurant is looked for among 2 to 12 and never answered above 10.
constexpr int kLastRestaurantSearched = 12;
constexpr int kLatestRestaurantCap = 10;
constexpr float kIdleHandSeconds = 6;
constexpr float kRestaurantTapGap = 0.5f;

float Now() { return static_cast<float>(engine::Time::time()); }
bool Is(const LevelData& level, int chapter, int id) { return level.chapter == chapter && level.id == id; }
// The tutorial list holds the ids already done; a missing id means the tutorial is still open.
bool HasTutorial(int id) {
  const auto& done = DataController::Instance()->GetTutorialData();
  return std::find(done.begin(), done.end(), id) != done.end();
}
// Silent when there is no audio controller or the clip name is empty, so callers need no checks.
void PlaySfx(const std::string& clip) {
  if (AudioController* audio = AudioController::Instance(); audio && !clip.empty()) audio->PlaySfx(clip);
}

}  // namespace

void MainMenuController::Start() { StartCoroutine(Opening()); }

// The data listener captures this object, so it must be removed before the menu goes. listening_
// stays false when the scene is left before Opening has subscribed, and then there is no token to
// remove.
void MainMenuController::OnDestroy() {
  if (listening_) DataController::Instance()->onDataChange.Remove(dataToken_);
  listening_ = false;
  // A won level counts once: coming back without a new win raises nothing.
  if (collected_)
    if (LevelDataController* levels = LevelDataController::Instance()) levels->ClearPassedLevel();
}

// Returns the first locked restaurant, counting from 2, so restaurant 1 is taken as open. When all
// are unlocked it returns the last one that exists: with restaurants up to 17, n stops at 18 and
// the answer is 17. Callers must therefore still test whether the result is locked.
int MainMenuController::NextRestaurant() {
  DataController* hub = DataController::Instance();
  int n = 2;
  while (hub->GetRestaurantById(n)) {
    if (!hub->IsRestaurantUnlocked(n)) return n;
    ++n;
  }
  return n - 1;
}

// Zones 0 and 1 hold four restaurants each, zone 2 holds five (9 to 13), and everything above
// falls into zone 3. DelayUnlockAndCollect repeats the borders 4, 8 and 13, so both places must
// change together.
int MainMenuController::ZoneOf(int restaurant) {
  if (restaurant <= 4) return 0;
  if (restaurant <= 8) return 1;
  if (restaurant <= 13) return 2;
  return 3;
}

engine::Routine MainMenuController::Opening() {
  co_await engine::WaitForSeconds(0.1);
  UIController* ui = UIController::Instance();
  if (ui) ui->ClearStack();
  DataController* hub = DataController::Instance();
  PlayerClassifyController* classify = PlayerClassifyController::Instance();
  // The prompt needs all four: the version check, the classify controller, its show flag and a
  // template. The obligatory flag is passed on to the panel.
  if (hub->CheckVersion() && classify && classify->newUpdateData.show && updateVersionTemplate) {
    engine::Object* prompt = engine::Object::Instantiate(updateVersionTemplate.get(), overlayCanvas.get());
    prompt->SetActive(true);
    if (auto* panel = prompt->GetComponent<UpdateVersionPanel>()) panel->Init(classify->newUpdateData.obligatory);
  }
  // Starts the idle clock that Update compares with kIdleHandSeconds; a touch restarts it.
  instructionTime = Now();
  canInstruction = true;
  ABtesting = engine::Prefs::GetString("ABtesting_data", "");
  isRewarding = false;
  // Puts time back to normal speed, so the waits and tweens that follow last as long as written
  // even if time was paused or slowed before.
  engine::Time::SetTimeScale(1);

  if (goldText) goldText->text = std::to_string(hub->Gold());
  if (rubyText) rubyText->text = std::to_string(hub->Ruby());
  // Start and target are equal, so the counters have nothing to animate until a balance really
  // changes.
  tmpGold = targetGold = hub->Gold();
  tmpGem = targetGem = hub->Ruby();
  lastLevel = hub->Level();
  if (AudioController* audio = AudioController::Instance(); audio && !backgroundAudio.empty())
    audio->PlayMusic(backgroundAudio, true);
  // Subscribed after the targets are set; otherwise the first notification would be compared with
  // unset values and start a count.
  dataToken_ = hub->onDataChange.Add([this] { OnDataChange(); });
  listening_ = true;

  const int next = NextRestaurant();
  // Only a player without a stored zone gets one derived from progress: next restaurant 6 gives
  // zone 1. Later visits keep the zone that was chosen last.
  if (engine::Prefs::GetInt(ZONE_INDEX, -1) == -1) engine::Prefs::SetInt(ZONE_INDEX, ZoneOf(next));
  // Clamped because the stored number turns the globe and indexes the collections.
  const int zone = std::clamp(engine::Prefs::GetInt(ZONE_INDEX, 0), 0, 3);
  MoveCam(zone);
  for (auto& collection : restaurantCollections)
    if (collection) collection->InitiateResBtns();
  if (zone < static_cast<int>(restaurantCollections.size()) && restaurantCollections[zone]) {
    activeRestaurantCollection = restaurantCollections[zone];
    // Keeps the restaurant the idle hand points at within the ids of the active collection.
    maxUnlockedResInZone = std::min(maxUnlockedResInZone, activeRestaurantCollection->LastId());
  } else {
    engine::Log::Warning("MainMenuController: no restaurant collection for zone " + std::to_string(zone));
  }
  // Must follow the choice of the active collection, since the banner belongs to it.
  RefreshKeyBanner(next);
  if (!engine::Prefs::HasKey(FIRSRT_RUN_TIMESTAMP_HASH))
    engine::Prefs::SetFloat(FIRSRT_RUN_TIMESTAMP_HASH, static_cast<float>(DataController::NowStamp()));
  StartCoroutine(CollectLevelRewards());
  co_await engine::WaitForSeconds(0.3);
}

// Each zone is a quarter turn of the globe, so zone 2 stands at 180 degrees. The camera glides to
// its place only on the first opening, after which firstOpen is cleared and later visits set size
// and position at once.
void MainMenuController::MoveCam(int zoneIndex) {
  if (earth) earth->SetLocalEulerAngles({0, 0, zoneIndex * 90.0f});
  engine::Camera* camera = engine::Camera::main();
  DataController* hub = DataController::Instance();
  if (!camera) return;
  if (hub->firstOpen) {
    hub->firstOpen = false;
    // The zoom runs for three seconds, so the callback checks that the camera still exists before
    // writing to it.
    engine::Ref<engine::Camera> cam = camera;
    engine::Tween::Value(gameObject(), camera->orthographicSize, 4.44f, 3, [cam](float v) {
      if (cam) cam->orthographicSize = v;
    });
    engine::Tween::Move(camera->gameObject(), {0, 0, -10}, 2);
  } else {
    camera->orthographicSize = 4.44f;
    camera->gameObject()->SetPosition({0, 0, -10});
  }
}

// Shows keys owned against keys required, such as "12/20", on the button of restaurant `next`. The
// banner is the parent of the text and moves from button to button. It is hidden when the active
// collection has no button for `next`, as when that restaurant lies in another zone, or when
// `next` is already unlocked.
void MainMenuController::RefreshKeyBanner(int next) {
  RestaurantCollection* collection = activeRestaurantCollection.get();
  if (!collection || !collection->keyBanner) return;
  DataController* hub = DataController::Instance();
  const RestaurantData* restaurant = hub->GetRestaurantById(next);
  collection->keyBanner->text =
      std::to_string(hub->GetTotalKeyGranted()) + "/" + std::to_string(restaurant ? restaurant->keyRequired : 0);
  engine::Object* banner = collection->keyBanner->gameObject()->parent();
  if (!banner) return;
  engine::Object* button = collection->GetRestaurantById(next);
  if (button) banner->SetParent(button, false);
  // Set after the change of parent, because an anchored position is relative to the parent.
  if (auto* rect = banner->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({290, 135});
  banner->SetActive(button && !hub->IsRestaurantUnlocked(next));
}

// Pays the level just won, if there is one, and then picks the panel to open. With no win it opens
// a daily popup when no restaurant is current, and the detail panel when the player comes back
// from one. isRewarding is set before the first wait, so no tap can slip in ahead of the payment.
engine::Routine MainMenuController::CollectLevelRewards() {
  isRewarding = true;
  co_await engine::WaitForSeconds(0.75);
  LevelDataController* levels = LevelDataController::Instance();
  DataController* hub = DataController::Instance();
  // A copy held by the coroutine, so it survives the waits below even if the passed level is
  // cleared meanwhile.
  if (const std::optional<LevelData> passedLevel = levels->lastestPassedLevel()) {
    const LevelData& passed = *passedLevel;
    engine::Prefs::DeleteKey(ACCOUNT_STATUS_CHANGED);
    // Chapters above 50 are not paid here. Leaving before collected_ is set also means OnDestroy
    // does not clear their passed level.
    if (passed.chapter > 50) {
      isRewarding = false;
      co_return;
    }
    engine::Log::Info("lastestPassedLevel " + std::to_string(passed.chapter) + "_" + std::to_string(passed.id));
    // Tells OnDestroy that this win has been counted and may be cleared.
    collected_ = true;
    PlaySfx(rewardAudio);
    const int gold = levels->TakeCollectedGold();
    // The state counts wins: a first win raises it from 0 to 1, which the rate-us test below
    // relies on.
    hub->SetLevelState(passed.chapter, passed.id, hub->GetLevelState(passed.chapter, passed.id) + 1);
    if (iceCreamTruck) iceCreamTruck->InitIceCreamTruck();
    engine::Object* button =
        activeRestaurantCollection ? activeRestaurantCollection->GetRestaurantById(passed.chapter) : nullptr;
    // The fly-in starts counting from the current balance, so it comes before SetGold. If the
    // restaurant has no button in the active zone, no coins fly but the gold is still paid.
    if (gold != 0 && button) IncreaseCoin(button->position(), gold);
    hub->SetGold(hub->Gold() + gold);
    // Win and gold are saved before the next wait, so closing the game during the animation loses
    // neither.
    hub->SaveData(true);
    if (gold > 0)
      if (APIController* api = APIController::Instance()) api->LogEventEarnGold(gold, "win_level");
    co_await engine::WaitForSeconds(1.5);
    // Asks for a rating after the very first win of level 1-7, unless "rateus" is already set.
    // This branch must clear isRewarding itself; the other leaves that to DisplayMenuPanel.
    if (engine::Prefs::GetInt("rateus", 0) == 0 && Is(passed, 1, 7) && hub->GetLevelState(1, 7) == 1) {
      RateUsController::SpawnInScene(cameraCanvas.get(), false);
      setIndexTab(5);
      isRewarding = false;
    } else {
      DisplayMenuPanel();
    }
  } else {
    // No current restaurant: the daily offer comes up while its first-open flag holds, otherwise
    // the daily reward gets its chance.
    if (hub->currentChapter <= 0) {
      if (DailyOfferController::CanDisplayDailyOffer() && isFirstOpenDailyOffer) DisplayDailyOffer();
      else DislayDailyReward();
    } else if (levels->currentLevel && levels->currentLevel->chapter > 50) {
      isRewarding = false;
      co_return;
    } else if (detailPanel) {
      // Opens on an upgrade tab only when "CanShowUpgrade" is 1 and something is affordable;
      // otherwise on tab 1, the levels.
      detailPanel->OpenDetailPanel(engine::Prefs::GetInt("CanShowUpgrade", 0) == 1 ? GetDetailPanelIndex() : 1);
    }
    isRewarding = false;
  }
  // The win may have brought keys, so the count and the banner's place are worked out again.
  RefreshKeyBanner(NextRestaurant());
}

// Guards the coroutine, which reads the passed level without testing it. Clearing isRewarding here
// matters: otherwise restaurant and zone taps would stay blocked after a call with nothing to
// show.
void MainMenuController::DisplayMenuPanel() {
  LevelDataController* levels = LevelDataController::Instance();
  if (!levels || !levels->lastestPassedLevel()) {
    engine::Log::Warning("MainMenuController: DisplayMenuPanel without a passed level; nothing to show");
    isRewarding = false;
    return;
  }
  StartCoroutine(_DisplayMenuPanel());
}

engine::Routine MainMenuController::_DisplayMenuPanel() {
  DataController* hub = DataController::Instance();
  UIController* ui = UIController::Instance();
  const LevelData passed = *LevelDataController::Instance()->lastestPassedLevel();
  currentChapter = hub->currentChapter;
  if (!HasTutorial(kFirstMenuTip) && hub->GetLevelState(1, 2) == 0 && ui) ui->SetCanBack(false);
  auto* flashSale = engine::Object::FindObjectOfType<FlashSaleController>();
  if (Is(passed, 1, 6) && engine::Prefs::GetFloat("starter_pack", 0) == 0) {
    if (auto* starterPack = engine::Object::FindObjectOfType<StarterPackController>()) starterPack->OpenPackPanel();
    engine::Prefs::SetFloat("starter_pack", static_cast<float>(DataController::NowStamp()));
  } else if (flashSale && flashSale->CanShowFlashSale()) {
    setIndexTab(5);
  } else if (!Is(passed, 1, 9)) {
    setIndexTab(1);
    if (detailPanel) detailPanel->OpenDetailPanel(1);
    co_await engine::WaitForSeconds(2);
  } else if (!HasTutorial(kTruckTutorial)) {
    hub->GetTutorialData().push_back(kTruckTutorial);
    if (iceCreamTruck) iceCreamTruck->ActiveIceCream();
    setIndexTab(5);
    if (ui) ui->SetCanBack(false);
    if (iceCreamTruckTutTemplate) {
      engine::Object* overlay = engine::Object::Instantiate(iceCreamTruckTutTemplate.get(), zoneCanvas.get());
      overlay->SetActive(true);
      engine::Ref<engine::Object> overlayRef = overlay;
      if (auto* button = overlay->GetComponentInChildren<engine::Button>())
        button->onClick.AddListener(overlay, [this, overlayRef] {
          if (iceCreamTruck) iceCreamTruck->OnBtnIceCreamCarClick();
          if (UIController* stack = UIController::Instance()) stack->SetCanBack(true);
          if (overlayRef) engine::Object::Destroy(overlayRef.get());
        });
    }
  }
  isRewarding = false;
}

void MainMenuController::DislayDailyReward() {
  // Nothing opens unless a reward can be claimed and level 1-6 has been won at least once.
  if (!DailyRewardController::CanClaimReward() || DataController::Instance()->GetLevelState(1, 6) <= 0) return;
  if (dailyReward) engine::Object::Instantiate(dailyReward.get(), cameraCanvas.get())->SetActive(true);
  setIndexTab(5);
}

void MainMenuController::DisplayDailyOffer() {
  if (dailyOffer) dailyOffer->OnClickShowPanel();
  setIndexTab(5);
}

void MainMenuController::DelayUnlockAndCollectReward() { StartCoroutine(DelayUnlockAndCollect()); }

// Runs after a restaurant is completed: marks it rewarded, then either finishes a zone or plays
// the unlock effect on the next restaurant. Its waits use real time, so a changed time scale does
// not stretch them.
engine::Routine MainMenuController::DelayUnlockAndCollect() {
  DataController* hub = DataController::Instance();
  // Read once: a restaurant tap during the waits below must not change which one pays.
  const int completed = hub->currentChapter;
  if (detailPanel) detailPanel->OnHide();
  co_await engine::WaitForSecondsRealtime(0.2);
  hub->SetRestaurantRewarded(completed);
  // Null when the next restaurant has no button in the active collection; the effect below is then
  // replaced by a log line.
  engine::Ref<engine::Object> nextButton =
      activeRestaurantCollection ? activeRestaurantCollection->GetRestaurantById(completed + 1) : nullptr;
  co_await engine::WaitForSecondsRealtime(0.2);
  co_await engine::WaitForSecondsRealtime(0.2);
  auto* reward = engine::Object::FindObjectOfType<RewardPanelController>(true);
  // The last restaurants of zones 0, 1 and 2. The next one lies in another zone, so the player is
  // led to the zone switch instead of seeing an unlock effect here.
  if (completed == 4 || completed == 8 || completed == 13) {
    const int zones = engine::Prefs::GetInt("Zone_Unlock", 0);
    // The counter stops rising once it reaches 4.
    if (zones <= 3) engine::Prefs::SetInt("Zone_Unlock", zones + 1);
    // The callback runs when the reward panel calls it, possibly after this menu is gone, so it
    // holds a checked reference instead of a bare pointer.
    engine::Ref<MainMenuController> self = this;
    if (reward)
      reward->Init(0, 10, 30, {}, {}, true, "default", [self] {
        if (self) self->ShowSwitchZoneTutorial();
      });
    setIndexTab(5);
    co_return;
  }
  // From restaurant 17 on there is no unlock effect and no further reward popup.
  if (completed > 16) co_return;
  co_await engine::WaitForSecondsRealtime(1);
  if (nextButton && unlockRestaurantTemplate) {
    engine::Object* effect =
        engine::Object::Instantiate(unlockRestaurantTemplate.get(), nextButton.get(), nextButton->position());
    effect->SetActive(true);
    engine::Object::Destroy(effect, 2);
  } else {
    engine::Log::Warning("MainMenuController: no button for restaurant " + std::to_string(completed + 1) +
                         "; no unlock effect");
  }
  // Sets the buttons up again so that they show the new unlock state; the effect plays over them
  // for two seconds.
  if (activeRestaurantCollection) activeRestaurantCollection->InitiateResBtns();
  co_await engine::WaitForSecondsRealtime(1);
  if (engine::Prefs::GetInt("rateus", 0) == 0 && reward)
    reward->Init(0, 40, 30, {}, {}, true, "default", [] {
      // Looked up only when the callback runs, and inactive objects are searched too, since the
      // settings panel is normally closed.
      if (auto* settings = engine::Object::FindObjectOfType<SettingPanelController>(true)) settings->OnClickRateUs();
    });
  setIndexTab(5);
}

// Picks the tab to open: 3 if a machine can be upgraded, else 2 if an ingredient can, else 1.
// Items must be unlocked, below level 3 and cost less than the budget.
int MainMenuController::GetDetailPanelIndex() {
  DataController* hub = DataController::Instance();
  // A ruby counts as 20 gold: 100 gold and 5 rubies make a budget of 200, so a cost of 199 passes
  // and one of 200 does not.
  const int budget = hub->Gold() + 20 * hub->Ruby();
  const RestaurantData* restaurant = hub->GetRestaurantById(hub->currentChapter);
  if (!restaurant) return 1;
  for (const auto& machine : restaurant->machines)
    if (hub->GetMachineUpgradeCost(machine.id) < budget && hub->IsMachineUnlocked(machine.id, -1) &&
        hub->GetMachineLevel(machine.id) < 3)
      return 3;
  for (const auto& ingredient : restaurant->ingredients)
    if (hub->GetIngredientUpgradeCost(ingredient.id) < budget && hub->IsIngredientUnlocked(ingredient.id, -1) &&
        hub->GetIngredientLevel(ingredient.id) < 3)
      return 2;
  return 1;
}

// Opens an unlocked restaurant's detail panel, or the unlock panel for a locked one. A second tap
// within half a second is dropped, so a double tap cannot open two panels. A negative time stamp
// means there has been no tap yet.
void MainMenuController::OnSelectRestaurant(int chapter) {
  if (clickTimeStamp >= 0 && Now() - clickTimeStamp < kRestaurantTapGap) return;
  clickTimeStamp = Now();
  if (isRewarding) return;
  DataController* hub = DataController::Instance();
  if (!hub->IsRestaurantUnlocked(chapter)) {
    StartCoroutine(DelayOpenResUnlockPanel(chapter));
    return;
  }
  // The stored number is capped at 4, while the data hub keeps the real one: restaurant 9 is saved
  // as 4 but opened as 9.
  engine::Prefs::SetInt("CurrentChapter", chapter > 3 ? 4 : chapter);
  hub->currentChapter = currentChapter = chapter;
  setIndexTab(1);
  if (detailPanel) detailPanel->OpenDetailPanel(1);
}

engine::Routine MainMenuController::DelayOpenResUnlockPanel(int chapter) {
  co_await engine::WaitForSeconds(0.25);
  // A restaurant without data gets the coming-soon panel, one with data the unlock panel.
  engine::Object* source = DataController::Instance()->GetRestaurantById(chapter) ? restaurantUnlockTemplate.get()
                                                                                  : restaurantCommingSoonTemplate.get();
  if (!source) {
    engine::Log::Warning("MainMenuController: no panel template for locked restaurant " + std::to_string(chapter));
    co_return;
  }
  engine::Object* panel = engine::Object::Instantiate(source, overlayCanvas.get());
  panel->SetActive(true);
  if (auto* unlock = panel->GetComponent<RestaurantUnlockPanel>()) unlock->Init(chapter);
}

// ---- zones of the globe ----

void MainMenuController::OnClickZoneBtn() {
  if (isRewarding) return;
  if (SceneController* scenes = SceneController::Instance()) scenes->LoadScene("Zones", true);
}

// Shows one of three panels. If a higher zone than the current one is open, it offers the highest:
// with zone 0 current and zone 2 open, it offers 2. If the last zone is open and already current,
// the building panel appears. Otherwise the unlock panel appears without Init.
void MainMenuController::OnClickSwitchZone() {
  if (isRewarding) return;
  setIndexTab(5);
  const int keys = DataController::Instance()->GetTotalKeyGranted();
  // Unsigned: an absent zone (-1) counts above every zone.
  const auto zone = static_cast<unsigned>(engine::Prefs::GetInt(ZONE_INDEX, -1));
  const int open = zonekeys::HighestOpen(keys);
  engine::Object* source = unlockZonePanelTemplate.get();
  int offered = -1;
  // Testing open > 0 first matters: a negative value turned unsigned would be larger than any
  // zone.
  if (open > 0 && zone < static_cast<unsigned>(open)) {
    source = nextZonePanelTemplate.get();
    offered = open;
  } else if (open == zonekeys::kZoneCount - 1) {
    source = zoneBuildingTemplate.get();
    offered = zonekeys::kZoneCount;
  }
  if (!source) {
    engine::Log::Warning("MainMenuController: no zone panel template to show");
    return;
  }
  engine::Object* panel = engine::Object::Instantiate(source, overlayCanvas.get());
  panel->SetActive(true);
  if (offered < 0) return;
  if (auto* zonePanel = panel->GetComponent<ZoneUnlockPanelController>()) zonePanel->Init(offered);
}

// Stores the chosen zone and moves the key banner. Only a choice made with isUnlock also clears
// the passed level and turns the globe, with "Is_Unlock" at 1 until the one-second turn ends.
void MainMenuController::OnChooseZone(int zoneIndex, bool isUnlock) {
  DataController::Instance()->currentChapter = zoneIndex + 1;
  engine::Prefs::SetInt(ZONE_INDEX, zoneIndex);
  RefreshKeyBanner(NextRestaurant());
  if (!isUnlock) return;
  if (LevelDataController* levels = LevelDataController::Instance()) levels->ClearPassedLevel();
  // Pending only from Go to the end of its turn: a panel closed without Go
  // leaves the globe free.
  engine::Prefs::SetInt("Is_Unlock", 1);
  // Without a globe no tween would ever reset the flag, so it is cleared at once.
  if (!earth) {
    engine::Prefs::SetInt("Is_Unlock", 0);
    return;
  }
  engine::Tween::Rotate(earth.get(), {0, 0, 90.0f * zoneIndex}, 1).OnComplete([] {
    engine::Prefs::SetInt("Is_Unlock", 0);
  });
}

// Zones 0 and 1 have an id each, so their tutorial shows once per zone. Other values have no id to
// record, so the overlay comes up on each call.
void MainMenuController::ShowSwitchZoneTutorial() {
  const int zone = engine::Prefs::GetInt(ZONE_INDEX, -1);
  if (zone == 0 || zone == 1) {
    const int id = zone == 0 ? kSwitchZoneTutorialZone0 : kSwitchZoneTutorialZone1;
    if (HasTutorial(id)) return;
    DataController::Instance()->GetTutorialData().push_back(id);
  }
  engine::Ref<MainMenuController> self = this;
  ShowZoneTutorial(zoneTutorialTemplate.get(), cameraCanvas.get(), true, [self] {
    if (self) self->OnClickSwitchZone();
  });
}

void MainMenuController::ShowZoneTutorial(engine::Object* overlayTemplate, engine::Object* parent, bool underFirstChild,
                                          std::function<void()> step) {
  // Without an overlay to tap, the back key would stay locked for the visit.
  if (!overlayTemplate) {
    engine::Log::Warning("MainMenuController: no switch-zone tutorial overlay");
    return;
  }
  engine::Object* overlay = engine::Object::Instantiate(overlayTemplate, parent);
  overlay->SetActive(true);
  // The button is looked for under the overlay's first child or under the overlay itself,
  // depending on how the template is built.
  engine::Object* root = underFirstChild ? overlay->GetChild(0) : overlay;
  auto* button = root ? root->GetComponentInChildren<engine::Button>() : nullptr;
  if (!button) {
    engine::Log::Warning("MainMenuController: the switch-zone tutorial overlay has no button");
    engine::Object::Destroy(overlay);
    return;
  }
  // The back key is locked only once a button has been found, because the tap on it is what
  // releases the key.
  if (UIController* ui = UIController::Instance()) ui->SetCanBack(false);
  engine::Ref<engine::Object> overlayRef = overlay;
  button->onClick.AddListener(overlay, [overlayRef, step = std::move(step)] {
    platform::Services::Analytics().LogEvent("tut_switch_zone", {});
    step();
    if (UIController* stack = UIController::Instance()) stack->SetCanBack(true);
    if (overlayRef) engine::Object::Destroy(overlayRef.get());
  });
}

void MainMenuController::OpenLastestRestaurant() {
  DataController* hub = DataController::Instance();
  int latest = 1;
  // Stops at the first locked restaurant: with 2 to 5 open and 6 locked the answer is 5, even if 7
  // is open. With all 12 open, the cap makes it 10.
  for (int n = 2; n <= kLastRestaurantSearched && hub->IsRestaurantUnlocked(n); ++n) latest = n;
  OnSelectRestaurant(std::min(latest, kLatestRestaurantCap));
}

void MainMenuController::OnOpenMaxResInZone() { OnSelectRestaurant(DataController::Instance()->GetHighestRes()); }

void MainMenuController::OnClickShop() { ShopController::OpenInScene(0); }

// ---- counters and fly-ins ----

void MainMenuController::OnDataChange() {
  if (isLockUpdateData) return;
  DataController* hub = DataController::Instance();
  if (targetGold != hub->Gold()) {
    targetGold = hub->Gold();
    goldTimeStamp = Now();
  }
  if (targetGem != hub->Ruby()) {
    targetGem = hub->Ruby();
    gemTimeStamp = Now();
  }
}

// Counts from `from` to `to` in under 0.1 s while the icon shrinks from 1.25 to normal size. The
// square root makes it start fast: after 0.025 s k is about 0.53, so 0 to 100 shows 52.
void MainMenuController::UpdateCounter(float stamp, int from, int to, int now, engine::Text* text,
                                       engine::Object* icon) {
  if (stamp < 0) return;
  const float t = Now() - stamp;
  if (t < 0.1f) {
    const float k = std::clamp(3.34f * std::sqrt(std::max(t, 0.0f)), 0.0f, 1.0f);
    if (text) text->text = std::to_string(static_cast<int>(from + (to - from) * k));
    const float s = 1.25f + (1 - 1.25f) * k;
    // Up to 0.2 s the exact balance and normal scale are written, which removes rounding left by
    // the count. After that the text is left alone.
    if (icon) icon->SetLocalScale({s, s, 1});
  } else if (t < 0.2f) {
    if (text) text->text = std::to_string(now);
    if (icon) icon->SetLocalScale({1, 1, 1});
  }
}

void MainMenuController::Update() {
  DataController* hub = DataController::Instance();
  if (!hub) return;
  UpdateCounter(goldTimeStamp, tmpGold, targetGold, hub->Gold(), goldText.get(), coinIcon.get());
  UpdateCounter(gemTimeStamp, tmpGem, targetGem, hub->Ruby(), rubyText.get(), rubyIcon.get());
  if (engine::Input::pointerPressedThisFrame()) OnTouchDown();
  // The hand appears after six seconds without a touch and only for the value "1". Clearing
  // canInstruction keeps it from being started again each frame; the next touch sets it again.
  if (Now() - instructionTime >= kIdleHandSeconds && canInstruction && ABtesting == "1") {
    canInstruction = false;
    ShowIdleHand();
  }
}

// Chooses what the hint hand points at from the open tab. Any target may be missing, and then no
// hand is shown.
void MainMenuController::ShowIdleHand() {
  if (!instructionController) return;
  engine::Object* target = nullptr;
  engine::Object* parent = cameraCanvas.get();
  engine::Object* play = levelSelectorController ? levelSelectorController->playBtn.get() : nullptr;
  switch (static_cast<int>(tabIndex)) {
    case 0:
      if (!isRewarding && activeRestaurantCollection) {
        target = activeRestaurantCollection->GetRestaurantById(maxUnlockedResInZone);
        // On the globe the hand goes under the zone canvas's first child if there is one, so it
        // shares a parent with the zone content rather than the camera canvas.
        parent = zoneCanvas && zoneCanvas->childCount() > 0 ? zoneCanvas->GetChild(0) : zoneCanvas.get();
      }
      break;
    case 1:
      // While the gift box can be opened, the hand does not point at Play.
      if (levelSelectorController && !levelSelectorController->IsEnableGiftBox()) target = play;
      break;
    case 2:
      // Points at Play when the helper reports a possible ingredient upgrade, otherwise at the tab
      // that leads back to the levels. The machine tab below follows the same pattern.
      target = levelSelectHelper && levelSelectHelper->CanUpgradeIngredients() ? play : levelSelectTabBtn.get();
      break;
    case 3:
      target = levelSelectHelper && levelSelectHelper->CanUpgradeMachine() ? play : levelSelectTabBtn.get();
      break;
    default:
      break;
  }
  if (target) instructionController->InitUI(target->position().x, target->position().y, parent);
}

// Each touch restarts the idle clock. canInstruction is false only after the hand was due, so only
// then is there a hand to turn off.
void MainMenuController::OnTouchDown() {
  instructionTime = Now();
  if (!canInstruction) {
    canInstruction = true;
    if (instructionController) instructionController->TurnOff();
  }
  UIController* ui = UIController::Instance();
  if (ui && ui->IsShowSandwichBtn()) {
    // The flag is cleared before the drawer's own button handler is called, so one touch triggers
    // the handler once.
    ui->SetIsShowSandwichBtn(false);
    if (auto* drawer = engine::Object::FindObjectOfType<SandwichPanelController>()) drawer->OnClickSandwichBtn();
  }
}

void MainMenuController::IncreaseCoin(engine::Vec3 spawnPos, int totalGold) {
  StartCoroutine(_IncreaseCoin(spawnPos, totalGold));
}

void MainMenuController::IncreaseGem(engine::Vec3 spawnPos, int totalGem) {
  StartCoroutine(_IncreaseGem(spawnPos, totalGem));
}

// Sends one coin or gem from spawnPos to a random point within `spread` and on to the counter
// icon. On landing it adds `part` to the gold or gem target and restarts that counter, so the
// number rises prop by prop. The flight changes only the display; callers pay the real balance.
void MainMenuController::FlyProp(engine::Object* prop, engine::Vec3 spawnPos, float spread, engine::Vec3 target,
                                 float secondLeg, const std::string& name, bool gold, int part) {
  const engine::Vec3 start = spawnPos + engine::Vec3{0, 0, -0.1f};
  // Without a prop an empty object flies instead, so the landing still updates the counter.
  engine::Object* flyer =
      prop ? engine::Object::Instantiate(prop, gameObject(), start) : engine::Object::Create(name, gameObject());
  // Needed for the empty object, which is created without a position.
  flyer->SetPosition(start);
  flyer->SetActive(true);
  const float dx = engine::Random::Range(-spread, spread);
  const float dy = engine::Random::Range(-spread, spread);
  const engine::Vec3 scatter{start.x + dx, start.y + dy, start.z};
  engine::Ref<engine::Object> flyerRef = flyer;
  engine::Tween::Sequence(gameObject())
      .Append(engine::Tween::Move(flyer, scatter, 0.75f).SetEase(engine::Ease::OutQuint))
      .Append(engine::Tween::Move(flyer, target, secondLeg).SetEase(engine::Ease::InQuad))
      .AppendCallback([this, flyerRef, gold, part] {
        PlaySfx(coinIncreaseAudio);
        if (gold) {
          targetGold += part;
          goldTimeStamp = Now();
        } else {
          targetGem += part;
          gemTimeStamp = Now();
        }
        if (flyerRef) engine::Object::Destroy(flyerRef.get());
      })
      .SetId(name + std::to_string(Now()));
}

// Launches five coins, 0.06 s apart, that together carry exactly totalGold. It must start before
// the gold is paid, since it takes the current balance as the starting point of the count.
engine::Routine MainMenuController::_IncreaseCoin(engine::Vec3 spawnPos, int totalGold) {
  isLockUpdateData = true;
  targetGold = tmpGold = DataController::Instance()->Gold();
  const int share = totalGold / 5;
  const engine::Vec3 icon = coinIcon ? coinIcon->position() : engine::Vec3{};
  for (int i = 0; i < 5; ++i) {
    // The last coin carries the remainder: 103 gold flies as four times 20 and one 23. With 3
    // gold, four coins carry 0 and the last carries 3.
    const int part = i < 4 ? share : totalGold - 4 * share;
    FlyProp(coinProp.get(), spawnPos, 1.5f, {icon.x, icon.y, spawnPos.z - 0.1f}, 0.25f, "coin" + std::to_string(i),
            true, part);
    co_await engine::WaitForSeconds(0.06);
  }
  isLockUpdateData = false;
}

// Launches one gem per ruby up to ten, one per frame. Like the coins, it must start before the
// balance is raised.
engine::Routine MainMenuController::_IncreaseGem(engine::Vec3 spawnPos, int totalGem) {
  // The split divides by the count of gems: nothing flies for less than one.
  if (totalGem < 1) {
    engine::Log::Warning("MainMenuController: a gem fly-in of " + std::to_string(totalGem) + " does nothing");
    co_return;
  }
  isLockUpdateData = true;
  tmpGem = targetGem = DataController::Instance()->Ruby();
  const int n = std::min(10, totalGem);
  const int share = totalGem / n;
  const engine::Vec3 icon = rubyIcon ? rubyIcon->position() : engine::Vec3{};
  for (int i = 0; i < n; ++i) {
    // 23 rubies make ten gems with a share of 2: nine carry 18 and the last carries 5. With 7
    // rubies, seven gems carry 1 each.
    const int part = i < n - 1 ? share : totalGem - (n - 1) * share;
    FlyProp(gemProp.get(), spawnPos, 1, icon, 0.45f, "gem" + std::to_string(i), false, part);
    co_await engine::NextFrame();
  }
  isLockUpdateData = false;
}
