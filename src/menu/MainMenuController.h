// The main menu scene's controller: the opening of each visit, the collection
// of a won level and the chain of popups after it, the reward for completing
// a restaurant, the gold and ruby counters with their fly-ins, the menu's tab,
// the idle hint hand, the side drawer's closing and restaurant selection.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/SimpleEvent.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "features/IceCreamController.h"
#include "menu/DetailPanelController.h"
#include "menu/LevelSelectHelper.h"
#include "menu/LevelSelectorController.h"
#include "menu/RestaurantCollection.h"
#include "shop/DailyOfferController.h"
#include "tutorials/InstructionCanvasController.h"

class MainMenuController : public engine::Behaviour {
 public:
  static constexpr const char* FIRSRT_RUN_TIMESTAMP_HASH = "first_run_timestamp";
  static constexpr const char* ZONE_INDEX = "zone_index";
  static constexpr const char* ACCOUNT_STATUS_CHANGED = "account_status_changed";

  engine::Ref<engine::Object> overlayCanvas;
  engine::Ref<engine::Object> cameraCanvas;
  engine::Ref<engine::Object> zoneCanvas;
  engine::Ref<LevelSelectorController> levelSelectorController;
  engine::Ref<engine::Object> earth;
  engine::Ref<engine::Object> unlockZonePanelTemplate;
  engine::Ref<engine::Object> nextZonePanelTemplate;
  engine::Ref<engine::Object> zoneBuildingTemplate;
  engine::Ref<engine::Object> zoneTutorialTemplate;
  engine::Ref<engine::Object> restaurantUnlockTemplate;
  engine::Ref<engine::Object> restaurantCommingSoonTemplate;
  engine::Ref<IceCreamController> iceCreamTruck;
  engine::Ref<LevelSelectHelper> levelSelectHelper;
  engine::Ref<engine::Object> iceCreamTruckTutTemplate;
  engine::Ref<engine::Object> unlockRestaurantTemplate;
  engine::Ref<engine::Object> dailyReward;  // template of the daily reward popup
  engine::Ref<DailyOfferController> dailyOffer;
  engine::Ref<engine::Text> goldText;
  engine::Ref<engine::Text> rubyText;
  engine::Ref<engine::Object> coinIcon;
  engine::Ref<engine::Object> rubyIcon;
  engine::Ref<engine::Object> coinProp;
  engine::Ref<engine::Object> gemProp;
  engine::Ref<engine::Object> shopIcon;
  engine::Ref<DetailPanelController> detailPanel;
  std::string coinIncreaseAudio;
  std::string rewardAudio;
  std::string backgroundAudio;
  std::vector<engine::Ref<RestaurantCollection>> restaurantCollections;
  engine::Ref<InstructionCanvasController> instructionController;
  engine::Ref<engine::Object> levelSelectTabBtn;
  engine::Ref<engine::Object> updateVersionTemplate;
  TV_BEHAVIOUR(MainMenuController, engine::Behaviour, overlayCanvas, cameraCanvas, zoneCanvas, levelSelectorController,
               earth, unlockZonePanelTemplate, nextZonePanelTemplate, zoneBuildingTemplate, zoneTutorialTemplate,
               restaurantUnlockTemplate, restaurantCommingSoonTemplate, iceCreamTruck, levelSelectHelper,
               iceCreamTruckTutTemplate, unlockRestaurantTemplate, dailyReward, dailyOffer, goldText, rubyText,
               coinIcon, rubyIcon, coinProp, gemProp, shopIcon, detailPanel, coinIncreaseAudio, rewardAudio,
               backgroundAudio, restaurantCollections, instructionController, levelSelectTabBtn, updateVersionTemplate)

  // Cleared by the daily offer once its panel has been set up in this run.
  static bool isFirstOpenDailyOffer;

  engine::Ref<RestaurantCollection> activeRestaurantCollection;
  float goldTimeStamp = -1, gemTimeStamp = -1;
  float clickTimeStamp = -1;
  int tmpGold = 0, targetGold = 0, tmpGem = 0, targetGem = 0;
  int lastLevel = 0;
  int currentChapter = 1;
  bool isRewarding = false;
  bool isLockUpdateData = false;
  float instructionTime = 0;
  // 0 globe, 1 level map, 2 ingredient tab, 3 station tab, 5 a popup is open.
  float tabIndex = 0;
  bool canInstruction = false;
  std::string ABtesting;
  int maxUnlockedResInZone = 1;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void setIndexTab(int index) { tabIndex = static_cast<float>(index); }
  // Display only: the caller changes the gold or rubies itself.
  void IncreaseCoin(engine::Vec3 spawnPos, int totalGold);
  void IncreaseGem(engine::Vec3 spawnPos, int totalGem);
  engine::Routine _IncreaseCoin(engine::Vec3 spawnPos, int totalGold);
  engine::Routine _IncreaseGem(engine::Vec3 spawnPos, int totalGem);

  void DisplayMenuPanel();
  void DislayDailyReward();
  void DisplayDailyOffer();
  void DelayUnlockAndCollectReward();
  void UnlockResAndCollectReward() { DelayUnlockAndCollectReward(); }
  void OnSelectRestaurant(int chapter);
  int GetDetailPanelIndex();
  void OnDataChange();
  void OnClickShop();
  void OnScrollValueChange(float /*value*/) {}

  // ---- zones of the globe ----
  void OnClickZoneBtn();
  void OnClickSwitchZone();
  void OnChooseZone(int zoneIndex, bool isUnlock);
  void ShowSwitchZoneTutorial();
  void OpenLastestRestaurant();
  void OnOpenMaxResInZone();
  // The switch-zone tutorial's overlay from `overlayTemplate` under `parent`:
  // CanBack stays off until its button (the first under the overlay's first
  // child, or anywhere in it) is tapped, which takes `step` and ends it.
  void ShowZoneTutorial(engine::Object* overlayTemplate, engine::Object* parent, bool underFirstChild,
                        std::function<void()> step);

  // The first locked restaurant from 2 upward, or the last defined one.
  static int NextRestaurant();
  static int ZoneOf(int restaurant);

 private:
  engine::Routine Opening();
  engine::Routine CollectLevelRewards();
  engine::Routine _DisplayMenuPanel();
  engine::Routine DelayUnlockAndCollect();
  engine::Routine DelayOpenResUnlockPanel(int chapter);
  void MoveCam(int zoneIndex);
  void RefreshKeyBanner(int next);
  void UpdateCounter(float stamp, int from, int to, int now, engine::Text* text, engine::Object* icon);
  void ShowIdleHand();
  void OnTouchDown();
  void FlyProp(engine::Object* prop, engine::Vec3 spawnPos, float spread, engine::Vec3 target, float secondLeg,
               const std::string& name, bool gold, int part);

  SimpleEvent::Token dataToken_ = 0;
  bool listening_ = false;
  // The level collected on this visit, cleared from the run when the scene ends.
  bool collected_ = false;
};
