#include "menu/UpgradeTabs.h"

#include <charconv>

#include "app/AudioController.h"
#include "data/DataController.h"
#include "engine/Event.h"
#include "engine/Prefs.h"
#include "engine/Tween.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "menu/CallRecord.h"
#include "menu/MainMenuController.h"
#include "menu/UpgradeWithRubyPanel.h"
#include "services/APIController.h"
#include "ui/ItemMessagePanel.h"
#include "platform/Localization.h"
#include "data/MessageManager.h"
#include "ui/UIController.h"

TV_REGISTER_BEHAVIOUR(MachineBtnController);
TV_REGISTER_BEHAVIOUR(IngredientBtnController);
TV_REGISTER_BEHAVIOUR(MachineUpgradeController);
TV_REGISTER_BEHAVIOUR(IngredientUpgradeController);
TV_REGISTER_METHOD(MachineBtnController, OnSelectMachine);
TV_REGISTER_METHOD(IngredientBtnController, OnSelectIngredient);
TV_REGISTER_METHOD(MachineUpgradeController, OnClickUpgrade);
TV_REGISTER_METHOD(IngredientUpgradeController, OnClickUpgrade);

namespace {

constexpr int kMaxLevel = 3;
constexpr int kPopupTab = 5;
// Gold that one ruby counts for in Budget: 50 gold and 3 rubies give 50 + 20 * 3 = 110.
constexpr int kRubyGold = 20;
constexpr float kHandOffset = 0.3f;
const engine::Vec3 kTowardsCamera{0, 0, -1};

DataController& Hub() { return *DataController::Instance(); }

// The values follow the field order of UpgradeSideTraits, so a field added there needs its place
// here and in the ingredient table. The lambdas capture nothing, which lets them convert to plain
// function pointers.
const UpgradeSideTraits kMachineSide{
    [](int id) { return Hub().GetMachineLevel(id); },
    [](int id, int level) { Hub().SetMachineLevel(id, level); },
    [](int id) { return Hub().GetMachineUpgradeCost(id); },
    [](int id) { return Hub().IsMachineUnlocked(id, -1); },
    [] { return Hub().GetRecommendMachineUpgradeId(); },
    BraskoMessageType::OnUpgradeMachine,
    "upgrade_machine",
    "unlock_machin_panel_message",
    "Continue playing to unlock this machine",
    true,
    0,
    0.25f,
};

const UpgradeSideTraits kIngredientSide{
    [](int id) { return Hub().GetIngredientLevel(id); },
    [](int id, int level) { Hub().SetIngredientLevel(id, level); },
    [](int id) { return Hub().GetIngredientUpgradeCost(id); },
    [](int id) { return Hub().IsIngredientUnlocked(id, -1); },
    [] { return Hub().GetRecommendIngredientUpgradeId(); },
    BraskoMessageType::OnUpgradeIngredient,
    "upgrade_ingredient",
    "unlock_ingredient_panel_message",
    "Continue playing to unlock this ingredient",
    false,
    0.1f,
    0,
};

// Both sides build the key from the id alone, so a station and an ingredient must not share an id,
// or opening one box would mark the other as opened.
std::string BoxKey(int id) { return "box_open" + std::to_string(id); }

// A cook time as its shortest decimal form ("2.5", "3").
std::string Seconds(float value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::to_string(value);
}

// A translated phrase, or the given text where the table has none.
std::string Phrase(const char* key, const char* fallback) {
  std::string text = Localization::GetTranslation(key);
  return text.empty() || text == key ? fallback : text;
}

// An effect copy one unit towards the camera, gone after `seconds` of game time.
void SpawnEffect(engine::Object* effect, engine::Object* at, engine::Object* parent, float seconds) {
  if (!effect || !at) return;
  engine::Object* copy = engine::Object::Instantiate(effect, parent, at->position() + kTowardsCamera);
  copy->SetActive(true);
  engine::Object::Destroy(copy, seconds);
}

void SetMenuTab(int tab) {
  if (auto* menu = engine::Object::FindObjectOfType<MainMenuController>()) menu->setIndexTab(tab);
}

}  // namespace

const UpgradeSideTraits MachineBtnController::Traits = kMachineSide;
const UpgradeSideTraits IngredientBtnController::Traits = kIngredientSide;

// ---- buttons ----

