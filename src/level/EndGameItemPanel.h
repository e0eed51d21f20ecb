// The continue offer after a failed attempt: opens the panel for the item
// the failure calls for, free the very first time, from the player's stock,
// or to buy or watch a video for.
#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "level/BuyOrWatchAdsItemPanel.h"
#include "level/FreeItemPanel.h"
#include "level/UseItemPanel.h"

class EndGameItemPanel : public engine::Behaviour {
 public:
  std::string adsName;
  engine::Ref<UseItemPanel> useItemPanelTemplate;
  engine::Ref<BuyOrWatchAdsItemPanel> buyOrWatchPanelTemplate;
  engine::Ref<engine::Object> buyItemPanelTemplate;
  engine::Ref<FreeItemPanel> freeItemTemplate;
  TV_BEHAVIOUR(EndGameItemPanel, engine::Behaviour, adsName, useItemPanelTemplate, buyOrWatchPanelTemplate,
               buyItemPanelTemplate, freeItemTemplate)

  // Set when the buy-or-watch panel applied an item.
  bool hasWatchAds = false;
  // Whether the continue placement may show, decided at the first frame.
  bool canShowAdsName = false;

  void Start() override;
  void Init(int itemId);
  // The use-item panel for the item.
  void UseItem(int itemId);

 private:
  template <class Panel>
  void Open(const engine::Ref<Panel>& panelTemplate, int itemId);
};
