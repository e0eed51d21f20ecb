/*
 * The zone on offer travels from Init to OnClickGo through the stored preference, not a field, so
 * Init has to run before Go is clicked or an earlier value is used. Both click handlers end with
 * the panel closing under CloseAction::Destroy.
 */
#include "menu/ZoneUnlockPanelController.h"

#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "menu/MainMenuController.h"
#include "menu/ZoneKeys.h"

TV_REGISTER_BEHAVIOUR(ZoneUnlockPanelController);
TV_REGISTER_METHOD(ZoneUnlockPanelController, OnClickGo);
TV_REGISTER_METHOD(ZoneUnlockPanelController, OnClickFind);
TV_REGISTER_METHOD(ZoneUnlockPanelController, OnHide);

namespace {
constexpr float kCloseDelay = 0.25f;
}

void ZoneUnlockPanelController::Start() { OpenPanel(gameObject()); }

void ZoneUnlockPanelController::Init(int zoneindex) { engine::Prefs::SetInt(kSwitchZoneIndex, zoneindex); }

void ZoneUnlockPanelController::OnClickGo() {
  // Reads as zone 0 when the preference was never set. With four zones in the table, 0 to 3 reach
  // the menu and 4 does not.
  const int zone = engine::Prefs::GetInt(kSwitchZoneIndex, 0);
  engine::Log::Info(std::to_string(zone) + "zoneIndex");
  // The under-construction panel offers the zone past the last: Go only closes it.
  if (zone < zonekeys::kZoneCount)
    if (auto* menu = engine::Object::FindObjectOfType<MainMenuController>()) menu->OnChooseZone(zone, true);
  OnHide();
}

void ZoneUnlockPanelController::OnClickFind() {
  ClosePanel(gameObject(), kCloseDelay, CloseAction::Destroy);
  if (auto* menu = engine::Object::FindObjectOfType<MainMenuController>()) menu->OpenLastestRestaurant();
}

void ZoneUnlockPanelController::OnHide() { ClosePanel(gameObject(), kCloseDelay, CloseAction::Destroy); }
