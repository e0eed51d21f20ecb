// The upgrade tabs on the main menu: restaurant 1 as the game ships it in
// short (toaster 110 and plates 100 from the start, coffee 120 from level 5;
// bread, jam, and butter from level 3) and a restaurant 2 whose grill and dough
// cost 1000 gold to upgrade; tabs, the ruby popup and the message popup built
// in code with tappable buttons.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "MenuFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "menu/UpgradeTabs.h"
#include "menu/UpgradeWithRubyPanel.h"
#include "data/IMessageHandle.h"
#include "ui/ItemMessagePanel.h"
#include "data/MessageManager.h"

namespace menutest {

// Prepares the open menu for tests of the upgrade tabs. It replaces the configs of restaurants 1
// and 2 with ones that have stations and ingredients, loads them again and listens for the upgrade
// messages. StationTab and IngredientTab assemble a tab from Frame, Row and AddButton and return
// it inactive; Show then activates it and gives its creation time to run. Results are read from
// the hub, the tab's labels, messages.seen and Spent.
inline const char* kUpgradeRestaurant1 = R"({"id":1,"restaurantName":"Breakfast Cafe","sceneName":"Restaurant1",
 "keyRequired":0,"levelProgressLock":[16],"shopUpgradeProgress":"110_2-100_2-1100_2",
 "ingredients":[
  {"id":1100,"ingredientName":"Bread","level":1,"unlock":1,"golds":[6,8,10],"upgradePrices":[0,60,240]},
  {"id":5,"ingredientName":"Jam","level":1,"unlock":1,"golds":[3,4,5],"upgradePrices":[0,60,240]},
  {"id":10,"ingredientName":"Butter","level":1,"unlock":3,"golds":[3,4,5],"upgradePrices":[0,60,240]}],
 "machines":[
  {"id":110,"machineName":"Toaster","level":1,"unlock":1,"workTimes":[3,2.5,2],"upgradePrices":[0,100,400]},
  {"id":100,"machineName":"Plates","level":1,"unlock":1,"workTimes":[0,0,0],"upgradePrices":[0,120,480]},
  {"id":120,"machineName":"Coffee","level":1,"unlock":5,"workTimes":[4,3.5,3],"upgradePrices":[0,150,600]}]})";

// The lists are read by level: at level 1 the grill's next upgrade costs 1000 and takes its work
// time from 6 to 5, at level 2 it costs 4000 and takes it from 5 to 4. Level 3 is the last.
inline const char* kUpgradeRestaurant2 = R"({"id":2,"restaurantName":"Grill","sceneName":"Restaurant16",
 "keyRequired":1,"levelProgressLock":[4],
 "ingredients":[{"id":2000,"ingredientName":"Dough","level":1,"unlock":1,"golds":[7,9,12],"upgradePrices":[0,1000,4000]}],
 "machines":[{"id":1610,"machineName":"Grill","level":1,"unlock":1,"workTimes":[6,5,4],"upgradePrices":[0,1000,4000]}]})";

// The bus messages of the two upgrade types, as [type, level, price].
class UpgradeMessages : public IMessageHandle {
 public:
  void Handle(const Message& m) override { seen.push_back({static_cast<int>(m.type), m.IntAt(0), m.IntAt(1)}); }
  // In the order of arrival; empty as long as no upgrade was announced.
  std::vector<std::vector<int>> seen;
};

class UpgradeTest : public MenuTest {
 public:
  UpgradeTest() {
    // The base constructor has already loaded its plain configs, so these overwrite the assets and
    // need the second load below. Their level counts stay 16 and 4, which keeps the level assets
    // already written valid.
    world.WriteAsset("RestaurantsData/res_config_1", kUpgradeRestaurant1);
    world.WriteAsset("RestaurantsData/res_config_2", kUpgradeRestaurant2);
    hub().LoadLocalData();
    // Tests on the grill or the dough switch this to 2 before they show a tab, because those ids
    // exist in restaurant 2 alone.
    hub().currentChapter = 1;
    for (auto type : {BraskoMessageType::OnUpgradeMachine, BraskoMessageType::OnUpgradeIngredient})
      MessageManager::Instance()->AddSubcriber(type, &messages);
    Open();
    canvas = menu->cameraCanvas.get();
    message = engine::Object::Instantiate(engine::Templates::Get("ItemMessagePanel"), canvas)
                  ->GetComponent<ItemMessagePanel>();
    BuildRubyPopup();
    Settle();
    // Past the detail panel that the menu opens on the current restaurant.
    world.h().Advance(0.5);
  }
  // The bus was given a pointer to a member of this fixture, so it has to be taken out of the bus
  // before the fixture is gone.
  ~UpgradeTest() override {
    for (auto type : {BraskoMessageType::OnUpgradeMachine, BraskoMessageType::OnUpgradeIngredient})
      MessageManager::Instance()->RemoveSubcriber(type, &messages);
  }

