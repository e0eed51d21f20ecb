// The ready-to-cook popup of a level scene, from its shipped template, in the
// test kitchen: once after 8 s of game time without a press, never after the
// level has ended, and the pause panel held off while it is up.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "tutorials/ReadyDerodirTutorial.h"

namespace paneltest {
namespace {

class ReadyPopupTest : public LevelPanelsTest {
 protected:
  ReadyDerodirTutorial* OpenWithPopup() {
    OpenLevel();
    Object* o = Object::Instantiate(engine::Templates::Get("ReadyDerodirPopup"));
    o->SetActive(true);
    h.Step();
    return o->GetComponent<ReadyDerodirTutorial>();
  }
  static bool Up(const ReadyDerodirTutorial* r) { return r->readyDerodirTutorial->activeInHierarchy(); }
};

TEST_F(ReadyPopupTest, ShowsOnceAfterEightIdleSecondsAndGoesAtItsTap) {
  ReadyDerodirTutorial* ready = OpenWithPopup();
  engine::Ref<ReadyDerodirTutorial> alive = ready;
  // Presses less than 8 s apart keep it away.
  for (int i = 0; i < 3; ++i) {
    h.Advance(7);
    engine::testing::TapAt({5, 5});
  }
  EXPECT_FALSE(Up(ready));
  EXPECT_FALSE(Level()->isShowAds);
  h.Advance(7.9);
  EXPECT_FALSE(Up(ready));
  h.Advance(0.2);
  EXPECT_TRUE(Up(ready));
  EXPECT_TRUE(Level()->isShowAds);
  EXPECT_FALSE(engine::Time::timeScale() == 0) << "the level goes on under it";
  EXPECT_FALSE(ready->CanShowTut()) << "once only";
  ASSERT_TRUE(engine::testing::TapObject(ready->readyDerodirTutorial->Find("Tap")));
  h.Step();
  EXPECT_FALSE(alive);
  EXPECT_FALSE(Level()->isShowAds);
}

TEST_F(ReadyPopupTest, NeverShowsOnceTheLevelHasEnded) {
  ReadyDerodirTutorial* ready = OpenWithPopup();
  Level()->isEndGame = true;
  h.Advance(9);
  EXPECT_FALSE(Up(ready));
  EXPECT_FALSE(ready->isShow);
  EXPECT_FALSE(Level()->isShowAds);
}

}  // namespace
}  // namespace paneltest
