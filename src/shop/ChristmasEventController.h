// The seasonal pack: from the 331st day of the year to the 5th of the next
// (UTC), once level 1-12 is won, a menu button opens a panel of seasonal ruby
// packs, each bought once. The panel opens by itself once per run; the button
// hides when every pack is bought.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Clock.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "menu/MainMenuController.h"
#include "ui/UIView.h"

class ChristmasPackController : public engine::Behaviour {
 public:
  std::string packSku;
  std::string oldpackSku;
  std::vector<engine::Ref<engine::Image>> packImageElements;
  std::vector<engine::Ref<engine::Text>> packTextElements;
  engine::Ref<engine::Text> currPackPriceTxt;
  engine::Ref<engine::Text> oldPackPriceTxt;
  engine::Ref<engine::Button> buyBtn;
  int rubyAmount = 0;
  TV_BEHAVIOUR(ChristmasPackController, engine::Behaviour, packSku, oldpackSku, packImageElements, packTextElements,
               currPackPriceTxt, oldPackPriceTxt, buyBtn, rubyAmount)

  void Start() override { InitPack(); }
  // A bought pack greys out and can no longer be bought.
  void InitPack();
  bool HasPurchased() const;
  void OnClickPurchase();
  void OnCompleteBuyPack();
};

class ChristmasEventController : public UIView {
 public:
  static constexpr int LastDay = 5;     // of the year, UTC
  static constexpr int FirstDay = 331;  // of the year, UTC
  static constexpr float CloseDelay = 0.25f;

  static bool isFirstOpen;

  engine::Ref<engine::Object> eventBtn;
  engine::Ref<engine::Object> eventPanel;
  engine::Ref<engine::Text> eventBtnCountdown;
  engine::Ref<engine::Text> eventPanelCountDown;
  std::vector<engine::Ref<ChristmasPackController>> packControllers;  // empty: the packs inside the panel
  engine::Ref<MainMenuController> mainMenu;                           // empty: the scene's
  TV_BEHAVIOUR(ChristmasEventController, UIView, eventBtn, eventPanel, eventBtnCountdown, eventPanelCountDown,
               packControllers, mainMenu)

  engine::DateTime endDay;
  bool hasStartCountdown = false;

  static bool IsEventActive();
  // Seconds from now to 5 January, local midnight, of the year in which the
  // current window closes; never below 0.
  static double SecondsLeft();

  void Start() override;
  void OnClickOpenPanel();
  void OnClickClose();
  void OnHide() override { OnClickClose(); }

 private:
  bool AnyPackLeft() const;
  MainMenuController* Menu() const;
  engine::Routine StartSequence();
  engine::Routine Countdown();
};
