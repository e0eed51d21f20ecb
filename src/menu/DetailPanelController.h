// A restaurant's detail panel (level map and upgrade tabs). Not built yet:
// openings and closings are noted.
#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "ui/UIView.h"

class DetailPanelController : public UIView {
 public:
  TV_BEHAVIOUR(DetailPanelController, UIView)

  bool isOpened = false;

  void OpenDetailPanel(int tab);
  void OnHide() override;
};
