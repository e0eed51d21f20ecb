#include "level/GameController.h"

#include "engine/Event.h"
#include <algorithm>
#include <cmath>

#include "app/AudioController.h"
#include "data/DataController.h"
#include "data/LevelDataController.h"
#include "data/PlayerClassifyController.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "level/ComboBarController.h"
#include "level/CustomerController.h"
#include "level/CustomerFactory.h"
#include "level/EndGameItemPanel.h"
#include "level/Food.h"
#include "level/IdleHint.h"
#include "level/IngredientHolder.h"
#include "level/InstructionController.h"
#include "level/LevelIcons.h"
#include "level/LosePanelController.h"
#include "level/Machine.h"
#include "level/PausePanelController.h"
#include "level/ServePlateController.h"
#include "level/ToppingIngredient.h"
#include "level/WinPanelController.h"
#include "services/APIController.h"
#include "data/MessageManager.h"
#include "ui/UIController.h"

TV_REGISTER_BEHAVIOUR(GameController);
TV_REGISTER_METHOD(GameController, OnClickPause);
TV_REGISTER_METHOD(GameController, OnClickCompleteLevel);

namespace {
void Send(const Message& message) {
  if (MessageManager* bus = MessageManager::Instance()) bus->SendMessage(message);
}
void PlayMusic(const std::string& clip, bool loop) {
  if (AudioController* audio = AudioController::Instance(); audio && !clip.empty()) audio->PlayMusic(clip, loop);
}
void PlaySfx(const std::string& clip) {
  if (AudioController* audio = AudioController::Instance(); audio && !clip.empty()) audio->PlaySfx(clip);
}
void Play(const engine::Ref<engine::Animator>& animator, const char* state) {
  if (animator) animator->Play(state);
}
template <class T>
std::vector<engine::Ref<T>> AllInScene() {
  std::vector<engine::Ref<T>> found;
  for (T* o : engine::Object::FindObjectsOfType<T>()) found.emplace_back(o);
  return found;
}
}  // namespace

// ==== set-up ====

GameController::GameController() = default;
GameController::~GameController() = default;

void GameController::Start() {
  timeStart = engine::Clock::Get().Now();
  isSentMessage = false;
  canUpdateObjectAgain = true;
  UIController* ui = UIController::Instance();
  if (ui) ui->ClearStack();
  comboBar = engine::Object::FindObjectOfType<ComboBarController>();
  canvasWorld = engine::Object::FindByPath("CanvasWorld");
  instructionTime = static_cast<float>(engine::Time::time());
  ABtesting = engine::Prefs::GetString("ABtesting_data", "0");
  if (instructionTemplate) {
    engine::Object* hand = engine::Object::Instantiate(instructionTemplate.get(), gameObject());
    instructionController = hand;
  }
  PlayMusic(backgroundMusic, true);

  // The definition is copied before anything below reads it: the texts, the icons, LevelName and
  // the rules of the loop all work from levelData.
  if (LevelDataController* levels = LevelDataController::Instance(); levels && levels->currentLevel)
    levelData = *levels->currentLevel;
  else engine::Log::Error(gameObject()->Path() + ": no current level; the level plays the default definition");
  // Read once, so the level name and the tries key keep the state the attempt began with, even
  // after a win is recorded.
  if (DataController* hub = DataController::Instance())
    levelState = hub->GetLevelState(levelData.chapter, levelData.id);

  levelicons::ShowTypeSprite(objectiveIcon.get(), objectiveSprites, levelData.ObjectiveType(), "objective");
  if (objectiveIcon) ObjecttiveIconAnim = objectiveIcon->GetComponent<engine::Animator>();
  if (objectiveProgress) {
    objectiveProgress->fillAmount = 0;
    // The bar's first child is switched on when the bar is full.
    progressSkeleton = objectiveProgress->gameObject()->GetChild(0);
  }
  if (levelData.Objective() <= 0)
    engine::Log::Warning(gameObject()->Path() + ": the level's objective target is " +
                         std::to_string(levelData.Objective()) + "; the bar stays empty");
  if (objectiveProgressText) objectiveProgressText->text = "0/" + std::to_string(levelData.Objective());
  levelicons::ShowTypeSprite(limitIcon.get(), limitSprites, levelData.LimitType(), "limit");
  if (limitText) limitText->text = std::to_string(levelData.Limit());
  if (levelData.ConditionType() > 0) {
    if (conditionIcon) conditionIcon->SetActive(true);
    levelicons::ShowTypeSprite(conditionIcon.get(), conditionSprites, levelData.ConditionType(), "condition");
  } else if (conditionIcon) {
    conditionIcon->SetActive(false);
  }
  DisplayActiveIcon();
  ReportActiveBoosters();

  if (APIController* api = APIController::Instance()) {
    api->LogEventLevelStart(LevelName());
    api->TrackLevel(LevelName(), "start");
  }
  StartCoroutine(CollectLevelObjects());

  if (BackKeyAction* back = engine::Object::FindObjectOfType<BackKeyAction>())
    back->onBack.AddListener(this, [this] { OpenPausePanel(); });

  // A tutorial holds the loop back and blocks the back key until ManualStartGameLoop is called.
  if (isTut) {
    if (ui) ui->SetCanBack(false);
  } else {
    loopStarted_ = true;
    StartCoroutine(GameLoop());
  }
  if (btnCheat) {
    DataController* hub = DataController::Instance();
    btnCheat->SetActive(hub && hub->IsTestUser());
  }
}

