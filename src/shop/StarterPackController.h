// The starter pack: a one-time offer first shown when level 1-6 is won. It
// runs as an 80% sale for its catalogue life time; a player who has bought
// nothing then sees it as a 90% sale and after that as an appreciation pack;
// a payer loses it three days after it was first shown. The controller, a
// menu object, owns the timing, the menu icon (countdown and sale tag), the
// opening of the panels and the grant; the panel is a copy of one of three
// templates, destroyed when it closes.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "shop/PackGrant.h"
#include "ui/UIView.h"

class StarterPackController : public engine::Behaviour {
 public:
  static constexpr const char* STARTER_PACK_HASH = "starter_pack";
  static constexpr const char* STARTER_PACK_OPEN_TIMESTAMP = "starter_pack_timestamp";
  static constexpr const char* HAS_BOUGHT = "has_buy_starter_pack";
  // The catalogue's product ids: the three stages and the display window.
  static constexpr const char* PACK_80 = "com.quil.game.voza.derodir.tolvenari.starterpack";
  static constexpr const char* PACK_90 = "com.quil.game.voza.derodir.tolvenari.starterpack90";
  static constexpr const char* PACK_APPRECIATION = "com.quil.game.voza.derodir.tolvenari.appreciationpack";
  static constexpr const char* PACK_WINDOW = "com.quil.game.voza.derodir.tolvenari.games.starterpack";
  static constexpr double PayerSeconds = 259200;  // three days

  std::string popUpClip;
  engine::Ref<engine::Object> itemProp;
  engine::Ref<engine::Object> starterPackBtn;
  engine::Ref<engine::Text> starterPackCountdown;
  engine::Ref<engine::Text> saleTag;
  std::vector<engine::Ref<engine::Object>> starterPackPanels;  // 80%, 90%, appreciation
  engine::Ref<engine::Object> cameraCanvas;
  int rubyAmount = 200;
  TV_BEHAVIOUR(StarterPackController, engine::Behaviour, popUpClip, itemProp, starterPackBtn, starterPackCountdown,
               saleTag, starterPackPanels, cameraCanvas, rubyAmount)

  float clickTimeStamp = -1;  // play time of the last accepted tap
  float packLifeTime = 0;
  float packTimeStamp = 0;
  float timeStamp = 0;

  void Start() override;
  void Update() override;

  // The offer may be shown at all.
  bool CanDisplayPack() const;
  bool ShouldOffer90PercentSale() const;
  bool CanShowAppreciationPack() const;
  // The icon's stage, tag and whether it shows.
  void CalculateTimeAndDisplay();
  void ShowIcon() { CalculateTimeAndDisplay(); }
  // The icon's tap: one opening per half second of play time.
  void OnClickOpenPanel();
  void OpenPackPanel();
  void OpenStarterPackSale90();
  void OpenAppreciationPack();
  // The grant of a bought pack.
  void OnClickBuyPack();
  bool HasDisplayedPackToday() const;

  // Seconds of the catalogue's entries (0 for an id it lacks): the three
  // stages' life times and the display window.
  struct Spans {
    float l80 = 0, l90 = 0, la = 0, lw = 0;
  };
  static Spans ReadSpans();

 private:
  // d: seconds since the first showing.
  double Since() const;
  bool CanDisplayPack(const Spans& spans) const;
  bool ShouldOffer90PercentSale(const Spans& spans) const;
  bool CanShowAppreciationPack(const Spans& spans) const;
  void Open(int panel);
};

class StarterPackPanelController : public UIView {
 public:
  static constexpr float HideDelay = 0.3f;

  std::string packId = "com.quil.game.voza.derodir.tolvenari.saletest";
  engine::Ref<engine::Text> countDownText;
  engine::Ref<engine::Text> NewPriceText;
  engine::Ref<engine::Text> OldPriceText;
  TV_BEHAVIOUR(StarterPackPanelController, UIView, packId, countDownText, NewPriceText, OldPriceText)

  float packLifeTime = 0;
  float packTimeStamp = 0;
  float timeStamp = 0;
  std::string leftTime;

  void Start() override;
  void Update() override;
  // The back key and the close button.
  void OnHide() override;
  // The buy button: asks the store for the panel's product.
  void OnClickPurchase();
  // The purchase of the panel's product has completed.
  void OnClickBuy();

 private:
  double Remaining() const;
  // What the purchase gives, kept at the ask in case the panel is gone.
  PackContents Kept() const;
};
