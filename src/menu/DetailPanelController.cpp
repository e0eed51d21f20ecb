/*
 * Opens and closes a restaurant's panel and swaps its three tabs. OpenDetailPanel pushes the panel
 * at once, and the Opening routine fills it after a short delay and picks a tab through the same
 * handlers as the tab buttons. Each handler closes the spawned upgrade tabs before showing its own
 * content, so at most one is held. OnHide undoes this and ends with the free-coin offer, which
 * depends on isUpgrade, cleared on opening, and on the last tab chosen. The data hub must exist
 * before any of this runs.
 */
#include "menu/DetailPanelController.h"

#include <algorithm>

#include "app/AudioController.h"
#include "data/DataController.h"
#include "data/LevelDataController.h"
#include "data/PlayerClassifyController.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "shop/FreeRubyPanelController.h"
#include "menu/LevelSelectorController.h"
#include "menu/MainMenuController.h"
#include "menu/UpgradeTabs.h"
#include "tutorials/MenuPointers.h"
#include "ui/UIController.h"

TV_REGISTER_BEHAVIOUR(DetailPanelController);
TV_REGISTER_METHOD(DetailPanelController, OnClickLevelSelect);
TV_REGISTER_METHOD(DetailPanelController, OnClickIngredientUpgrade);
TV_REGISTER_METHOD(DetailPanelController, OnClickMachineUpgrade);
TV_REGISTER_METHOD(DetailPanelController, OnHide);
TV_REGISTER_METHOD(DetailPanelController, CheatKey);

namespace {

constexpr int kGlobeTab = 0;
constexpr int kLevelMapTab = 1;
constexpr int kIngredientTab = 2;
constexpr int kStationTab = 3;
constexpr int kPopupTab = 5;

bool Done(int id) {
  const auto& done = DataController::Instance()->GetTutorialData();
  return std::find(done.begin(), done.end(), id) != done.end();
}

template <class Tab>
Tab* ForRestaurant(const std::vector<engine::Ref<Tab>>& tabs, int chapter) {
  if (chapter < 1 || chapter > static_cast<int>(tabs.size())) return nullptr;
  return tabs[chapter - 1].get();
}

// The offer's amount: most often a hundred-odd coins, rarely four hundred.
int FreeCoinAmount() {
  const float r = engine::Random::Range(0.0f, 100.0f);
  // The roll gives one hundred 70% of the time, two 20%, three 8% and four 2%. A roll of 95 picks
  // 3, so the amount is drawn from the range that starts at 300.
  const int hundreds = r < 70 ? 1 : r < 90 ? 2 : r < 98 ? 3 : 4;
  return engine::Random::Range(hundreds * 100, hundreds * 100 + 100);
}

}  // namespace

void DetailPanelController::SetMenuTab(int tab) const {
  // Uses the linked menu object if there is one, else searches the scene.
  MainMenuController* menu = mainMenuController ? mainMenuController->GetComponent<MainMenuController>()
                                                : engine::Object::FindObjectOfType<MainMenuController>();
  if (menu) menu->setIndexTab(tab);
}

void DetailPanelController::OpenDetailPanel(int panelIndex) {
  DataController* hub = DataController::Instance();
  const int chapter = hub->currentChapter;
  isOpened = true;
  engine::Log::Info("Detail panel: opening restaurant " + std::to_string(chapter) + " on tab " +
                    std::to_string(panelIndex));
  if (btnCheat)
    btnCheat->SetActive(hub->deviceIdData.CheckDeviceId(hub->GetGameData().userID) ||
                        hub->deviceIdData.CheckDeviceId(engine::Application::deviceUniqueIdentifier()));
  StartLevel6_2Pointer(chapter);
  // Starts a new visit: the closing offer is made only if this is still false by then.
  hub->isUpgrade = false;
  panelIndexCur = panelIndex;
  // Pushes the panel and drops a close still under way: it would hide the
  // panel opened again.
  OpenPanel(nullptr);
  // An opening still waiting out its delay is dropped, so that only the latest request fills the
  // panel.
  StopCoroutine(opening_);
  opening_ = StartCoroutine(Opening(panelIndex));
}

