// The pudding button of a level: a pudding stops every customer's patience
// and the level's clock for a while of real time (so it also runs out during
// a pause). With none owned it freezes the game and opens the buy panel, and
// a pudding bought there starts at once.
#pragma once
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "level/GamePlayBuyItemPanelController.h"

class PuddingItemController : public engine::Behaviour {
 public:
  float itemDurationEffect = 10;
  engine::Ref<GamePlayBuyItemPanelController> buyItemPanelController;
  engine::SceneNode overlayCanvas;
  engine::Ref<engine::Text> itemQuantity;  // its parent is the count's badge
  engine::Ref<engine::Object> plusSign;
  TV_BEHAVIOUR(PuddingItemController, engine::Behaviour, itemDurationEffect, buyItemPanelController, overlayCanvas,
               itemQuantity, plusSign)

  static constexpr int kPudding = 101000;

  bool canInteract = true;

  void Start() override;
  void OnClickPudding();
  void OnReturnFromBuyPanel();

 private:
  void UsePudding(bool report);
  void ShowCount(bool badge);
  engine::Routine PuddingEffect();
};
