// Behaviours and methods are found by name; a name taken twice is refused, so
// the class a scene gets never depends on which one happened to register last.
#include <gtest/gtest.h>

#include "engine/Event.h"
#include "engine/Log.h"
#include "support/Harness.h"

using namespace engine;

namespace {

std::string LastLine() { return Log::Lines().empty() ? std::string() : Log::Lines().back(); }

struct FirstClaim : Behaviour {
  int presses = 0;
  void Press() { ++presses; }
  TV_BEHAVIOUR(FirstClaim, Behaviour)
};

struct SecondClaim : Behaviour {
  int presses = 0;
  void Press() { ++presses; }
  TV_BEHAVIOUR(SecondClaim, Behaviour)
};

}  // namespace

TEST(Registries, ASecondClaimOnANameIsRefusedWithAMessage) {
  engine::testing::Harness h;
  BehaviourRegistrar<FirstClaim> first("Claimed");
  BehaviourRegistrar<SecondClaim> second("Claimed");
  EXPECT_TRUE(Log::Contains("Behaviour name \"Claimed\" is already registered")) << LastLine();
  auto made = BehaviourRegistry::Create("Claimed");
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->typeName(), "FirstClaim") << "the first registration stands";

  Log::ClearLines();
  MethodRegistrar<FirstClaim> firstMethod("Claimed", "Press", &FirstClaim::Press);
  MethodRegistrar<SecondClaim> secondMethod("Claimed", "Press", &SecondClaim::Press);
  EXPECT_TRUE(Log::Contains("Method name \"Claimed.Press\" is already registered")) << LastLine();

  Object* button = Object::Create("Button");
  auto* target = button->AddComponent<FirstClaim>();
  Methods::Call(EventBinding{button, "Claimed.Press", nullptr}, EventArg{});
  EXPECT_EQ(target->presses, 1) << "the first method stands";
}