void UpgradeButton::ShowPipRow(bool shown) {
  for (const auto& pip : levels)
    if (pip && pip->gameObject()->parent()) {
      pip->gameObject()->parent()->SetActive(shown);
      return;
    }
}

void UpgradeButton::ShowOpened(int pictureLevel) {
  // The pips follow the button's own level while the picture follows pictureLevel, and the two can
  // differ. At level 2, pips 0 and 1 are on and pip 2 is off.
  const int level = Side().level(Id());
  for (size_t i = 0; i < levels.size(); ++i)
    if (levels[i]) levels[i]->gameObject()->SetActive(static_cast<int>(i) < level);
  ShowPipRow(true);
  if (engine::Image* picture = Picture()) {
    const auto& sprites = Sprites();
    // Level 3 takes sprites[2]; a level outside the list keeps the current picture.
    if (pictureLevel >= 1 && pictureLevel <= static_cast<int>(sprites.size()))
      picture->sprite = sprites[pictureLevel - 1];
    picture->gameObject()->SetActive(true);
  }
}

// Puts the button in one of three states: locked under its box, opened, or newly unlocked with the
// box starting to open. It may run again, as it does from AfterUpgrade, and then leaves a box that
// is still opening alone.
void UpgradeButton::Init() {
  const int id = Id();
  SetUnlockedFlag(Side().unlocked(id));
  if (!UnlockedFlag()) {
    if (mysteryBox) mysteryBox->gameObject()->SetActive(true);
    if (engine::Image* picture = Picture()) picture->gameObject()->SetActive(false);
    ShowPipRow(false);
  } else if (!mysteryBox || engine::Prefs::GetInt(BoxKey(id), 0) != 0) {
    ShowOpened(PictureLevel());
  } else if (!opening_.running()) {
    mysteryBox->gameObject()->SetActive(true);
    if (engine::Image* picture = Picture()) picture->gameObject()->SetActive(false);
    ShowPipRow(false);
    mysteryBox->state().SetAnimation(0, "click_open", false);
    SpawnEffect(openBoxEffect.get(), gameObject(), gameObject()->parent(), OpenEffectSeconds);
    opening_ = StartCoroutine(OpenBox());
  }
  if (recommendTag) recommendTag->SetActive(UnlockedFlag() && id == Side().recommended());
}

// The preference is set after the wait, so if the routine ends early the box plays its opening
// again next time. Until then Init relies on opening_ to know that the box is under way.
engine::Routine UpgradeButton::OpenBox() {
  co_await engine::WaitForSeconds(OpenSeconds);
  // The box shows the ingredient's own level, whatever its picture follows later.
  ShowOpened(Side().level(Id()));
  engine::Prefs::SetInt(BoxKey(Id()), 1);
}

void UpgradeButton::OnLostFocus() {
  if (focusFrame) focusFrame->SetActive(false);
}

void UpgradeButton::Select() {
  if (UnlockedFlag()) {
    Pressed();
    UpgradeTab* tab = gameObject()->GetComponentInParent<UpgradeTab>();
    if (!tab) tab = engine::Object::FindObjectOfType<UpgradeTab>();
    if (tab) tab->SelectButton(this);
    if (focusFrame) focusFrame->SetActive(true);
    return;
  }
  if (Side().lockedBoxIdle && mysteryBox) mysteryBox->state().SetAnimation(0, "idle", false);
  if (auto* panel = engine::Object::FindObjectOfType<ItemMessagePanel>())
    panel->Show(Phrase(Side().lockedKey, Side().lockedText));
}

void MachineBtnController::Pressed() {
  if (auto* animator = gameObject()->GetComponent<engine::Animator>(); animator && animator->HasState("Pressed"))
    animator->Play("Pressed");
}

int IngredientBtnController::PictureLevel() const {
  // With the grill at level 3 and the flatbread at level 1, Init shows the third sprite with a
  // single pip.
  if (ingredientId == kFlatbread) return Hub().GetMachineLevel(kFlatbreadGrill);
  return UpgradeButton::PictureLevel();
}

// ---- tabs ----

