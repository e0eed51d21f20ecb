/*
 * Closes and destroys the popup; a request made while it is closing is ignored.
 */
#include "app/NoInternetPanel.h"

#include "engine/Event.h"

TV_REGISTER_BEHAVIOUR(NoInternetPanel);
TV_REGISTER_METHOD(NoInternetPanel, OnClickClose);
TV_REGISTER_METHOD(NoInternetPanel, OnHide);

void NoInternetPanel::OnHide() {
  if (isClosing()) return;
  ClosePanel(gameObject(), 0.2f, CloseAction::Destroy);
}
