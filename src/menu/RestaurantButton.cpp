/*
 * Finds the menu controller once at start and hands it this button's restaurant number on each
 * tap; when none was found, the tap is only logged.
 */
#include "menu/RestaurantButton.h"

#include "engine/Event.h"
#include "engine/Log.h"
#include "menu/MainMenuController.h"

TV_REGISTER_BEHAVIOUR(RestaurantButton);
TV_REGISTER_METHOD(RestaurantButton, OnClick);

void RestaurantButton::Start() { menuController = engine::Object::FindObjectOfType<MainMenuController>(); }

void RestaurantButton::OnClick() {
  if (menuController) menuController->OnSelectRestaurant(resIndex);
  engine::Log::Info("resIndex" + std::to_string(resIndex));
}

void RestaurantButton::SetUpMaterial(const std::string& mat) {
  for (auto& element : resElements)
    if (element) element->material = mat;
}
