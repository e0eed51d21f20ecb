/*
 * Draws one level button from the saved level state and passes its selection on to the map. Init
 * starts a short routine that sets the look at once and, after a delay, shows the key and lets the
 * map's focus level select itself. OnSelectLevel loads the level before it calls the map, which
 * reads the loaded level and takes the focus from the previous button.
 */
#include "menu/LevelBtnController.h"

#include "data/DataController.h"
#include "data/LevelDataController.h"
#include "menu/LevelMapSections.h"
#include "menu/LevelSelectorController.h"

TV_REGISTER_BEHAVIOUR(LevelBtnController);
TV_REGISTER_METHOD(LevelBtnController, OnSelectLevel);

namespace {
enum ButtonKind { kPlayed = 0, kCurrent = 1, kLocked = 2 };

std::string At(const std::vector<std::string>& sprites, size_t i) { return i < sprites.size() ? sprites[i] : ""; }
}  // namespace

void LevelBtnController::Init(int c, int n) {
  // A slot hidden on a shorter row shows again before its set-up can run.
  gameObject()->SetActive(true);
  StopCoroutine(setUp_);
  setUp_ = StartCoroutine(SetUp(c, n));
}

engine::Routine LevelBtnController::SetUp(int c, int n) {
  index = n;
  chapter = c;
  if (levelIndex) levelIndex->text = std::to_string(n);
  levelSelector = engine::Object::FindObjectOfType<LevelSelectorController>(true);
  const LevelData data = LevelDataController::Instance()->GetLevelData(c, n);

  const int current = levelmap::CurrentLevel(c);
  // With current level 5, levels 1 to 4 are played, 5 is current and 6 onwards are locked. The
  // value doubles as the index into cakeSprites, so the enum order must match that list.
  const ButtonKind kind = n == current ? kCurrent : n > current ? kLocked : kPlayed;
  if (cakeBackground) cakeBackground->sprite = At(cakeSprites, kind);
  if (bgStar) {
    bgStar->gameObject()->SetActive(kind != kPlayed);
    bgStar->sprite = At(starBackgrounds, kind == kCurrent ? 1 : 0);
  }
  canInteract = kind != kLocked;

  const int state = DataController::Instance()->GetLevelState(c, n);
  if (state == 3 && DataController::Instance()->ExtraJobData.IsExtraJob(c, n)) {
    if (extraJobslevel) extraJobslevel->SetActive(true);
  } else {
    if (extraJobslevel) extraJobslevel->SetActive(false);
    // One group shows at a time: state 2 shows stars[1] alone, and state 0 matches no group.
    for (size_t j = 0; j < stars.size(); ++j)
      if (stars[j]) stars[j]->SetActive(static_cast<int>(j) == state - 1);
  }

  // The wait outlasts the map's building, which runs in one go, so the selection below works out
  // its scroll from the complete number of rows.
  co_await engine::WaitForSeconds(SetUpDelay);
  if (key) key->SetActive(canInteract && !data.IsKeyGranted());
  if (levelSelector && n == levelSelector->GetFocusLevelIndex()) OnSelectLevel();
}

void LevelBtnController::PlayKey(const char* animation) {
  if (key && key->activeSelf() && keySkeletonAnimation) keySkeletonAnimation->state().SetAnimation(0, animation, true);
}

void LevelBtnController::OnSelectLevel() {
  if (!canInteract) return;
  PlayKey("shake");
  LevelDataController::Instance()->LoadLevel(chapter, index);
  if (!levelSelector) levelSelector = engine::Object::FindObjectOfType<LevelSelectorController>(true);
  if (levelSelector) levelSelector->OnSelectLevel(this);
  // Comes after the map's call because that call takes the focus from the previous button, which
  // on a second tap is this same one.
  if (focusFrame) focusFrame->SetActive(true);
  if (levelSelector) levelSelector->ShowDetailLevel(chapter, index);
}

void LevelBtnController::OnLostFocus() {
  PlayKey("idle");
  if (focusFrame) focusFrame->SetActive(false);
}