void DetailPanelController::StartLevel6_2Pointer(int chapter) {
  DataController* hub = DataController::Instance();
  // A stored flag of 1 counts as done: the id is added to the tutorial data first, so the check
  // below then stops the pointer.
  if (engine::Prefs::GetInt("level6_2_tut", 0) == 1 && !Done(Level6_2Tutorial))
    hub->GetTutorialData().push_back(Level6_2Tutorial);
  // The pointer needs restaurant 1, its key focus on level 11 and that level at state exactly 1.
  if (chapter != 1 || Done(Level6_2Tutorial) || hub->GetFocusKeyLevel(1) != 11 || hub->GetLevelState(1, 11) != 1)
    return;
  if (UIController* ui = UIController::Instance()) ui->SetCanBack(false);
  if (level6_2Tutorial) {
    engine::Object* pointer = engine::Object::Instantiate(level6_2Tutorial->gameObject(), gameObject());
    pointer->SetActive(true);
  }
  SetMenuTab(kPopupTab);
  // Noted as soon as it is shown, not when it is finished, so a later opening does not start it
  // again.
  hub->GetTutorialData().push_back(Level6_2Tutorial);
}

engine::Routine DetailPanelController::Opening(int panelIndex) {
  co_await engine::WaitForSeconds(OpenDelay);
  DataController* hub = DataController::Instance();
  // Read again after the wait, so the panel fills for the restaurant that is current now.
  const int chapter = hub->currentChapter;
  if (Panel) Panel->SetActive(true);
  if (restaurantName)
    if (const RestaurantData* restaurant = hub->GetRestaurantById(chapter))
      restaurantName->text = restaurant->restaurantName;
  IngredientUpgradeController* ingredients = ForRestaurant(ingredientUpgrades, chapter);
  MachineUpgradeController* machines = ForRestaurant(machineUpgrades, chapter);
  // The dots ask the listed templates, since no tab has been spawned yet; a restaurant without one
  // gets no dot.
  if (ingredientNotiIcon) ingredientNotiIcon->SetActive(ingredients && ingredients->IsIngredientUpgradeAvailable());
  if (machineNotiIcon) machineNotiIcon->SetActive(machines && machines->IsMachineUpgradeAvailable());
  // The handler called here also sets panelIndexCur, so an index such as 7 ends up as 3, the
  // station tab.
  if (panelIndex == kIngredientTab) OnClickIngredientUpgrade();
  else if (panelIndex == kLevelMapTab) OnClickLevelSelect();
  else OnClickMachineUpgrade();
  if (animator) animator->Play("Appear");
  if (AudioController* audio = AudioController::Instance(); audio && !popUpClip.empty()) audio->PlaySfx(popUpClip);
  engine::Log::Info("Detail panel: restaurant " + std::to_string(chapter) + " on tab " + std::to_string(panelIndexCur));
}

void DetailPanelController::CloseTabs(bool ingredient, bool machine) {
  if (ingredient && activeIngredientUpgrade) activeIngredientUpgrade->HidePanel();
  if (machine && activeMachineUpgrade) activeMachineUpgrade->HidePanel();
  // Forgetting the tab makes a second close harmless to repeat, as when OnHide follows a switch to
  // the level map.
  if (ingredient) activeIngredientUpgrade = nullptr;
  if (machine) activeMachineUpgrade = nullptr;
}

engine::Object* DetailPanelController::TabParent() const {
  engine::Object* self = gameObject();
  // The tab's parent is the first child of the first child; a panel without that depth takes the
  // tab itself.
  if (self->childCount() == 0 || self->GetChild(0)->childCount() == 0) return self;
  return self->GetChild(0)->GetChild(0);
}

void DetailPanelController::PlaceTab(engine::Object* tab) const {
  engine::Object* parent = tab->parent();
  // Before the body's last two children (the tab buttons and the close
  // button), which stay on top.
  tab->SetSiblingIndex(std::max(0, static_cast<int>(parent->childCount()) - 3));
}

