/*
 * Passes the scene's settings to the shared OpenPanel and ClosePanel of UIView.
 */
#include "ui/SimplePanel.h"

#include "engine/Event.h"

TV_REGISTER_BEHAVIOUR(SimplePanel);
TV_REGISTER_METHOD(SimplePanel, Open);
TV_REGISTER_METHOD(SimplePanel, Close);

void SimplePanel::OnShow() { OpenPanel(Shown(), openClip); }

void SimplePanel::OnShow(engine::SceneNode parent) {
  // A null parent leaves the panel where it is.
  if (parent) gameObject()->SetParent(parent.get(), false);
  OnShow();
}

void SimplePanel::OnHide() { ClosePanel(Shown(), hideDelay, destroyOnHide ? CloseAction::Destroy : CloseAction::Hide); }
