// One restaurant on the globe: a tap asks the menu to select it.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"

class MainMenuController;

class RestaurantButton : public engine::Behaviour {
 public:
  int resIndex = 1;
  std::vector<engine::Ref<engine::Image>> resElements;  // the parts of the button's picture
  TV_BEHAVIOUR(RestaurantButton, engine::Behaviour, resIndex, resElements)

  engine::Ref<MainMenuController> menuController;

  void Start() override;
  void OnClick();
  void SetUpMaterial(const std::string& mat);
};
