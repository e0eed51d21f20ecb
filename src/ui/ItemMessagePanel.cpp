/*
 * Show sets the text before it opens the page, so the page opens already carrying the new message.
 */
#include "ui/ItemMessagePanel.h"

#include "engine/Event.h"

TV_REGISTER_BEHAVIOUR(ItemMessagePanel);
TV_REGISTER_METHOD(ItemMessagePanel, OnHide);

void ItemMessagePanel::Show(const std::string& message) {
  if (messageText) messageText->text = message;
  OpenPanel(messagePage.get(), popUpClip);
}

void ItemMessagePanel::OnHide() { ClosePanel(messagePage.get(), hideDelay); }