void DetailPanelController::OnClickLevelSelect() {
  panelIndexCur = kLevelMapTab;
  SetMenuTab(kLevelMapTab);
  // Upgrade tabs are closed before the map is set up, so none stays over it.
  CloseTabs(true, true);
  if (levelSelectorController) levelSelectorController->Init(DataController::Instance()->currentChapter);
}

void DetailPanelController::OnClickIngredientUpgrade() {
  panelIndexCur = kIngredientTab;
  SetMenuTab(kIngredientTab);
  if (levelSelectorController) levelSelectorController->HidePanel();
  // A tab chosen again is replaced, not stacked on its twin.
  CloseTabs(true, true);
  if (IngredientUpgradeController* tab =
          ForRestaurant(ingredientUpgrades, DataController::Instance()->currentChapter)) {
    // The listed entry serves as a template; the spawned copy is the one kept, so that CloseTabs
    // can hide it later.
    activeIngredientUpgrade = tab->Spawn(TabParent());
    if (activeIngredientUpgrade) PlaceTab(activeIngredientUpgrade->gameObject());
  }
}

void DetailPanelController::OnClickMachineUpgrade() {
  panelIndexCur = kStationTab;
  SetMenuTab(kStationTab);
  if (levelSelectorController) levelSelectorController->HidePanel();
  CloseTabs(true, true);
  // Works like the ingredient tab, but keeps its copy in its own field.
  if (MachineUpgradeController* tab = ForRestaurant(machineUpgrades, DataController::Instance()->currentChapter)) {
    activeMachineUpgrade = tab->Spawn(TabParent());
    if (activeMachineUpgrade) PlaceTab(activeMachineUpgrade->gameObject());
  }
}

void DetailPanelController::OnShow() { OpenPanel(Panel.get()); }

void DetailPanelController::OnHide() {
  isOpened = false;
  SetMenuTab(kGlobeTab);
  // Without this, closing within the opening delay would let Opening show the body again.
  StopCoroutine(opening_);
  if (animator) animator->Play("Disappear");
  // The body is hidden by the close itself, after the map and the tabs.
  ClosePanel(nullptr, CloseDelay, CloseAction::Hide, [this] {
    if (Panel) Panel->SetActive(false);
    if (levelSelectorController) levelSelectorController->HidePanel();
    CloseTabs(true, true);
    // Comes last because the offer sets the menu to the popup tab, which must replace the globe
    // tab set when the close began.
    OfferFreeCoins();
  });
}

void DetailPanelController::OfferFreeCoins() {
  DataController* hub = DataController::Instance();
  const float now = static_cast<float>(engine::Time::time());
  // No offer after an upgrade, within the delay since the last offer, or when leaving from the
  // level map. With an offer at 100 s and a delay of 60, a close at 150 offers nothing and one at
  // 161 may.
  if (hub->isUpgrade || now - hub->timeCoinRV <= hub->timeDelayCoinRV || panelIndexCur == kLevelMapTab) return;
  const int amount = FreeCoinAmount();
  if (freeCoinPanel) {
    engine::Object* popup = engine::Object::Instantiate(freeCoinPanel->gameObject(), overlayCanvas.get());
    popup->SetActive(true);
    popup->GetComponent<FreeCoinPanelController>()->Init(amount);
  }
  SetMenuTab(kPopupTab);
  hasShowFreeCoin = true;
  // Starts the wait for the next offer, whose length comes from the player's class data, or is 0
  // without it.
  hub->timeCoinRV = now;
  PlayerClassifyController* classify = PlayerClassifyController::Instance();
  hub->timeDelayCoinRV = classify ? classify->shopRewardRubyData.time : 0;
  engine::Log::Info("Detail panel: free coins offered, " + std::to_string(amount));
}

void DetailPanelController::CheatKey() {
  DataController* hub = DataController::Instance();
  const auto& level = LevelDataController::Instance()->currentLevel;
  if (!level) return;
  // Raises the current level by one state, up to 3: state 2 becomes 3 and 3 stays. The map is then
  // set up again to show it.
  hub->SetLevelState(level->chapter, level->id, std::min(3, hub->GetLevelState(level->chapter, level->id) + 1));
  if (levelSelectorController) levelSelectorController->Init(hub->currentChapter);
}
