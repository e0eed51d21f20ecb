// The base of every popup on the back-key stack. The three virtual operations
// are empty here; panels override the ones they answer to. The opening and
// closing halves of the panel contract (stack, "Appear"/"Disappear", sound,
// the panel's own closing delay) are shared helpers, so that every panel
// closes the same way, on real time while the game is frozen.
#pragma once
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "ui/IBaseView.h"

class UIView : public engine::Behaviour, public IBaseView {
 public:
  TV_BEHAVIOUR(UIView, engine::Behaviour)

  void OnHide() override {}
  void OnShow() override {}
  void OnShow(engine::SceneNode /*parent*/) override {}

  // A panel that goes away leaves the stack with it. Overrides call this.
  void OnDestroy() override;

  // A close started by ClosePanel that has not finished yet.
  bool isClosing() const { return closing_.running(); }

 protected:
  enum class CloseAction { Hide, Destroy };

  // Opening: pushes this panel, shows `shown` (if any) and plays "Appear" on
  // its animator, and plays the opening sound. A close still pending is
  // cancelled, so a panel opened again right after closing stays open.
  void OpenPanel(engine::Object* shown, const std::string& clip = {});
  // Closing: pops this panel's own entry, plays "Disappear" on the animator of
  // `shown`, and after `delay` seconds hides `shown` or destroys this panel's
  // object. The wait is in real time when the game was frozen at the opening
  // or is frozen now, so a frozen level's panels close.
  // `then` runs after the delay, before the hiding or destroying.
  void ClosePanel(engine::Object* shown, float delay, CloseAction action = CloseAction::Hide,
                  std::function<void()> then = {});
  // Buttons that spend or leave act once per opening: true the first time
  // after OpenPanel, false after that, however fast the taps come.
  bool FirstPress();

 private:
  engine::Routine CloseAfter(engine::Ref<engine::Object> shown, double delay, bool realtime, CloseAction action,
                             std::function<void()> then);

  engine::Coroutine closing_;
  bool openedFrozen_ = false;
  bool pressed_ = false;
};
