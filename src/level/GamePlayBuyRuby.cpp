/*
 * Fills the level's ruby shop for one payer class. Start reads the class, then takes one of two
 * routes: with the remote flag at 1 it shows that class's ruby panel, otherwise one entry from
 * each pack list. OnClickMoreShop swaps the ruby panel for the full shop by the class Start
 * stored.
 */
#include "level/GamePlayBuyRuby.h"

#include "data/DataController.h"
#include "data/PlayerClassifyController.h"
#include "engine/Event.h"
#include "engine/Log.h"

TV_REGISTER_BEHAVIOUR(GamePlayBuyRuby);
TV_REGISTER_METHOD(GamePlayBuyRuby, OnClickMoreShop);
TV_REGISTER_METHOD(GamePlayBuyRuby, OnHide);

namespace {
// The entry for a payer class; a scene with fewer entries shows nothing for it.
engine::Object* ForClass(const std::vector<engine::Ref<engine::Object>>& list, int playerClass, const char* what) {
  // With two entries, class 2 fails the size test, and an empty slot fails the last one; both end
  // in the warning and null.
  if (playerClass >= 0 && playerClass < static_cast<int>(list.size()) && list[playerClass])
    return list[playerClass].get();
  engine::Log::Warning(std::string("GamePlayBuyRuby: no ") + what + " for payer class " + std::to_string(playerClass));
  return nullptr;
}
}  // namespace

// No animation and no sound of its own; it goes at once when closed.
void GamePlayBuyRuby::Start() {
  OpenPanel(nullptr);
  if (PlayerClassifyController* classes = PlayerClassifyController::Instance())
    playerClassLevel = classes->GetPlayerClassifyLevel();
  DataController* hub = DataController::Instance();
  if (hub && hub->IsShowShop == 1) {
    if (engine::Object* panel = ForClass(rubyPanelTemplates, playerClassLevel, "ruby panel")) panel->SetActive(true);
    return;
  }
  // Both lists are switched off first, so a pack left active in the scene can't show beside the
  // chosen one.
  for (const auto* list : {&firstPacks, &secondPacks})
    for (const auto& pack : *list)
      if (pack) pack->SetActive(false);
  if (engine::Object* pack = ForClass(firstPacks, playerClassLevel, "first pack")) pack->SetActive(true);
  if (engine::Object* pack = ForClass(secondPacks, playerClassLevel, "second pack")) pack->SetActive(true);
}

void GamePlayBuyRuby::OnClickMoreShop() {
  if (engine::Object* panel = ForClass(rubyPanelTemplates, playerClassLevel, "ruby panel")) panel->SetActive(false);
  if (ShopFull) ShopFull->SetActive(true);
}

void GamePlayBuyRuby::OnHide() { ClosePanel(nullptr, 0, CloseAction::Destroy); }
