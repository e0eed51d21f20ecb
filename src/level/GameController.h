// The level controller: sets up the level's top bar from its definition, runs
// the level loop (start step, play steps, continue offers) and the end of the
// level, and keeps the level's score as customers, plates, bins and stations
// report it. Others find it by searching the scene; it has no static instance.
// The back key reaches it through the scene's BackKeyAction, which it listens
// to when the back-key stack has no panel open.
#pragma once
#include <string>
#include <vector>

#include "data/LevelData.h"
#include "engine/Behaviour.h"
#include "engine/Clock.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "level/EndGameItemPanel.h"
#include "level/LosePanelController.h"
#include "level/PausePanelController.h"
#include "level/WinPanelController.h"

class ComboBarController;
class Food;
class IngredientHolder;
class Machine;
class ServePlateController;
class ToppingIngredient;
struct LevelResult;

// A booster's icon on the top bar; shown while that booster is armed.
struct BoosterItem {
  int id = 0;
  engine::Ref<engine::Object> booster;
  TV_FIELDS(BoosterItem, id, booster)
};

class GameController : public engine::Behaviour {
 public:
  // Item ids the level loop offers and records.
  static constexpr int kAntiOverCook = 100000, kAddCustomers = 100100, kAddSeconds = 100200, kSecondChance = 100300,
                       kDoubleCoin = 110000, kAutoServe = 130000;

  std::string winAudio;
  std::string loseAudio;
  std::string backgroundMusic;
  std::string objectiveUpdateAudio;
  engine::Ref<PausePanelController> pausePanel;
  engine::Ref<WinPanelController> winPanel;
  engine::Ref<LosePanelController> losePanel;
  engine::Ref<EndGameItemPanel> itemPanel;
  // Sprite renderers on the top bar; score props fly to the objective icon.
  engine::Ref<engine::Object> objectiveIcon;
  engine::Ref<engine::Image> objectiveProgress;
  engine::Ref<engine::Object> limitIcon;
  engine::Ref<engine::Object> conditionIcon;
  engine::Ref<engine::Text> objectiveProgressText;
  engine::Ref<engine::Text> limitText;
  engine::Ref<engine::Object> btnCheat;
  engine::Ref<engine::Animator> limitedTextAnimator;
  engine::Ref<engine::Animator> closeBoardAnim;
  std::vector<std::string> objectiveSprites;
  std::vector<std::string> limitSprites;
  std::vector<std::string> conditionSprites;
  std::vector<BoosterItem> boosterItems;
  engine::Ref<engine::Object> progressSkeleton;
  // The hint hand, a copy of instructionTemplate under this object.
  engine::Ref<engine::Object> instructionController;
  engine::Ref<engine::Object> canvasWorld;
  engine::Ref<engine::Object> instructionTemplate;
  engine::Ref<engine::Animator> ObjecttiveIconAnim;
  engine::Ref<ComboBarController> comboBar;
  float currentFillAmount = 0;
  float targetFillAmount = 0;
  float currentScale = 1;
  float timeStamp = 0;
  int tmpGain = 0;
  int objectiveGain = 0;
  std::vector<int> servedFoods;
  std::vector<int> throwFoods;
  std::vector<int> burnedFoods;
  int totalUnservedCustomer = 0;
  int totalServerCustomer = 0;
  int totalCustomerVisited = 0;
  int totalGold = 0;
  int comboGold = 0;
  int totalHeart = 0;
  int bonusCustomer = 0;
  int bonusTime = 0;
  int itemUsed = 0;
  float playTime = 0;
  LevelData levelData;
  int levelState = 0;
  bool waiting = false;
  bool isShowAds = false;
  float instructionTime = 0;
  std::vector<int> activeItems;
  std::vector<engine::Ref<ServePlateController>> plates;
  std::vector<engine::Ref<ToppingIngredient>> toppings;
  std::vector<engine::Ref<Machine>> machines;
  std::vector<engine::Ref<IngredientHolder>> lstHolder;
  std::string ABtesting;
  bool isCheat = false;
  bool isPuddingActive = false;
  bool isTut = false;
  bool isEvent = false;
  bool isPlaying = false;
  bool isEndGame = false;
  bool isFlicker = false;
  bool isSentMessage = false;
  bool isGameWin = false;
  bool canUpdateObjectAgain = false;
  int loseType = 0;
  engine::DateTime timeStart;
  engine::DateTime timeEnd;
  TV_BEHAVIOUR(GameController, engine::Behaviour, winAudio, loseAudio, backgroundMusic, objectiveUpdateAudio,
               pausePanel, winPanel, losePanel, itemPanel, objectiveIcon, objectiveProgress, limitIcon, conditionIcon,
               objectiveProgressText, limitText, btnCheat, limitedTextAnimator, closeBoardAnim, objectiveSprites,
               limitSprites, conditionSprites, boosterItems, instructionTemplate, isTut, isEvent, isCheat)

