// The base of every popup of the game. The three virtual operations are empty
// here; panels override the ones they answer to. The opening and closing
// halves of the panel contract (the back-key stack, "Appear"/"Disappear", the
// sound, the panel's own closing delay) are shared helpers, so that every
// panel closes the same way, on real time while the game is frozen.
//
// A new panel, in short:
//
//   class TipPanel : public UIView {
//    public:
//     std::string popUpClip;
//     TV_BEHAVIOUR(TipPanel, UIView, popUpClip)
//
//     static constexpr float HideDelay = 0.2f;
//
//     // Opening, from whatever opens it (Init, Spawn, OnShow, Start):
//     // pushed for the back key, shown, "Appear" and the sound.
//     void Init() { OpenPanel(gameObject(), popUpClip); }
//
//     // Closing: the back key calls OnHide on the topmost panel, and the
//     // close button is bound to it too. Hide the panel, or destroy a copy
//     // made from a template; `then` runs after the delay.
//     void OnHide() override { ClosePanel(gameObject(), HideDelay, CloseAction::Destroy); }
//
//     // A button that spends or leaves acts once, however fast the taps.
//     void OnClickBuy() {
//       if (!FirstPress()) return;
//       ...pay...
//       OnHide();
//     }
//   };
//
// Pass the object that is shown and carries the animator ("Appear",
// "Disappear"): the panel's own object, or its visible body when the panel
// stays in the scene. A popup the back key must leave alone (the consent
// popup, the account confirmations) opens with BackKey::Ignores. A panel
// that overrides OnDestroy calls UIView::OnDestroy, which takes it off the
// stack.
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
  // Whether the opened panel goes on the back-key stack.
  enum class BackKey { Closes, Ignores };

  // Opening: pushes this panel (unless the back key ignores it), shows
  // `shown` (if any) and plays "Appear" on its animator, and plays the
  // opening sound. A close still pending is cancelled, so a panel opened
  // again right after closing stays open.
  void OpenPanel(engine::Object* shown, const std::string& clip = {}, BackKey backKey = BackKey::Closes);
  // Closing: pops this panel's own entry, plays "Disappear" on the animator of
  // `shown`, and after `delay` seconds hides `shown` or destroys this panel's
  // object. The wait is in real time when the game was frozen at the opening
  // or is frozen now, or when the panel asked for it (CloseInRealTime), so a
  // frozen level's panels close. A delay of 0 closes at once.
  // `then` runs after the delay, before the hiding or destroying.
  void ClosePanel(engine::Object* shown, float delay, CloseAction action = CloseAction::Hide,
                  std::function<void()> then = {});
  // For a panel whose closing delay is real time whatever the time scale.
  void CloseInRealTime() { alwaysRealtime_ = true; }
  // Buttons that spend or leave act once per opening: true the first time
  // after OpenPanel, false after that, however fast the taps come.
  bool FirstPress();

 private:
  engine::Routine CloseAfter(engine::Ref<engine::Object> shown, double delay, bool realtime, CloseAction action,
                             std::function<void()> then);
  void FinishClose(const engine::Ref<engine::Object>& shown, CloseAction action, const std::function<void()>& then);

  engine::Coroutine closing_;
  bool openedFrozen_ = false;
  bool alwaysRealtime_ = false;
  bool pressed_ = false;
};