  void BuildRubyPopup() {
    engine::Object* o = engine::Object::Create("RubyPopup", canvas);
    o->AddComponent<engine::RectTransform>();
    ruby = o->AddComponent<UpgradeWithRubyPanel>();
    // The page is a child that is shown and hidden, while the controller's own object stays
    // active. The texts and buttons hang under the page and vanish with it.
    ruby->panel = engine::Object::Create("Page", o);
    ruby->panel->AddComponent<engine::RectTransform>();
    ruby->panel->SetActive(false);
    ruby->goldAmount = engine::Object::Create("Gold", ruby->panel.get())->AddComponent<engine::Text>();
    ruby->rubyAmount = engine::Object::Create("Rubies", ruby->panel.get())->AddComponent<engine::Text>();
    // Placed clear of the tab's own buttons, which are at y = 450, and of Upgrade at x = 600. A
    // test can so tap another station while the popup is open.
    Button("Pay", ruby->panel.get(), {-600, -450}, [this] { ruby->OnClickUpgrade(); });
    Button("Close", ruby->panel.get(), {-800, -450}, [this] { ruby->OnHide(); });
  }

  // The shared frame of a tab: detail area, price group and Upgrade.
  void Frame(UpgradeTab* tab) {
    engine::Object* o = tab->gameObject();
    tab->detailPanel = engine::Object::Create("Detail", o);
    // The price group hangs under the detail area, so the last level can hide it and leave the
    // other rows visible. Upgrade hangs under the tab itself and has to be hidden separately.
    tab->costPanel = engine::Object::Create("Cost", tab->detailPanel.get());
    tab->upgradeBtn = Button("Upgrade", o, {600, -450}, [tab] { tab->OnClickUpgrade(); });
  }
  // A label in its own row object under the detail area.
  engine::Ref<engine::Text> Row(UpgradeTab* tab, const std::string& name) {
    // RowShown looks at the label's parent, so every label needs a row of its own; a shared one
    // would show and hide several together.
    engine::Object* row = engine::Object::Create(name + "Row", tab->detailPanel.get());
    return engine::Object::Create(name, row)->AddComponent<engine::Text>();
  }
  // A button's box, picture and pips.
  template <class B>
  B* AddButton(engine::Object* tab, int id, size_t i, bool box, std::function<void(B*)> onTap) {
    // Buttons stand 150 apart from the left: index 0 at x = -600, index 1 at x = -450. No callback
    // is passed yet, because it needs the component that is added next.
    engine::Object* o = Button("Btn" + std::to_string(id), tab, {-600.0f + 150 * i, 450}, {});
    auto* b = o->AddComponent<B>();
    o->GetComponent<engine::Button>()->onClick.AddListener(o, [b, onTap] { onTap(b); });
    if (box) {
      b->mysteryBox = engine::Object::Create("Box", o)->AddComponent<engine::SkeletonGraphic>();
      // The opening takes 0.7 seconds, longer than the 0.3 that Show advances, so a test can still
      // look at a button while its box is opening.
      b->mysteryBox->animations = {{"click_open", 0.7f}, {"idle", 0.5f}};
    }
    // The common parent lets all three pips be hidden together while a box covers the button; the
    // single pips then show the level.
    engine::Object* pips = engine::Object::Create("Pips", o);
    for (int p = 0; p < 3; ++p)
      b->levels.push_back(engine::Object::Create("Pip" + std::to_string(p), pips)->AddComponent<engine::Image>());
    b->focusFrame = engine::Object::Create("Focus", o);
    // Starts hidden, so a visible frame means that the tab has selected this button.
    b->focusFrame->SetActive(false);
    b->recommendTag = engine::Object::Create("Recommended", o);
    return b;
  }

