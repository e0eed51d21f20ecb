// The stack of open panels, for the device back key: one press closes the
// topmost panel, and with none open runs the scene's own answer (a
// BackKeyAction in the scene). CanBack switches pushing, popping and the key
// off while tutorials and opening sequences run. One instance for the whole
// run; a later copy destroys its own object.
//
// The stack holds handles, never a panel that has gone: a panel leaves it
// when destroyed, a single scene load empties it, and a closing panel takes
// out its own entry rather than whatever happens to be on top.
#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "ui/UIType.h"
#include "ui/UIView.h"

class UIController : public engine::Behaviour {
 public:
  // The panel that SpawnInternetWarning creates.
  engine::Ref<engine::Object> internetWarningTemplate;
  TV_BEHAVIOUR(UIController, engine::Behaviour, internetWarningTemplate)

  static UIController* instance;
  static UIController* Instance() { return instance; }

  ~UIController() override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  bool CanBack() const { return canBack_; }
  void SetCanBack(bool value) { canBack_ = value; }
  bool IsShowSandwichBtn() const { return isShowSandwichBtn_; }
  void SetIsShowSandwichBtn(bool value) { isShowSandwichBtn_ = value; }

  // Only while CanBack. A panel already on the stack moves to the top.
  void PushUitoStack(UIView* uiView);
  // Only while CanBack: takes the panel's own (topmost) entry off the stack.
  void PopUiOutStack(UIView* uiView);
  // Whatever CanBack is; also closes the side-drawer flag.
  void ClearStack();
  int StackLenght() const;
  // The open panels, bottom first.
  std::vector<UIView*> UiStack() const;
  void SetUiStack(const std::vector<UIView*>& views);
  // The topmost panel, or null.
  UIView* GetCurrentUi() const;

  // The back-key rule; runs by itself when the key is released this frame.
  void OnBackKey();

  // A new internet-warning panel at the scene's root; it pushes itself.
  engine::Object* SpawnInternetWarning();

  UIView* UINoInternet() const { return uiNoInternet_.get(); }
  void SetUINoInternet(UIView* panel);
  UIView* UILogin() const { return uiLogin_.get(); }
  void SetUILogin(UIView* panel);
  UIView* UILogOut() const { return uiLogout_.get(); }
  void SetUILogOut(UIView* panel);
  // The kinds registered through the three setters above, in order.
  const std::vector<UIType>& uiType() const { return uiType_; }

  // A panel that is going away (UIView::OnDestroy).
  void Forget(UIView* uiView);

 private:
  void Prune() const;

  mutable std::vector<engine::Ref<UIView>> uiStack_;
  std::vector<UIType> uiType_;
  engine::Ref<UIView> uiNoInternet_;
  engine::Ref<UIView> uiLogin_;
  engine::Ref<UIView> uiLogout_;
  bool canBack_ = true;
  bool isShowSandwichBtn_ = false;
};

// A scene's answer to the back key when no panel is open (the pause panel in
// a level, the quit panel in the main menu, back to the menu from the zones):
// its onBack is bound in the scene, or listened to by the scene's controller.
class BackKeyAction : public engine::Behaviour {
 public:
  engine::Event<> onBack;
  TV_BEHAVIOUR(BackKeyAction, engine::Behaviour, onBack)
};
