/*
 * Exercises the stack of open panels, both by direct pushes and pops and through panels that open,
 * close or get destroyed. Showing a panel puts it on the stack and activates it; hiding takes it
 * off at once and deactivates it after its delay. The back key goes to the topmost panel, or to
 * the scene's own action when the stack is empty. Several tests lock the key, freeze time or load
 * scenes in between, since the stack must stay in step with the panels there too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "ui/PanelFixtures.h"

using namespace paneltest;
using engine::testing::PressBack;

namespace {

using PanelStack = PanelTest;

// Lets an expected stack be written inside an assertion macro: the parentheses of the call protect
// the commas, which the preprocessor would otherwise take for argument separators. It also
// converts the panels to the base pointer type.
std::vector<UIView*> Views(std::initializer_list<UIView*> v) { return v; }

TEST_F(PanelStack, PushAndPopActOnlyWhileBackIsAllowed) {
  SimplePanel* a = MakePanel("A");
  SimplePanel* b = MakePanel("B");
  stack->PushUitoStack(a);
  // While going back is locked, both the push of B and the pop of A are ignored, so A stays as the
  // one entry.
  stack->SetCanBack(false);
  stack->PushUitoStack(b);
  EXPECT_EQ(stack->UiStack(), Views({a}));
  stack->PopUiOutStack(a);
  EXPECT_EQ(stack->StackLenght(), 1);

  stack->SetCanBack(true);
  stack->PopUiOutStack(b);  // never pushed
  EXPECT_EQ(stack->UiStack(), Views({a}));
  stack->PopUiOutStack(a);
  stack->PopUiOutStack(a);  // an empty stack stays empty
  EXPECT_EQ(stack->StackLenght(), 0);
  EXPECT_EQ(stack->GetCurrentUi(), nullptr);

  stack->PushUitoStack(a);
  stack->PushUitoStack(b);
  stack->PushUitoStack(a);  // opened again: on top, once
  EXPECT_EQ(stack->UiStack(), Views({b, a}));
  stack->SetUiStack(Views({a, b}));  // the stack itself can be set, bottom first
  EXPECT_EQ(stack->GetCurrentUi(), b);
  stack->SetIsShowSandwichBtn(true);
  // Clearing works even under the lock, unlike push and pop, and resets the sandwich button flag
  // as well.
  stack->SetCanBack(false);
  stack->ClearStack();
  EXPECT_EQ(stack->StackLenght(), 0);
  EXPECT_FALSE(stack->IsShowSandwichBtn());
}

TEST_F(PanelStack, OpeningAndClosingFollowThePanelContract) {
  SimplePanel* a = MakePanel("A", 0.3f);
  a->OnShow();
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_EQ(stack->GetCurrentUi(), a);
  a->OnHide();
  EXPECT_EQ(stack->StackLenght(), 0) << "off the stack at once";
  EXPECT_EQ(AnimatorOf(a)->calls(), (std::vector<std::string>{"Play(Appear)", "Play(Disappear)"}));
  // At 0.25 s the 0.3 s delay is still running; at 0.35 s it has passed.
  h.Advance(0.25);
  EXPECT_TRUE(a->gameObject()->activeSelf()) << "its own delay";
  h.Advance(0.1);
  EXPECT_FALSE(a->gameObject()->activeSelf());
}

TEST_F(PanelStack, BackKeyClosesTheTopmostPanelOnePerPress) {
  SimplePanel* a = MakePanel("A");
  SimplePanel* b = MakePanel("B");
  a->OnShow();
  b->OnShow();
  PressBack();
  // The logged length is the one before the press takes effect, hence 2 although one panel is left
  // afterwards.
  EXPECT_TRUE(engine::Log::Contains("Stack Lenght :2"));
  EXPECT_EQ(stack->UiStack(), Views({a}));
  h.Advance(0.3);
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_TRUE(a->gameObject()->activeSelf());
  PressBack();
  h.Advance(0.3);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_EQ(stack->StackLenght(), 0);
}

TEST_F(PanelStack, BackKeyWithNothingOpenRunsTheScenesOwnAction) {
  int fallbacks = 0;
  auto* action = engine::Object::Create("Level")->AddComponent<BackKeyAction>();
  action->onBack.AddListener(action, [&] { ++fallbacks; });
  PressBack();
  EXPECT_EQ(fallbacks, 1);

  SimplePanel* a = MakePanel("A");
  a->OnShow();
  PressBack();
  EXPECT_EQ(fallbacks, 1) << "a panel was open";

  stack->SetCanBack(false);
  // The panel becomes active even though the locked stack does not take it, so the presses that
  // follow must leave it visible.
  a->OnShow();
  PressBack();
  // Empties the stack so that the next press would fall through to the scene's action if the lock
  // did not stop it.
  stack->ClearStack();
  PressBack();
  EXPECT_EQ(fallbacks, 1) << "the key is locked, with or without panels";
  EXPECT_TRUE(a->gameObject()->activeSelf());

  stack->SetCanBack(true);
  // The key is unlocked and the stack empty, so the disabled component is the one thing left to
  // keep the action from running.
  action->SetEnabled(false);
  PressBack();
  EXPECT_EQ(fallbacks, 1) << "a switched-off action is not the scene's";
}

// A panel that keeps the empty close of the base class.
class StubbornPanel : public UIView {
 public:
  TV_BEHAVIOUR(StubbornPanel, UIView)
};

TEST_F(PanelStack, APanelThatDoesNotCloseBlocksTheKeyForThoseBelow) {
  SimplePanel* a = MakePanel("A");
  a->OnShow();
  auto* stubborn = engine::Object::Create("DailyVideo")->AddComponent<StubbornPanel>();
  stack->PushUitoStack(stubborn);
  // The topmost panel ignores the close and keeps its entry, so the second press meets it again
  // instead of moving on to A.
  PressBack();
  PressBack();
  EXPECT_EQ(stack->UiStack(), Views({a, stubborn}));
  h.Advance(0.5);
  EXPECT_TRUE(a->gameObject()->activeSelf());
}

TEST_F(PanelStack, APanelShownWhileFrozenClosesOnRealTime) {
  engine::Time::SetTimeScale(0);
  // Taken while frozen and compared after the close, to show that the delay ran without game time
  // moving.
  const double frozenAt = engine::Time::time();
  SimplePanel* pause = MakePanel("Pause", 0.2f);
  pause->OnShow();
  PressBack();
  h.Advance(0.25);
  EXPECT_FALSE(pause->gameObject()->activeSelf());
  EXPECT_EQ(engine::Time::time(), frozenAt) << "the game stayed frozen";

  // Shown while running, closed once frozen: the close does not hang either.
  engine::Time::SetTimeScale(1);
  SimplePanel* shop = MakePanel("Shop", 0.2f);
  shop->OnShow();
  // Here the freeze comes between showing and hiding, so the choice of clock cannot depend on the
  // state at opening.
  engine::Time::SetTimeScale(0);
  shop->OnHide();
  h.Advance(0.25);
  EXPECT_FALSE(shop->gameObject()->activeSelf());
}

// Cases where a blind pop of the topmost entry, or entries of panels that
// are gone, would leave the stack pointing at the wrong panel.
TEST_F(PanelStack, ClosingAPanelThatWasNeverPushedLeavesTheOthers) {
  SimplePanel* a = MakePanel("A");
  SimplePanel* tip = MakePanel("Tip");
  a->OnShow();
  stack->SetCanBack(false);  // a tutorial's popup
  tip->OnShow();
  stack->SetCanBack(true);
  // The tip was shown under the lock and has no entry. Its close must look for itself and find
  // nothing; popping the top would remove A.
  tip->OnHide();
  EXPECT_EQ(stack->UiStack(), Views({a}));
  PressBack();
  h.Advance(0.3);
  EXPECT_FALSE(a->gameObject()->activeSelf()) << "the key still reaches the panel below";
}

TEST_F(PanelStack, ClosingAPanelBelowTheTopTakesOutOnlyItsOwnEntry) {
  SimplePanel* a = MakePanel("A");
  SimplePanel* b = MakePanel("B");
  a->OnShow();
  b->OnShow();
  // A lies under B, so its entry is taken from the middle of the stack and B remains on top.
  a->OnHide();
  EXPECT_EQ(stack->UiStack(), Views({b}));
}

TEST_F(PanelStack, TheStackNeverHoldsAPanelThatIsGone) {
  SimplePanel* a = MakePanel("A");
  SimplePanel* b = MakePanel("B");
  // This panel is destroyed at the end of its delay instead of being deactivated.
  b->destroyOnHide = true;
  a->OnShow();
  b->OnShow();
  // Destroyed without being hidden first, so no close takes its entry off the stack; the entry has
  // to go with the panel.
  engine::Object::Destroy(a->gameObject());
  h.Step();
  EXPECT_EQ(stack->UiStack(), Views({b}));
  PressBack();
  h.Advance(0.3);
  EXPECT_EQ(engine::Object::FindByPath("B"), nullptr) << "destroyed after its delay";
  EXPECT_EQ(stack->StackLenght(), 0);

  // Destroyed while CanBack is false: the entry goes all the same.
  SimplePanel* c = MakePanel("C");
  c->OnShow();
  stack->SetCanBack(false);
  engine::Object::Destroy(c->gameObject());
  h.Step();
  EXPECT_EQ(stack->StackLenght(), 0);
}

TEST_F(PanelStack, OpeningAgainCancelsAPendingClose) {
  SimplePanel* a = MakePanel("A", 0.2f);
  a->OnShow();
  a->OnHide();
  // The close was due at 0.2 s. Showing the panel again at 0.1 s cancels it, so it is still active
  // at 0.6 s and has a single entry.
  h.Advance(0.1);
  a->OnShow();
  h.Advance(0.5);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_EQ(stack->UiStack(), Views({a}));
}

// Adds two minimal scenes in the harness's data directory, each with one object, and points the
// asset root there so that the tests can load them by name.
class SceneLoads : public PanelTest {
 protected:
  SceneLoads() {
    dir = h.dataDir() / "assets";
    std::filesystem::create_directories(dir / "Scenes");
    for (const char* name : {"Menu", "Loading"})
      std::ofstream(dir / "Scenes" / (std::string(name) + ".json")) << R"({"objects": [{"name": "Root"}]})";
    engine::Assets::SetRoot(dir);
  }
  std::filesystem::path dir;
};

TEST_F(SceneLoads, ASingleLoadEmptiesTheStackAndAnAdditiveOneDoesNot) {
  SimplePanel* kept = MakePanel("Kept");
  // The panel outlives the scene change, so its entry cannot vanish through destruction; an empty
  // stack must come from the load itself.
  engine::Object::DontDestroyOnLoad(kept->gameObject());
  kept->OnShow();
  ASSERT_TRUE(engine::SceneManager::LoadScene("Loading", engine::LoadSceneMode::Additive));
  EXPECT_EQ(stack->StackLenght(), 1);
  // The lock must not keep the load from emptying the stack.
  stack->SetCanBack(false);  // the menu's opening sequence
  ASSERT_TRUE(engine::SceneManager::LoadScene("Menu"));
  EXPECT_EQ(stack->StackLenght(), 0) << "even a panel that survived the load";
  EXPECT_EQ(UIController::Instance(), stack) << "the stack itself survives";
}

TEST_F(PanelStack, ALaterCopyOfTheControllerRemovesItself) {
  engine::Object* copy = engine::Object::Create("Copy");
  copy->AddComponent<UIController>();
  // Gives the copy time to remove itself, together with its object, before the lookup. The first
  // controller stays the instance.
  h.Step(2);
  EXPECT_EQ(engine::Object::FindByPath("Copy"), nullptr);
  EXPECT_EQ(UIController::Instance(), stack);
}

TEST_F(PanelStack, SpecialPanelsAreRecordedByKind) {
  SimplePanel* noInternet = MakePanel("NoInternet");
  stack->SetUINoInternet(noInternet);
  stack->SetUILogin(MakePanel("Login"));
  EXPECT_EQ(stack->UINoInternet(), noInternet);
  // The kinds are listed in the order in which the panels were set.
  EXPECT_EQ(stack->uiType(), (std::vector<UIType>{UIType::NoInternetPanel, UIType::LoginPanel}));
  // Pins the numeric values at two places, so an enumerator inserted or removed before them, which
  // would shift the values, makes the test fail.
  EXPECT_EQ(static_cast<int>(UIType::LogoutPanel), 27);
  EXPECT_EQ(static_cast<int>(UIType::ForceQuit), 43);
}

}  // namespace