  // A station tab over these ids, shown at once (its creation runs on the next frame).
  MachineUpgradeController* StationTab(const std::vector<int>& ids, bool boxes = true) {
    engine::Object* o = engine::Object::Create("StationTab", canvas);
    // Inactive while it is wired and still inactive when returned, so creation runs when Show
    // activates it and finds the labels and buttons in place. A test may fill in more fields
    // before that, as the pointer test does with its tutorials.
    o->SetActive(false);
    o->AddComponent<engine::RectTransform>();
    auto* tab = o->AddComponent<MachineUpgradeController>();
    Frame(tab);
    tab->machineName = Row(tab, "Name");
    tab->currentMachineCount = Row(tab, "Count");
    tab->upgradedMachineCount = Row(tab, "CountAfter");
    tab->currentCookDuration = Row(tab, "Cook");
    tab->upgradedCookDuration = Row(tab, "CookAfter");
    tab->upgradePriceText = Row(tab, "Price");
    tab->machineHelpingHand = engine::Object::Create("MachineHand", o);
    tab->upgradeHelpingHand = engine::Object::Create("UpgradeHand", o);
    tab->machineHelpingHand->SetActive(false);
    tab->upgradeHelpingHand->SetActive(false);
    // The order of the ids is the order of the buttons, and it matters: the first selection falls
    // back on the first button.
    for (size_t i = 0; i < ids.size(); ++i) {
      auto* b =
          AddButton<MachineBtnController>(o, ids[i], i, boxes, [](MachineBtnController* b) { b->OnSelectMachine(); });
      b->machineId = ids[i];
      b->machineImage = engine::Object::Create("Picture", b->gameObject())->AddComponent<engine::Image>();
      // One picture per level from 1 to 3; coffee at level 1 shows m120_1.
      b->machineSprites = {"m" + std::to_string(ids[i]) + "_1", "m" + std::to_string(ids[i]) + "_2",
                           "m" + std::to_string(ids[i]) + "_3"};
      tab->machinesBtn.push_back(b);
    }
    return tab;
  }
  // Works like StationTab, but its buttons always have a box and it has neither hint hands nor
  // cook time rows.
  IngredientUpgradeController* IngredientTab(const std::vector<int>& ids) {
    engine::Object* o = engine::Object::Create("IngredientTab", canvas);
    o->SetActive(false);
    o->AddComponent<engine::RectTransform>();
    auto* tab = o->AddComponent<IngredientUpgradeController>();
    Frame(tab);
    tab->ingredientName = Row(tab, "Name");
    tab->currentGoldValue = Row(tab, "Gold");
    tab->upgradedGoldValue = Row(tab, "GoldAfter");
    tab->upgradeCostText = Row(tab, "Price");
    for (size_t i = 0; i < ids.size(); ++i) {
      auto* b = AddButton<IngredientBtnController>(o, ids[i], i, true,
                                                   [](IngredientBtnController* b) { b->OnSelectIngredient(); });
      b->ingredientId = ids[i];
      b->igredientImage = engine::Object::Create("Picture", b->gameObject())->AddComponent<engine::Image>();
      b->ingredientSprites = {"i" + std::to_string(ids[i]) + "_1", "i" + std::to_string(ids[i]) + "_2",
                              "i" + std::to_string(ids[i]) + "_3"};
      tab->ingredientBtns.push_back(b);
    }
    return tab;
  }
  template <class Tab>
  Tab* Show(Tab* tab) {
    tab->gameObject()->SetActive(true);
    // Enough time for the creation, the first selection and the start of a box's opening, but not
    // for the opening's end.
    world.h().Advance(0.3);
    return tab;
  }

  // Takes the parents into account, and a null object counts as inactive.
  static bool Active(const engine::Object* o) { return o && o->activeInHierarchy(); }
  // Reads the row's own flag alone, so the result does not depend on whether the tab or its detail
  // area is showing.
  static bool RowShown(const engine::Ref<engine::Text>& label) { return label->gameObject()->parent()->activeSelf(); }
  // Matches plays on track 0 that do not loop; a looped play of the same animation is not counted.
  static int Plays(engine::SkeletonGraphic* box, const std::string& animation) {
    int n = 0;
    for (const auto& c : box->calls())
      if (c == "SetAnimation(0," + animation + ",false)") ++n;
    return n;
  }
  // Spendings reported, as "currency amount source".
  std::vector<std::string> Spent() const {
    std::vector<std::string> out;
    // Name and size are checked first, because std::get throws when a parameter holds another
    // type. A plain gold payment reads "gold 1000 upgrade_machine".
    for (const auto& e : analytics->events())
      if (e.name == "spend_virtual_currency" && e.params.size() == 3)
        out.push_back(std::get<std::string>(e.params[0].value) + " " +
                      std::to_string(std::get<int64_t>(e.params[1].value)) + " " +
                      std::get<std::string>(e.params[2].value));
    return out;
  }

  engine::Object* canvas = nullptr;
  ItemMessagePanel* message = nullptr;
  UpgradeWithRubyPanel* ruby = nullptr;
  UpgradeMessages messages;
};

}  // namespace menutest
