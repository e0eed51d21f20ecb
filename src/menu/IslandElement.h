// One island of the zones carousel: its place along the carousel (its
// animator's "scroll" state), its key counter and its open or locked look;
// a tap on the selected island that is still locked bounces it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "menu/Context.h"

class IslandPanelController;

class IslandElement : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> keyCount;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Text> textKey;
  engine::Ref<engine::Button> button;
  std::vector<std::string> islandMats;  // [0] open look, [1] locked look
  int unlockKeyThreshold = 0;
  std::vector<engine::Ref<engine::Object>> imageElements;
  TV_BEHAVIOUR(IslandElement, engine::Behaviour, keyCount, animator, textKey, button, islandMats, unlockKeyThreshold,
               imageElements)

  static constexpr const char* Scroll_Hash = "scroll";

  int Index = -1;
  float currentPosition = 0;
  int totalKeyGranted = 0;
  engine::Ref<IslandPanelController> islandPanelController;

  void SetupContext(std::shared_ptr<Context> context) { context_ = std::move(context); }
  Context* GetContext() const { return context_.get(); }
  bool IsVisible() const;
  void SetVisible(bool visible);
  void UpdatePosition(float position);

  void Start() override;
  void OnEnable() override;
  void OnClick();

 private:
  std::shared_ptr<Context> context_;
};
