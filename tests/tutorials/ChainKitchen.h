// The test kitchen held for a tutorial, for the step runners' tests: the
// panel stack and the player classes a level needs, and the runner's panels
// watched and tapped through their buttons.
#pragma once
#include <gtest/gtest.h>

#include "data/PlayerClassifyController.h"
#include "engine/Time.h"
#include "level/KitchenFixture.h"
#include "support/Taps.h"
#include "ui/UIController.h"

namespace chaintest {

class ChainKitchenTest : public kitchentest::KitchenTest {
 protected:
  ChainKitchenTest() {
    engine::Object::Create("UIController")->AddComponent<UIController>();
    engine::Object::Create("Classes")->AddComponent<PlayerClassifyController>();
  }

  // The runner's panel i, or null once it is gone.
  virtual engine::Object* Panel(size_t i) const = 0;
  bool Shown(size_t i) const { return Panel(i) && Panel(i)->activeInHierarchy(); }
  // Game seconds until panel i shows (at most 20).
  double Until(size_t i) {
    const double start = engine::Time::time();
    for (int frame = 0; frame < 1200 && !Shown(i); ++frame) h.Step();
    EXPECT_TRUE(Shown(i)) << "panel " << i;
    return engine::Time::time() - start;
  }
  bool TapPanel(size_t i) {
    engine::Object* button = Panel(i) ? Panel(i)->Find("Window/Button") : nullptr;
    return button && engine::testing::TapObject(button);
  }
  bool CanBack() const { return UIController::Instance()->CanBack(); }
};

}  // namespace chaintest