void GameController::ManualStartGameLoop() {
  if (UIController* ui = UIController::Instance()) ui->SetCanBack(true);
  // A second call must not start a second loop, which would advance playTime twice a frame.
  if (loopStarted_) return;
  loopStarted_ = true;
  StartCoroutine(GameLoop());
}

engine::Routine GameController::CollectLevelObjects() {
  // The four lists stay empty for the first three seconds, so until then GetFoddOnPlate finds
  // nothing and the idle hint gets nothing to point at.
  co_await engine::WaitForSeconds(3);
  plates = AllInScene<ServePlateController>();
  toppings = AllInScene<ToppingIngredient>();
  machines = AllInScene<Machine>();
  lstHolder = AllInScene<IngredientHolder>();
}

void GameController::DisplayActiveIcon() {
  LevelDataController* levels = LevelDataController::Instance();
  // Narrow screens get smaller icons set closer together. The third active booster stands at x =
  // 4.3 + 2 * 0.8 = 5.9 there, and at 6.3 on wider ones. Position and scale are set outright
  // rather than adjusted, so laying the icons out again gives the same result.
  const bool narrow = engine::Screen::aspect() < 1.7f;
  int n = 0;
  for (const BoosterItem& item : boosterItems) {
    if (!levels || !levels->CheckItemActive(item.id)) continue;
    if (engine::Object* icon = item.booster.get()) {
      icon->SetActive(true);
      const float y = icon->position().y;
      if (narrow) {
        icon->SetPosition({4.3f + 0.8f * static_cast<float>(n), y, 0});
        const engine::Vec3 s = icon->localScale();
        icon->SetLocalScale({0.8f, 0.8f, s.z});
      } else {
        icon->SetPosition({4.3f + static_cast<float>(n), y, 0});
      }
    }
    // Counted even when the booster has no icon object, which leaves its place empty.
    ++n;
  }
}

// The pause page reports the boosters it arms itself, so a resume that lays
// the icons out again reports nothing.
void GameController::ReportActiveBoosters() {
  LevelDataController* levels = LevelDataController::Instance();
  DataController* hub = DataController::Instance();
  APIController* api = APIController::Instance();
  if (!levels || !hub || !api) return;
  for (const BoosterItem& item : boosterItems)
    if (levels->CheckItemActive(item.id)) api->LogEventUseItem(hub->GetItemName(item.id), LevelName());
}

// ==== the loop ====