  GameController();
  ~GameController() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  bool IsShowAds() const { return isShowAds; }
  void SetIsShowAds(bool value) { isShowAds = value; }

  // ==== the loop ====
  // A scripted tutorial starts the loop itself once its introduction is done.
  void ManualStartGameLoop();

  // ==== the score, as level objects report it ====
  void OnFoodServed(int foodId);
  void IncreaseGold(int value, bool isCombo);
  void OnCustomerGiveHeart();
  void OnCustomerServed();
  void OnCustomerUnserved();
  void OnCustomerLeave();
  void OnPlayerThrowFood(int foodId);
  void OnFoodBurned(int foodId);
  void SendMessageBurnedViolate(engine::Vec3 machinePosition);

  // ==== the objective bar ====
  void ScaleObjecttiveIcon();
  void UpdateObjectiveGain();
  void UpdateObjectiveGain(int value);

  // ==== continue items, from the continue panels ====
  void OnClickAddSeconds(int seconds);
  void OnClickAddCustomer(int customers);
  void OnClickAdd1Customer(int customers);
  void OnClickSecondChance();
  void OnPlayerCancelItemPanel();

  // ==== buttons bound in the scene ====
  void OnClickPause();
  void OnClickCompleteLevel();

  // Lays the armed boosters' icons out on the top bar.
  void DisplayActiveIcon();
  // The food on the first plate that holds one, or null.
  Food* GetFoddOnPlate() const;
  // One more try counted under a preference key.
  static void SetIsFirstWinState(const std::string& levelState);

  // ==== rules, read by the loop and the end of the level ====
  bool CheckGameLimit() const;
  // Also writes loseType for the condition it tests.
  bool CheckGameCondition();
  bool CheckObjective() const;
  // The gain of the objective type: gold, hearts or dishes; 0 for another type.
  int ObjectiveGain() const;
  int GetGoldsReward() const;
  void CheckGameloseCondition();
  void CheckLoseObjective();
  // chapter "_" level id "_" level state.
  std::string LevelName() const;
  // chapter "." level id, then level state + 1: the key of the tries at the next win.
  std::string TriesKey() const;

 private:
  engine::Routine GameLoop();
  engine::Routine StartGame();
  engine::Routine PlayGame();
  engine::Routine GameEnd();
  // What this attempt leaves for the main menu and the offers.
  LevelResult Result(bool won, int gold, int experience) const;
  engine::Routine CollectLevelObjects();
  bool CanSpawnNewWave() const;
  void DisplayGameLimit();
  // Reports the boosters armed before the level, once, when it is set up.
  void ReportActiveBoosters();
  void UpdateObjectiveBar();
  void ShowHand();
  void SetProgressText(int gain);
  void OpenPausePanel();
  void ShowIcon(const engine::Ref<engine::Object>& icon, const std::vector<std::string>& sprites, int type,
                const char* what);

  bool loopStarted_ = false;
};
