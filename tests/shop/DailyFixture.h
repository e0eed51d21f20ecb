// The main menu built in code (menutest::MenuTest) with the daily panels as
// they ship: the daily reward and its day buttons, the menu's daily buttons
// (daily offer, subscribe, seasonal) and the seasonal panel, the shipped
// reward table and catalogue, a scripted store and scripted videos. The local
// clock starts on Monday 2 March 2026 at 10:00, UTC.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "../menu/MenuFixture.h"
#include "../services/AdsFixture.h"
#include "engine/Clock.h"
#include "platform/Localization.h"
#include "platform/Store.h"
#include "shop/ChristmasEventController.h"
#include "shop/DailyOfferController.h"
#include "shop/DailyRewardController.h"
#include "shop/PurchaseController.h"

namespace dailytest {

using engine::DateTime;
using engine::Object;
using engine::Prefs;

inline const std::string kProduct = "com.quil.game.voza.derodir.tolvenari.";

class DailyTest : public menutest::MenuTest {
 public:
  explicit DailyTest(std::vector<AdsSetting> placements = {{"x2Daily", 5, 0}, {"default", 5, 0}}) {
    for (const char* name : {"DailyRewardPanel", "DailyRewardButton", "DailyOfferPanel", "DailyOfferItem0",
                             "DailyOfferItem1", "DailyOfferItem2", "DailyOfferItem3", "DailyOfferItem4",
                             "DailyMenuButtons", "SeasonalPanel", "SubscribePanel", "GiftCodePanel"})
      world.WriteAsset(std::string("Templates/") + name, menutest::Shipped(std::string("Templates/") + name));
    for (const char* name : {"daily_reward_data", "iap_packs", "Localization/en"})
      world.WriteAsset(name, menutest::Shipped(name));
    Localization::Reset();
    Localization::SetCurrentLanguage("English");
    SetLocal(DateTime::FromYmdHms(2026, 3, 2, 10, 0, 0));
    platform::Services::SetStore(store);
    Object::FindByPath("Services")->AddComponent<PurchaseController>();
    adsRun = std::make_unique<adstest::AdsServices>(world.h(), std::move(placements), analytics);
    ChristmasEventController::isFirstOpen = true;
  }
  ~DailyTest() override { Localization::Reset(); }

  // The local clock (and UTC, with no offset) at this time.
  void SetLocal(DateTime local) { world.h().clock().Set(local); }

  // The menu opened with no restaurant chosen, with the daily reward template
  // and the menu's daily buttons and seasonal panel as the scene holds them.
  void OpenMenu() {
    hub().currentChapter = 0;
    Open();
    menu->dailyReward = engine::Templates::Get("DailyRewardPanel");
    seasonalPanel = Object::Instantiate(engine::Templates::Get("SeasonalPanel"), menu->cameraCanvas.get());
    seasonalPanel->SetName("SeasonalPanel");
    seasonalPanel->SetActive(false);
    buttons = Object::Instantiate(engine::Templates::Get("DailyMenuButtons"), menu->cameraCanvas.get());
    buttons->SetName("DailyMenuButtons");
    season = buttons->GetComponent<ChristmasEventController>();
    season->eventPanel = seasonalPanel;
    season->eventPanelCountDown = seasonalPanel->Find("Window/Countdown")->GetComponent<engine::Text>();
    // The scene binds the seasonal panel's close button to the controller.
    Object* close = seasonalPanel->Find("Window/CloseButton");
    close->GetComponent<engine::Button>()->onClick.AddListener(close, [this] { season->OnClickClose(); });
    offer = buttons->Find("DailyOfferButton")->GetComponent<DailyOfferController>();
    menu->dailyOffer = offer;
  }
  // The menu of a new visit in the same run.
  void ReopenMenu() {
    for (Object* o : {menu->gameObject(), menu->cameraCanvas.get()}) Object::Destroy(o);
    world.h().Step();
    OpenMenu();
  }

  DailyRewardController* RewardPanel() const {
    for (auto* panel : Object::FindObjectsOfType<DailyRewardController>())
      if (!panel->isClosing()) return panel;
    return nullptr;
  }
  DailyBtnController* Day(int day) const {
    DailyRewardController* panel = RewardPanel();
    if (!panel) return nullptr;
    for (auto* button : panel->gameObject()->GetComponentsInChildren<DailyBtnController>())
      if (button->date == day) return button;
    return nullptr;
  }
  // Taps a day button of the open panel; false when there is none.
  bool TapDay(int day) {
    DailyBtnController* button = Day(day);
    return button && engine::testing::TapObject(button->gameObject());
  }
  // The shared popup is open and its claim tapped.
  void ClaimPopup() {
    world.h().Advance(0.3);  // the day's panel goes first
    ASSERT_TRUE(reward->rewardPanel->activeInHierarchy());
    // With the doubling offered the plain claim is the other button.
    engine::Button* claim = reward->claim1Btn && reward->claim1Btn->gameObject()->activeInHierarchy()
                                ? reward->claim1Btn.get()
                                : reward->claimBtn.get();
    ASSERT_TRUE(engine::testing::TapObject(claim->gameObject()));
    world.h().Advance(0.5);
  }

  // Every daily reward panel closed and gone.
  void CloseRewardPanels() {
    for (auto* panel : Object::FindObjectsOfType<DailyRewardController>()) panel->OnHide();
    world.h().Advance(0.3);
  }

  std::shared_ptr<platform::ScriptedStore> store = std::make_shared<platform::ScriptedStore>();
  std::unique_ptr<adstest::AdsServices> adsRun;
  Object* buttons = nullptr;
  Object* seasonalPanel = nullptr;
  ChristmasEventController* season = nullptr;
  DailyOfferController* offer = nullptr;
};

}  // namespace dailytest