engine::Routine GameController::GameLoop() {
  // Each pass plays until the limit or the condition ends it, then either accepts a win or offers
  // an item. A used item leads to another pass; a refusal leads to GameEnd.
  co_await StartGame();
  while (true) {
    if (itemUsed >= 4) break;
    co_await PlayGame();
    // After the third item there is no further offer. The loop leaves without judging the attempt,
    // and GameEnd works out the result.
    if (itemUsed == 3) {
      engine::Time::SetTimeScale(1);
      break;
    }
    if (CheckGameCondition() || isCheat) {
      isGameWin = CheckObjective();
      if (isGameWin) {
        engine::Time::SetTimeScale(1);
        break;
      }
    } else {
      isGameWin = false;
    }
    // A broken condition calls for a second chance, whatever the limit says. If the condition
    // holds, the objective was missed, so the item extends the limit: seconds for type 1,
    // customers otherwise.
    const int item = !CheckGameCondition() ? kSecondChance : (levelData.LimitType() == 1 ? kAddSeconds : kAddCustomers);
    const int usedBefore = itemUsed;
    // Raised before Init, because a panel with no template declines within that call. Raising it
    // afterwards would overwrite the answer and leave the loop waiting.
    waiting = true;
    if (itemPanel) itemPanel->Init(item);
    else {
      engine::Log::Warning(gameObject()->Path() + ": no continue panel; the offer is declined");
      waiting = false;
    }
    while (waiting) co_await engine::WaitForSecondsRealtime(0.1);
    // Time stood still during the offer, which is why the wait above counts real time.
    engine::Time::SetTimeScale(1);
    // An unchanged count means the offer was declined.
    if (itemUsed == usedBefore) break;
  }
  co_await GameEnd();
}

engine::Routine GameController::StartGame() {
  co_await engine::WaitForSeconds(0.5);
  playTime = 0;
  const int chapter = levelData.chapter;
  APIController* api = APIController::Instance();
  // The stored chapter only goes up: after chapter 3, replaying chapter 2 reports nothing here.
  if (engine::Prefs::GetInt("user_property_level", 1) < chapter) {
    engine::Prefs::SetInt("user_property_level", chapter);
    if (api) api->SetProperty("Chapter", std::to_string(chapter));
  }
  if (api) api->SetProperty("Level", LevelName());
  if (CustomerFactory* customers = CustomerFactory::Instance()) customers->SpawnWave();
}

engine::Routine GameController::PlayGame() {
  if (!isTut) {
    // This pause comes before every pass outside the tutorial, also after a continue item, and
    // playTime does not advance during it.
    isPlaying = false;
    co_await engine::WaitForSeconds(2.3);
  }
  isPlaying = true;
  while (true) {
    // The pudding effect stops the level's clock while frames go on as usual.
    if (!isPuddingActive) playTime += engine::Time::deltaTime();
    if (CanSpawnNewWave())
      if (CustomerFactory* customers = CustomerFactory::Instance()) customers->SpawnWave();
    // Updated before the check, so the final frame shows the number that ended play.
    DisplayGameLimit();
    if (CheckGameLimit() && CheckGameCondition()) {
      co_await engine::NextFrame();
      continue;
    }
    break;
  }
  // When the customer limit ends play, one more second passes before the common one.
  if (levelData.LimitType() == 2 && !CheckGameLimit()) co_await engine::WaitForSeconds(1);
  isPlaying = false;
  co_await engine::WaitForSeconds(1);
  // The freeze lasts through the continue offer; GameLoop lifts it on every way out.
  engine::Time::SetTimeScale(0);
}

bool GameController::CanSpawnNewWave() const {
  const CustomerFactory* customers = CustomerFactory::Instance();
  // Only time-limited levels repeat waves. SpawnLoop lowers isWorking when its wave is done, and
  // this then asks for the next one.
  return customers && !customers->isWorking && levelData.LimitType() == 1 && CheckGameLimit();
}

// Besides showing what is left, this stores the loseType that belongs to the limit, on every frame
// of play.
void GameController::DisplayGameLimit() {
  int left = 0;
  const int limitType = levelData.LimitType();
  if (limitType == 2) {
    left = levelData.Limit() + bonusCustomer - totalServerCustomer;
    loseType = 4;
  } else if (limitType == 1) {
    // Whole seconds: a limit of 60 with 15 bonus seconds after 12.7 seconds of play shows 63. It
    // stops at 0.
    left = std::max(0, levelData.Limit() + bonusTime - static_cast<int>(playTime));
    loseType = 3;
  }
  // The flag lets the animation start once rather than on every frame of the last ten seconds.
  if (!isFlicker && limitType == 1 && left <= 10) {
    isFlicker = true;
    Play(limitedTextAnimator, "Flicker");
  }
  if (limitText) limitText->text = std::to_string(left);
}

