#include "menu/MainMenuController.h"

#include "engine/Log.h"

TV_REGISTER_BEHAVIOUR(MainMenuController);

void MainMenuController::IncreaseCoin(engine::Vec3 /*spawnPos*/, int totalGold) {
  engine::Log::Debug("MainMenuController: gold counter +" + std::to_string(totalGold));
}

void MainMenuController::IncreaseGem(engine::Vec3 /*spawnPos*/, int totalGem) {
  engine::Log::Debug("MainMenuController: ruby counter +" + std::to_string(totalGem));
}
