#include "level/EndGameItemPanel.h"

#include "engine/Event.h"
#include "engine/Log.h"
#include "level/GameController.h"

TV_REGISTER_BEHAVIOUR(EndGameItemPanel);
TV_REGISTER_METHOD(EndGameItemPanel, OnClickUseItem);
TV_REGISTER_METHOD(EndGameItemPanel, OnClickWatchAds);
TV_REGISTER_METHOD(EndGameItemPanel, OnClickClose);

void EndGameItemPanel::Init(int item) {
  itemId = item;
  if (panel) panel->SetActive(true);
}

void EndGameItemPanel::OnClickUseItem() {
  GameController* level = engine::Object::FindObjectOfType<GameController>();
  const int item = itemId;
  Close();
  if (!level) return;
  if (item == GameController::kSecondChance) level->OnClickSecondChance();
  else if (item == GameController::kAddSeconds) level->OnClickAddSeconds(20);
  else if (item == GameController::kAddCustomers) level->OnClickAddCustomer(3);
}

void EndGameItemPanel::OnClickWatchAds() {
  GameController* level = engine::Object::FindObjectOfType<GameController>();
  const int item = itemId;
  Close();
  if (!level) return;
  level->isShowAds = true;
  if (item == GameController::kSecondChance) level->OnClickSecondChance();
  else if (item == GameController::kAddSeconds) level->OnClickAddSeconds(10);
  else if (item == GameController::kAddCustomers) level->OnClickAdd1Customer(1);
}

void EndGameItemPanel::OnClickClose() {
  Close();
  if (GameController* level = engine::Object::FindObjectOfType<GameController>()) level->OnPlayerCancelItemPanel();
}

void EndGameItemPanel::Close() {
  itemId = 0;
  if (panel) panel->SetActive(false);
}