// True while play may go on. With a limit of 10 and 3 bonus customers, the 13th one served ends
// it. A level with any other limit type never runs out here.
bool GameController::CheckGameLimit() const {
  switch (levelData.LimitType()) {
    case 2:
      return totalServerCustomer < levelData.Limit() + bonusCustomer;
    case 1:
      return playTime < static_cast<float>(levelData.Limit() + bonusTime);
    default:
      return true;
  }
}

// This also writes the loseType of the level's condition, whether or not it is broken, so the call
// is more than a question. Without a condition, loseType stays as it was.
bool GameController::CheckGameCondition() {
  switch (levelData.ConditionType()) {
    case 1:
      loseType = kAntiOverCook;
      return burnedFoods.empty();
    case 2:
      loseType = kAutoServe;
      return throwFoods.empty();
    case 3:
      loseType = kSecondChance;
      return totalUnservedCustomer == 0;
    default:
      return true;
  }
}

int GameController::ObjectiveGain() const {
  switch (levelData.ObjectiveType()) {
    case 1:
      return totalGold;
    case 2:
      return totalHeart;
    case 3:
      return static_cast<int>(servedFoods.size());
    default:
      return 0;
  }
}

// Reaching the target exactly is enough.
bool GameController::CheckObjective() const { return ObjectiveGain() >= levelData.Objective(); }

std::string GameController::LevelName() const {
  return APIController::LevelName(levelData.chapter, levelData.id, levelState);
}

std::string GameController::TriesKey() const {
  // The state follows the level number with no separator: chapter 2, level 5, state 0 gives
  // "2.51".
  return std::to_string(levelData.chapter) + "." + std::to_string(levelData.id) + std::to_string(levelState + 1);
}

// ==== the score ====

void GameController::OnFoodServed(int foodId) {
  servedFoods.push_back(foodId);
  if (comboBar) comboBar->SetCombo(comboBar->Combo() + 1);
}

void GameController::IncreaseGold(int value, bool isCombo) {
  totalGold += value;
  // Combo gold is counted in both sums; GetGoldsReward relies on that to pay it in levels whose
  // objective is not gold.
  if (isCombo) comboGold += value;
}

void GameController::OnCustomerGiveHeart() {
  ++totalHeart;
  Send(Message(BraskoMessageType::OnHeartReceived));
}

void GameController::OnCustomerServed() { ++totalServerCustomer; }
void GameController::OnCustomerUnserved() { ++totalUnservedCustomer; }
void GameController::OnCustomerLeave() { ++totalCustomerVisited; }
void GameController::OnPlayerThrowFood(int foodId) { throwFoods.push_back(foodId); }
void GameController::OnFoodBurned(int foodId) { burnedFoods.push_back(foodId); }

void GameController::SendMessageBurnedViolate(engine::Vec3 machinePosition) {
  // The first burned food sends the message and later ones stay silent, until a second chance
  // clears the flag.
  if (isSentMessage) return;
  isSentMessage = true;
  if (AudioController* audio = AudioController::Instance()) audio->Vibrate();
  Send(Message(BraskoMessageType::OnConditionViolate, {levelData.ConditionType(), machinePosition}));
}

// ==== the objective bar ====

void GameController::ScaleObjecttiveIcon() {
  UpdateObjectiveGain();
  Play(ObjecttiveIconAnim, "ScaleObject");
}

void GameController::UpdateObjectiveGain() { UpdateObjectiveGain(ObjectiveGain()); }

