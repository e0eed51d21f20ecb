// A panel with nothing of its own to do (messages, notices, the demo's
// panels): it opens and closes by the panel contract, with its delay, sound
// and closing (hide or destroy) set in the scene.
#pragma once
#include <string>

#include "ui/UIView.h"

class SimplePanel : public UIView {
 public:
  engine::Ref<engine::Object> panel;  // the part shown and hidden; null: this object
  float hideDelay = 0.2f;
  std::string openClip;
  bool destroyOnHide = false;
  TV_BEHAVIOUR(SimplePanel, UIView, panel, hideDelay, openClip, destroyOnHide)

  void OnShow() override;
  void OnShow(engine::SceneNode parent) override;
  void OnHide() override;

  // The same, for buttons and back-key actions in scene files.
  void Open() { OnShow(); }
  void Close() { OnHide(); }

 private:
  engine::Object* Shown() const { return panel ? panel.get() : gameObject(); }
};
