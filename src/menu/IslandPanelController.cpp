/*
 * Positions flow from the scroll view to UpdatePosition, which spreads the pool's cells around the
 * selected place. Selections arrive from the scroll view or from a cell's tap and meet in the
 * shared context's SelectedIndex. Leaving goes through Close, which stores the zone before the
 * main menu loads.
 */
#include "menu/IslandPanelController.h"

#include <cmath>

#include "app/SceneController.h"
#include "data/DataController.h"
#include "data/LevelDataController.h"
#include "engine/Prefs.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "menu/MainMenuController.h"
#include "menu/ZoneKeys.h"

TV_REGISTER_BEHAVIOUR(IslandPanelController);

namespace {
void PlayOn(engine::Object* o, const char* state) {
  if (!o) return;
  if (auto* animator = o->GetComponent<engine::Animator>()) animator->Play(state);
}
void LoadMenu() {
  if (SceneController* scenes = SceneController::Instance()) scenes->LoadScene("MainMenu", true);
}
}  // namespace

void IslandPanelController::Awake() {
  engine::Ref<IslandPanelController> self = this;
  // The callback sits in a context the cells share, so it tests a reference to the panel before
  // using it.
  context_->OnCellClicked = [self](int index) {
    if (self) self->SelectCell(index);
  };
}

void IslandPanelController::Start() {
  PlayOn(rootZone.get(), "Appear");
  if (scroller) {
    // The count first: the scroll view reports its first selection as the
    // count is set, and that report must not stand in for the opening's own
    // choice below (which would then read as a second tap and close).
    scroller->SetItemCount(kItemCount);
    scroller->onPositionChanged.AddListener(this, [this](float position) { UpdatePosition(position); });
    scroller->onSelectionChanged.AddListener(this, [this](int index) { UpdateSelection(index); });
  }
  for (auto& cell : pool)
    if (cell) cell->SetupContext(context_);
  const int zone = engine::Prefs::GetInt(MainMenuController::ZONE_INDEX, -1);
  SelectCell(zone == -1 ? 0 : zone);
}

void IslandPanelController::Update() {
  // Read here whatever the back-key lock says: this scene has no panels of its own.
  if (!engine::Input::backKeyPressed() || isQuit) return;
  isQuit = true;
  LoadMenu();
}

// Wraps an index into 0 to size - 1, negative ones too. For size 5, 7 gives 2, -1 gives 4 + 0 = 4
// and -5 gives 4 - 4 = 0.
int IslandPanelController::CircularIndex(int i, int size) {
  if (size <= 0) return 0;
  return i < 0 ? size - 1 + (i + 1) % size : i % size;
}

void IslandPanelController::UpdatePosition(float position, bool forceRefresh) {
  currentPosition = position;
  // p is the scroll position of the view's start, in cells. At position 2 with interval 0.2 and
  // offset 0.5, p is -0.5, the first cell is 0 and its offset 0.1; cell 2 then lands at 0.5, the
  // selected place.
  const float p = position - scrollOffset / cellInterval;
  const float first = std::ceil(p);
  const int firstIndex = static_cast<int>(first);
  const float firstOffset = cellInterval * (first - p);
  const int size = static_cast<int>(pool.size());
  for (int i = 0; i < size; ++i) {
    int index = firstIndex + i;
    IslandElement* cell = pool[CircularIndex(index, size)].get();
    if (!cell) continue;
    // Without loop a reused cell keeps the running number: at position 3 the last of five cells is
    // pool slot 0 with Index 5, and SelectCell ignores a tap on it as out of range.
    if (loop) index = CircularIndex(index, size);
    if (forceRefresh || cell->Index != index || !cell->IsVisible()) {
      cell->Index = index;
      cell->SetVisible(true);
    }
    cell->UpdatePosition(cellInterval * static_cast<float>(i) + firstOffset);
  }
}

void IslandPanelController::UpdateSelection(int index) {
  if (index == context_->SelectedIndex) return;
  context_->SelectedIndex = index;
  Refresh();
}

void IslandPanelController::SelectCell(int index) {
  if (index < 0 || index >= static_cast<int>(pool.size())) return;
  if (index != context_->SelectedIndex) {
    // Selected before the scroll starts, so a report of the same index from the scroll view
    // changes nothing.
    UpdateSelection(index);
    if (scroller) scroller->ScrollTo(index, kSelectSeconds);
    return;
  }
  if (DataController::Instance()->GetTotalKeyGranted() < zonekeys::Needed(index)) return;
  DelayClose();
}

void IslandPanelController::DelayClose() { StartCoroutine(Close()); }

engine::Routine IslandPanelController::Close() {
  PlayOn(rootZone.get(), "Disappear");
  // Gives the closing animation its time; the zone and the cleared level state must be in place
  // before the scene load that follows.
  co_await engine::WaitForSeconds(kCloseSeconds);
  DataController::Instance()->currentChapter = 0;
  if (LevelDataController* levels = LevelDataController::Instance()) levels->ClearPassedLevel();
  engine::Prefs::SetInt(MainMenuController::ZONE_INDEX, context_->SelectedIndex);
  LoadMenu();
}