// Sets up the animation that UpdateObjectiveBar plays: the old and new gain, the fill to start
// from and the start time.
void GameController::UpdateObjectiveGain(int value) {
  tmpGain = objectiveGain;
  objectiveGain = value;
  // Starting from the fill now on screen keeps the bar from jumping when a gain arrives during an
  // earlier animation.
  currentFillAmount = objectiveProgress ? static_cast<float>(objectiveProgress->fillAmount) : 0;
  const int target = levelData.Objective();
  // A target of 0 never comes from the definitions; the bar then stays empty.
  targetFillAmount = target > 0 ? static_cast<float>(value) / static_cast<float>(target) : 0;
  timeStamp = static_cast<float>(engine::Time::time());
  PlaySfx(objectiveUpdateAudio);
}

void GameController::SetProgressText(int gain) {
  if (objectiveProgressText)
    objectiveProgressText->text = std::to_string(gain) + "/" + std::to_string(levelData.Objective());
}

void GameController::UpdateObjectiveBar() {
  // A timeStamp of 0 means no gain has been reported yet; GameEnd clears the flag to stop the bar.
  if (!canUpdateObjectAgain || timeStamp <= 0) return;
  const float t = static_cast<float>(engine::Time::time()) - timeStamp;
  const float target = std::min(targetFillAmount, 1.0f);
  if (t < 0.1f) {
    // Rises fast, then slows, reaching 1 just before 0.1 seconds. At 0.04 seconds k is 0.668, so a
    // gain going from 2 to 4 reads 3 and the scale is about 1.08.
    const float k = std::min(1.0f, 3.34f * std::sqrt(t));
    const float fill = currentFillAmount + (target - currentFillAmount) * k;
    if (objectiveProgress) objectiveProgress->fillAmount = fill;
    if (fill == 1 && progressSkeleton) progressSkeleton->SetActive(true);
    SetProgressText(static_cast<int>(static_cast<float>(tmpGain) + static_cast<float>(objectiveGain - tmpGain) * k));
    currentScale = 1.25f + (1 - 1.25f) * k;
    gameObject()->SetLocalScale({currentScale, currentScale, 1});
  } else if (t < 0.2f) {
    // Writes the exact end values, since the last frame of the curve may have fallen short. After
    // 0.2 seconds nothing more is written.
    if (objectiveProgress) objectiveProgress->fillAmount = target;
    if (target == 1 && progressSkeleton) progressSkeleton->SetActive(true);
    SetProgressText(objectiveGain);
    currentScale = 1;
    gameObject()->SetLocalScale({1, 1, 1});
  }
}

void GameController::Update() {
  UpdateObjectiveBar();
  ShowHand();
}

void GameController::ShowHand() {
  InstructionController* hand =
      instructionController ? instructionController->GetComponent<InstructionController>() : nullptr;
  IdleHint::ShowHand(hand, instructionTime, isTut, plates, toppings, machines, lstHolder);
}

// ==== continue items ====

void GameController::OnClickAddSeconds(int seconds) {
  waiting = false;
  bonusTime += seconds;
  // The count has to rise before the loop polls waiting again, because it reads an unchanged count
  // as a refusal.
  ++itemUsed;
  activeItems.push_back(kAddSeconds);
}

void GameController::OnClickAddCustomer(int customers) {
  waiting = false;
  ++itemUsed;
  bonusCustomer += customers;
  // The extra wave asks for three customers whatever the argument says; the argument only raises
  // the limit.
  if (CustomerFactory* factory = CustomerFactory::Instance()) factory->SpawnAdditionWave(3);
  activeItems.push_back(kAddCustomers);
}

void GameController::OnClickAdd1Customer(int customers) {
  waiting = false;
  ++itemUsed;
  bonusCustomer += customers;
  if (CustomerFactory* factory = CustomerFactory::Instance()) factory->SpawnAdditionWave(1);
  activeItems.push_back(kAddCustomers);
}

