/*
 * Shows the store-update popup and handles its two buttons: one opens the store page and leaves
 * the popup up, the other closes and destroys it.
 */
#include "app/UpdateVersionPanel.h"

#include "engine/Application.h"
#include "engine/Event.h"
#include "engine/Settings.h"

TV_REGISTER_BEHAVIOUR(UpdateVersionPanel);
TV_REGISTER_METHOD(UpdateVersionPanel, OnClickNewVersion);
TV_REGISTER_METHOD(UpdateVersionPanel, OnHide);

void UpdateVersionPanel::Init(bool canDisable) {
  OpenPanel(gameObject());
  // True hides the close button.
  if (buttonX) buttonX->gameObject()->SetActive(!canDisable);
}

void UpdateVersionPanel::OnClickNewVersion() { engine::Application::OpenURL(engine::Settings::GetString("store_url")); }

void UpdateVersionPanel::OnHide() {
  if (isClosing()) return;
  ClosePanel(gameObject(), 0.4f, CloseAction::Destroy);
}