void UpgradeTab::Show(engine::Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

void UpgradeTab::ShowRow(engine::Text* label, bool shown) {
  if (label && label->gameObject()->parent()) label->gameObject()->parent()->SetActive(shown);
}

// Indexes the non-null buttons, so an empty reference in the scene list moves later buttons down
// by one.
UpgradeButton* UpgradeTab::ButtonAt(size_t i) const {
  std::vector<UpgradeButton*> all = Buttons();
  return i < all.size() ? all[i] : nullptr;
}

UpgradeButton* UpgradeTab::Selected() const { return Current(); }

// Selects the recommended button if it is unlocked, else the first unlocked one that the gold
// covers, else the first in the list. With 100 gold, no recommendation and unlocked prices of 150,
// 100 and 80, the second pass takes the 100.
void UpgradeTab::Start() {
  const UpgradeSideTraits& side = Side();
  const int recommended = side.recommended();
  bool selected = false;
  for (UpgradeButton* button : Buttons()) {
    // Init comes before the test because it sets the unlocked flag that IsUnlocked and Select
    // read. The loop goes on after a match so that the remaining buttons are drawn too.
    button->Init();
    if (!selected && button->IsUnlocked() && button->Id() == recommended) {
      button->Select();
      selected = true;
    }
  }
  if (!selected) {
    for (UpgradeButton* button : Buttons())
      if (button->IsUnlocked() && side.price(button->Id()) <= Hub().Gold()) {
        button->Select();
        selected = true;
        break;
      }
  }
  if (!selected)
    if (UpgradeButton* first = ButtonAt(0)) first->Select();
  OnCreated();
}

void UpgradeTab::SelectButton(UpgradeButton* button) {
  if (UpgradeButton* previous = Current(); previous && previous != button) previous->OnLostFocus();
  SetCurrent(button);
  // Stops the pending refresh, so quick taps leave a single one running.
  StopCoroutine(refresh_);
  refresh_ = StartCoroutine(Refresh());
}

void UpgradeTab::Pulse() {
  if (!upgradeBtn) return;
  engine::Object* target = upgradeBtn.get();
  engine::Tween::Sequence(gameObject())
      .Append(engine::Tween::Scale(target, 1.2f, 0.1f).SetEase(engine::Ease::OutQuint))
      .Append(engine::Tween::Scale(target, 0.95f, 0.1f).SetEase(engine::Ease::InOutQuint))
      .Append(engine::Tween::Scale(target, 1.0f, 0.1f).SetEase(engine::Ease::InQuint));
}

engine::Routine UpgradeTab::Refresh() {
  // Hidden before the wait so that the previous item's values do not show during it.
  Show(detailPanel.get(), false);
  Show(costPanel.get(), false);
  if (Side().refreshWait > 0) co_await engine::WaitForSeconds(Side().refreshWait);
  else co_await engine::NextFrame{};
  // Read after the wait, so the details belong to whatever is selected by then.
  UpgradeButton* selected = Current();
  if (!selected) co_return;
  const int id = selected->Id();
  const bool maxed = Side().level(id) >= kMaxLevel;
  ShowDetail(id, maxed);
  if (maxed) {
    Show(upgradeBtn.get(), false);
  } else {
    Show(costPanel.get(), true);
    Show(upgradeBtn.get(), true);
    Pulse();
  }
  Show(detailPanel.get(), true);
  if (canDisplayUpgradeHand) {
    ShowUpgradeHand();
    canDisplayUpgradeHand = false;
  }
}

// isUpgrading blocks repeated taps from here until AfterUpgrade clears it; the early returns clear
// it themselves because no AfterUpgrade follows them.
void UpgradeTab::OnClickUpgrade() {
  if (isUpgrading) return;
  isUpgrading = true;
  SpawnEffect(tapParticle.get(), upgradeBtn.get(), gameObject(), EffectSeconds);
  if (AudioController* audio = AudioController::Instance(); audio && !rewardAudio.empty()) audio->PlaySfx(rewardAudio);
  Pulse();
  UpgradeButton* selected = Current();
  if (!selected) {
    isUpgrading = false;
    return;
  }
  const UpgradeSideTraits& side = Side();
  const int price = side.price(selected->Id());
  DataController& hub = Hub();
  if (hub.Gold() < price) {
    // The popup upgrades the button it was opened for, even if the selection moves meanwhile.
    engine::Ref<UpgradeTab> tab(this);
    engine::Ref<UpgradeButton> button(selected);
    if (auto* popup = engine::Object::FindObjectOfType<UpgradeWithRubyPanel>())
      popup->Init(
          price,
          [tab, button] {
            // Both references are tested when the popup calls back, since the tab can be destroyed
            // in the meantime.
            if (tab && button) tab->Upgrade(button.get());
          },
          side.source);
    isUpgrading = false;
    return;
  }
  // Taken before Upgrade, which saves: that save then holds both the lower gold and the higher
  // level.
  hub.SetGold(hub.Gold() - price);
  Upgrade(selected);
  hub.SaveData(true);
  if (APIController* api = APIController::Instance()) api->LogEventSpentGold(price, side.source);
}

void UpgradeTab::Upgrade() {
  if (UpgradeButton* selected = Current()) Upgrade(selected);
}

void UpgradeTab::Upgrade(UpgradeButton* button) {
  const UpgradeSideTraits& side = Side();
  DataController& hub = Hub();
  hub.isUpgrade = true;
  isUpgrading = true;
  const int id = button->Id();
  // Read before setLevel so that the message pairs the price of this step with the level reached:
  // from level 1 at 100 gold it sends {2, 100}.
  const int price = side.price(id);
  side.setLevel(id, side.level(id) + 1);
  if (MessageManager* bus = MessageManager::Instance())
    bus->SendMessage(Message(side.message, {side.level(id), price}));
  hub.SaveData(true);
  StartCoroutine(AfterUpgrade(button));
}

// Holds the button as a Ref across the wait and tests it afterwards. Without a button the effect
// and redraw are skipped, but isUpgrading is still cleared, or later taps would be ignored.
engine::Routine UpgradeTab::AfterUpgrade(engine::Ref<UpgradeButton> button) {
  if (Side().afterUpgradeWait > 0) co_await engine::WaitForSeconds(Side().afterUpgradeWait);
  else co_await engine::NextFrame{};
  if (button) {
    SpawnEffect(upgradeEffect.get(), button->gameObject(), gameObject(), EffectSeconds);
    button->Init();
  }
  StopCoroutine(refresh_);
  refresh_ = StartCoroutine(Refresh());
  isUpgrading = false;
}

// Asks the traits rather than the buttons' flags, so it does not need Init to have run. The price
// may equal the gold: 100 against 100 counts.
bool UpgradeTab::IsUpgradeAvailable() const {
  const UpgradeSideTraits& side = Side();
  for (UpgradeButton* button : Buttons()) {
    const int id = button->Id();
    if (side.unlocked(id) && side.price(id) <= Hub().Gold() && side.level(id) < kMaxLevel) return true;
  }
  return false;
}

// ---- the station tab ----

namespace {
// Switches the copy on, so the template itself can stay inactive, and returns the copy's
// component.
template <class Tab>
Tab* Copy(Tab* templateTab, engine::Object* parent) {
  engine::Object* o = engine::Object::Instantiate(templateTab->gameObject(), parent);
  o->SetActive(true);
  return o->template GetComponent<Tab>();
}

template <class Button>
std::vector<UpgradeButton*> Present(const std::vector<engine::Ref<Button>>& refs) {
  std::vector<UpgradeButton*> all;
  for (const auto& b : refs)
    if (b) all.push_back(b.get());
  return all;
}

// The upgrade hint's budget: the gold and what the rubies would pay.
int Budget() { return Hub().Gold() + kRubyGold * Hub().Ruby(); }
}  // namespace

void UpgradeTab::HidePanel() { engine::Object::Destroy(gameObject()); }

// The position is that of the shared Upgrade button, whichever item matches. The comparison is
// strict: with a budget of 110, a price of 109 matches and 110 does not.
engine::Vec3 UpgradeTab::UpgradeButtonWithinBudget() const {
  const int budget = Budget();
  for (UpgradeButton* button : Buttons())
    if (Side().unlocked(button->Id()) && Side().price(button->Id()) < budget)
      return upgradeBtn ? upgradeBtn->position() : engine::Vec3{};
  return {};
}

MachineUpgradeController* MachineUpgradeController::Spawn(engine::Object* parent) { return Copy(this, parent); }

std::vector<UpgradeButton*> MachineUpgradeController::Buttons() const { return Present(machinesBtn); }

void MachineUpgradeController::ShowDetail(int id, bool maxed) {
  DataController& hub = Hub();
  if (machineName) machineName->text = hub.GetMachineName(id);
  if (currentMachineCount) currentMachineCount->text = std::to_string(hub.GetMachineCount(id));
  ShowRow(upgradedMachineCount.get(), !maxed);
  ShowRow(upgradedCookDuration.get(), !maxed);
  if (!maxed) {
    if (upgradedMachineCount) upgradedMachineCount->text = std::to_string(hub.GetNextLevelMachineCount(id));
    if (upgradedCookDuration) upgradedCookDuration->text = Seconds(hub.GetMachineNextLevelWorkTime(id));
    if (upgradePriceText) upgradePriceText->text = std::to_string(hub.GetMachineUpgradeCost(id));
  }
  // Comes after the rows set from maxed because it overrides them: a station with a zero work time
  // shows neither duration row, even below the top level.
  if (hub.GetMachineWorkTime(id, false) != 0) {
    ShowRow(currentCookDuration.get(), true);
    if (currentCookDuration) currentCookDuration->text = Seconds(hub.GetMachineWorkTime(id, true));
  } else {
    ShowRow(currentCookDuration.get(), false);
    ShowRow(upgradedCookDuration.get(), false);
  }
}

void MachineUpgradeController::OnCreated() {
  DataController& hub = Hub();
  const int next = hub.GetNextLevel(1);
  auto gate = [&](int id) {
    return hub.GetMachineUpgradeCost(id) < hub.Gold() && next == kPointerLevel && hub.GetMachineLevel(id) < 2;
  };
  const bool plateAllowed = plateUpgradeTutorial && gate(kPlates);
  const engine::Vec3 at = upgradeBtn ? upgradeBtn->position() : engine::Vec3{};
  if (breadMachineUpgradeTutorial && gate(kToaster)) {
    if (UIController* ui = UIController::Instance()) ui->SetCanBack(false);
    if (UpgradeButton* first = ButtonAt(0)) first->Select();
    auto* menu = engine::Object::FindObjectOfType<MainMenuController>();
    breadMachineUpgradeTutorial->Spawn(at, menu ? menu->cameraCanvas.get() : nullptr, plateAllowed);
    SetMenuTab(kPopupTab);
  } else if (plateAllowed) {
    if (UpgradeButton* second = ButtonAt(1)) second->Select();
    plateUpgradeTutorial->Spawn(at, engine::Object::FindByPath("CanvasCamera"));
    SetMenuTab(kPopupTab);
  }
}

void MachineUpgradeController::ShowUpgradeHand() {
  if (upgradeHelpingHand) upgradeHelpingHand->SetActive(true);
}

void MachineUpgradeController::Update() {
  if (!engine::Input::pointerPressedThisFrame()) return;
  for (const auto& hand : {machineHelpingHand, upgradeHelpingHand})
    if (hand && hand->activeSelf()) hand->SetActive(false);
}

// First half of a two-step hint: one hand points at the first button within the budget, and the
// flag makes the next Refresh that finds a selection show upgradeHelpingHand.
void MachineUpgradeController::ShowUpgradeHelper() {
  const int budget = Budget();
  for (UpgradeButton* button : Buttons())
    if (Side().price(button->Id()) <= budget) {
      if (machineHelpingHand) {
        // Offset to the lower right: a button at (1, 2) puts the hand at (1.3, 1.7).
        machineHelpingHand->SetPosition(button->gameObject()->position() + engine::Vec3{kHandOffset, -kHandOffset, 0});
        machineHelpingHand->SetActive(true);
      }
      canDisplayUpgradeHand = true;
      return;
    }
}

// ---- the ingredient tab ----

IngredientUpgradeController* IngredientUpgradeController::Spawn(engine::Object* parent) { return Copy(this, parent); }

std::vector<UpgradeButton*> IngredientUpgradeController::Buttons() const { return Present(ingredientBtns); }

// At the top level the next value and cost keep their old texts, which stay out of sight: the row
// is hidden here and the cost panel by Refresh.
void IngredientUpgradeController::ShowDetail(int id, bool maxed) {
  DataController& hub = Hub();
  if (ingredientName) ingredientName->text = hub.GetIngredientName(id);
  if (currentGoldValue) currentGoldValue->text = std::to_string(hub.GetIngredientValue(id));
  ShowRow(upgradedGoldValue.get(), !maxed);
  if (!maxed) {
    if (upgradedGoldValue) upgradedGoldValue->text = std::to_string(hub.GetIngredientUpgradeValue(id));
    if (upgradeCostText) upgradeCostText->text = std::to_string(hub.GetIngredientUpgradeCost(id));
  }
}