void GameController::OnClickSecondChance() {
  const int condition = levelData.ConditionType();
  if (condition == 1) {
    // Finished machines with at most 1 left on timeRemain are reset along with the burned ones.
    // The scene is searched afresh instead of using the machines list, which is filled late.
    for (Machine* machine : engine::Object::FindObjectsOfType<Machine>())
      if (machine->state == MachineStates::Burned ||
          (machine->state == MachineStates::Completed && machine->timeRemain <= 1))
        machine->BackToWorkingStatus();
    // The counter behind the broken condition has to be emptied, or the next pass would end on its
    // first check.
    burnedFoods.clear();
  }
  if (condition == 3) {
    // The loop runs over a copy of the active list, so a customer's reaction may change the
    // original.
    if (CustomerFactory* factory = CustomerFactory::Instance())
      for (const auto& customer : std::vector<engine::Ref<CustomerController>>(factory->activeCustomers))
        if (customer) customer->OnUseSecondChance();
    totalUnservedCustomer = 0;
  }
  throwFoods.clear();
  waiting = false;
  // Lets a new violation send its message after the second chance.
  isSentMessage = false;
  ++itemUsed;
}

void GameController::OnPlayerCancelItemPanel() { waiting = false; }

// ==== buttons, keys and the application ====

void GameController::OnClickPause() {
  if (!pausePanel) return;
  // The button also asks for an interstitial, whereas the back key and an application pause only
  // open the panel.
  pausePanel->Init();
  pausePanel->ShowInterstitialPause();
}

void GameController::OpenPausePanel() {
  if (pausePanel) pausePanel->Init();
}

void GameController::OnApplicationPause(bool /*paused*/) {
  // The argument is not used, so the call for a resume comes through here as well. The first call
  // sets the time scale to 0, and a second one then stops at this check.
  if (isEndGame || engine::Time::timeScale() == 0 || isShowAds) return;
  engine::Time::SetTimeScale(0);
  OpenPausePanel();
}

void GameController::OnClickCompleteLevel() {
  // isCheat makes the loop and GameEnd overlook a broken condition. The rest fills the objective's
  // counter and brings the limit's counter to the level's own limit, without counting bonuses.
  isCheat = true;
  const int target = levelData.Objective();
  switch (levelData.ObjectiveType()) {
    case 1:
      totalGold = target;
      break;
    case 2:
      totalHeart = target;
      break;
    case 3:
      servedFoods.insert(servedFoods.end(), static_cast<size_t>(std::max(0, target)), 1);
      break;
    default:
      break;
  }
  if (levelData.LimitType() == 2) totalCustomerVisited = totalServerCustomer = levelData.Limit();
  else if (levelData.LimitType() == 1) playTime = static_cast<float>(levelData.Limit() + 1);
}

Food* GameController::GetFoddOnPlate() const {
  // The first plate holding a food wins; empty plates are passed over.
  for (const auto& plate : plates)
    if (plate && plate->activeFood) return plate->activeFood.get();
  return nullptr;
}

void GameController::SetIsFirstWinState(const std::string& levelState) {
  // Adds one to the number stored under the key. GameEnd passes the tries key after a loss, so it
  // counts failed attempts.
  engine::Prefs::SetInt(levelState, engine::Prefs::GetInt(levelState, 0) + 1);
}

// ==== the end of the level ====

int GameController::GetGoldsReward() const {
  // Gold levels pay totalGold, which already contains the combo gold. Elsewhere combo gold is
  // added to a rate: 15 combo gold with 8 hearts pays 95, and with 12 dishes it pays 75.
  switch (levelData.ObjectiveType()) {
    case 1:
      return totalGold;
    case 2:
      return comboGold + 10 * totalHeart;
    case 3:
      return comboGold + 5 * static_cast<int>(servedFoods.size());
    default:
      return 0;
  }
}

// Unlike CheckGameCondition, this touches loseType only when the condition really is broken.
void GameController::CheckGameloseCondition() {
  switch (levelData.ConditionType()) {
    case 1:
      if (!burnedFoods.empty()) loseType = kAntiOverCook;
      break;
    case 2:
      if (!throwFoods.empty()) loseType = kAutoServe;
      break;
    case 3:
      if (totalUnservedCustomer > 0) loseType = kSecondChance;
      break;
    default:
      break;
  }
}

void GameController::CheckLoseObjective() {
  // A reason already stored is kept; the missed objective is named only when loseType is still 0.
  if (CheckObjective() || loseType != 0) return;
  loseType = levelData.ObjectiveType() == 1 ? kDoubleCoin : kSecondChance;
}

