// A run with the panel stack and panels built in code: each panel has an
// animator with "Appear" and "Disappear" and closes by hiding itself after
// its delay.
#pragma once
#include <string>

#include <gtest/gtest.h>

#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "support/Harness.h"
#include "support/Taps.h"
#include "ui/SimplePanel.h"
#include "ui/UIController.h"

namespace paneltest {

inline SimplePanel* MakePanel(const std::string& name, float hideDelay = 0.2f) {
  engine::Object* o = engine::Object::Create(name);
  auto* animator = o->AddComponent<engine::Animator>();
  animator->states = {{"Idle", 1, true, "", 1}, {"Appear", 0.3f, false, "Idle", 1}, {"Disappear", 0.2f, false, "", 1}};
  auto* panel = o->AddComponent<SimplePanel>();
  panel->hideDelay = hideDelay;
  o->SetActive(false);
  return panel;
}

inline engine::Animator* AnimatorOf(UIView* panel) { return panel->gameObject()->GetComponent<engine::Animator>(); }

class PanelTest : public ::testing::Test {
 protected:
  PanelTest() {
    stack = engine::Object::Create("UIController")->AddComponent<UIController>();
    h.Step();
  }
  engine::testing::Harness h;
  UIController* stack = nullptr;
};

}  // namespace paneltest