LevelResult GameController::Result(bool won, int gold, int experience) const {
  LevelResult result;
  result.chapter = levelData.chapter;
  result.level = levelData.id;
  result.won = won;
  result.gold = gold;
  result.experience = experience;
  result.itemsUsed = activeItems;
  // loseType and activeItems are taken as they stand, so GameEnd has to settle both before asking
  // for a result.
  result.played = PlayedLevelData(levelData.chapter, levelData.id, won ? 1 : 0, loseType, activeItems);
  result.definition = levelData;
  // Event restaurants keep their wins to themselves.
  result.handedToMenu = won && !isEvent;
  return result;
}

engine::Routine GameController::GameEnd() {
  isEndGame = true;
  canUpdateObjectAgain = false;
  Play(closeBoardAnim, "ClosePanel");
  if (CustomerFactory* customers = CustomerFactory::Instance()) customers->StopSpawn();
  LevelDataController* levels = LevelDataController::Instance();
  if (levels) {
    activeItems.insert(activeItems.end(), levels->items.begin(), levels->items.end());
    levels->ConsumeItems();
  }
  Send(Message(BraskoMessageType::OnGameEnd));
  isGameWin = (CheckGameCondition() || isCheat) && CheckObjective();
  const int objectiveType = levelData.ObjectiveType();
  const int gain = ObjectiveGain();
  if (!isEvent)
    if (PlayerClassifyController* classify = PlayerClassifyController::Instance())
      classify->SaveGameResult(isGameWin, itemUsed > 0);
  co_await engine::WaitForSecondsRealtime(0.25);

  engine::Time::SetTimeScale(1);
  const std::string triesKey = TriesKey();
  const std::string levelName = LevelName();
  timeEnd = engine::Clock::Get().Now();
  const std::string duration = std::to_string(timeEnd.TotalSecondsSince(timeStart));
  APIController* api = APIController::Instance();
  DataController* hub = DataController::Instance();
  if (isGameWin) {
    if (api) api->LogEventLevelWin(levelName, duration);
    engine::Prefs::SetInt("CanShowUpgrade", 0);
    const int experience = levelData.GetRewardExperience();
    const int gold = GetGoldsReward();
    if (hub) hub->IncreaseOneEnergy();
    Send(Message(BraskoMessageType::OnWinGame, {levelState, static_cast<int>(burnedFoods.size()),
                                                static_cast<int>(throwFoods.size()), totalUnservedCustomer}));
    // The result is recorded first: the event win panel hands its level on from it.
    if (levels) levels->RecordResult(Result(true, gold, experience));
    if (winPanel) winPanel->Init(gold, experience);
    if (levelState <= 2) {
      const int tries = engine::Prefs::GetInt(triesKey, 0) + 1;
      if (api) api->TrackFirstWin(levelName, tries);
      if (engine::Prefs::HasKey(triesKey)) engine::Prefs::DeleteKey(triesKey);
    }
    PlayMusic(winAudio, false);
  } else {
    if (api) api->LogEventLevelLose(levelName, duration);
    if (levels && levels->lastestLoseLevel() && levels->lastestLoseLevel()->chapter == levelData.chapter &&
        levels->lastestLoseLevel()->id == levelData.id)
      engine::Prefs::SetInt("CanShowUpgrade", 1);
    SetIsFirstWinState(triesKey);
    CheckGameloseCondition();
    CheckLoseObjective();
    const std::string target = std::to_string(levelData.Objective());
    const std::string progress = gain < levelData.Objective()
                                     ? "<color=#FF0000>" + std::to_string(gain) + "</color>/" + target
                                     : std::to_string(gain) + "/" + target;
    if (levels) levels->RecordResult(Result(false, 0, 0));
    const bool targetViolate = !CheckObjective();
    const bool conditionViolate = !CheckGameCondition();
    if (losePanel) losePanel->Init(objectiveType, progress, targetViolate, conditionViolate, levelData.ConditionType());
    PlayMusic(loseAudio, false);
  }
  if (api) {
    api->LogEventLevelEnd(levelName);
    api->TrackLevel(levelName, isGameWin ? "win" : "lose");
  }
}
