/*
 * Drives an AudioController over two sources that record their calls, and a button whose
 * ButtonClickAudio uses the same controller. Results are read from the call lists, the vibration
 * count, the stored preferences and the button's scale. Start is a separate step in the base
 * fixture, so a test can store settings before the controller exists. The button fixture calls it
 * in its constructor, so its tests run with nothing stored.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "app/AudioController.h"
#include "app/ButtonClickAudio.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Vibration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/Harness.h"
#include "support/Taps.h"

using engine::Object;
using Calls = std::vector<std::string>;

namespace {

// The run-long sound object with its two sources, made after the stored
// settings so that it reads them as a new run would.
class Audio : public ::testing::Test {
 protected:
  // The vibration count is shared by the whole process, so it is cleared here and again in Start
  // to keep one test's count out of the next.
  ~Audio() override { engine::Vibration::Clear(); }
  void Start() {
    Object* o = Object::Create("Audio");
    sfx = Object::Create("Sfx", o)->AddComponent<engine::AudioSource>();
    music = Object::Create("Music", o)->AddComponent<engine::AudioSource>();
    // With playing on awake turned off, each entry in the call lists comes from what the test
    // asked of the controller.
    sfx->playOnAwake = music->playOnAwake = false;
    audio = o->AddComponent<AudioController>();
    audio->sfxSource = sfx;
    audio->musicSource = music;
    engine::Vibration::Clear();
    h.Step();
  }
  // Declared first, so it is built before the body of a derived constructor creates objects in it.
  // The raw pointers below only refer to those objects and delete nothing.
  engine::testing::Harness h;
  AudioController* audio = nullptr;
  engine::AudioSource* sfx = nullptr;
  engine::AudioSource* music = nullptr;
};

TEST_F(Audio, WithNothingStoredEverythingIsOn) {
  Start();
  EXPECT_TRUE(audio->Music());
  EXPECT_TRUE(audio->SFX());
  EXPECT_TRUE(audio->Vibration());
  audio->PlayMusic("menu_theme", true);
  audio->PlaySfx("coin");
  audio->Vibrate();
  EXPECT_EQ(music->calls(), Calls{"Play(menu_theme)"});
  EXPECT_TRUE(music->loop);
  EXPECT_EQ(sfx->calls(), Calls{"PlayOneShot(coin)"});
  EXPECT_EQ(engine::Vibration::count(), 1u);
}

// The three flags say which kinds must still work when the key is stored as 0.
struct SettingCase {
  const char* key;
  bool music, sfx, vibration;
};

// GoogleTest finds this by the argument's type and prints the key in reports instead of the raw
// bytes of the struct.
void PrintTo(const SettingCase& c, std::ostream* os) { *os << c.key << " off"; }

// Audio already derives from Test, so only the parameter interface is added. TestWithParam would
// bring in a second Test base.
class AudioSetting : public Audio, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(AudioSetting, SilencesOnlyItsOwnKind) {
  const SettingCase& c = GetParam();
  engine::Prefs::SetInt(c.key, 0);
  Start();
  audio->PlayMusic("level_theme", true);
  audio->PlaySfx("coin");
  audio->Vibrate();
  EXPECT_EQ(music->calls().size(), c.music ? 1u : 0u);
  EXPECT_EQ(music->clip, "level_theme") << "the clip changes all the same";
  EXPECT_EQ(sfx->calls().size(), c.sfx ? 1u : 0u);
  EXPECT_EQ(engine::Vibration::count(), c.vibration ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Settings, AudioSetting,
                         ::testing::Values(SettingCase{"music_audio", false, true, true},
                                           SettingCase{"sfx_audio", true, false, true},
                                           SettingCase{"vibrations", true, true, false}));

TEST_F(Audio, EffectsOverlapOnTheOneSource) {
  Start();
  audio->PlaySfx("coin");
  audio->PlaySfx("coin");
  audio->PlaySfx("serve");
  // The extra parentheses keep the macro from splitting the list at its commas, as braces alone do
  // not protect them.
  EXPECT_EQ(sfx->calls(), (Calls{"PlayOneShot(coin)", "PlayOneShot(coin)", "PlayOneShot(serve)"}))
      << "one-shots never stop each other";
  EXPECT_FALSE(sfx->isPlaying()) << "the source's own clip is not touched";
}

TEST_F(Audio, SwitchingMusicOnRestartsTheTrackAndOffStopsIt) {
  engine::Prefs::SetInt("music_audio", 0);
  Start();
  audio->PlayMusic("menu_theme", true);
  EXPECT_FALSE(music->isPlaying());
  // No track is named here: the one given to PlayMusic while muted is played. The muted call left
  // no entry, so the list checked at the end holds a single Play.
  audio->SetMusic(true);
  EXPECT_TRUE(music->isPlaying());
  // The default of -1 tells a missing key from a stored 0 or 1.
  EXPECT_EQ(engine::Prefs::GetInt("music_audio", -1), 1);
  audio->SetMusic(false);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(audio->isMusicMute);
  EXPECT_EQ(music->calls(), (Calls{"Play(menu_theme)", "Stop(menu_theme)"}));
}

TEST_F(Audio, MusicPausedForAVideoWaitsForResumeOrTheNextTrack) {
  Start();
  audio->PlayMusic("menu_theme", true);
  audio->PauseMusic();
  h.Advance(1);
  EXPECT_FALSE(music->isPlaying());
  audio->UnPauseMusic();
  EXPECT_TRUE(music->isPlaying());
  audio->PauseMusic();
  // A new track starts even though the music was paused and never resumed, and it brings its own
  // loop setting.
  audio->PlayMusic("level_theme", false);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(music->loop);
}

TEST_F(Audio, SettingsAreStoredAndVibrationReadsTheStore) {
  Start();
  audio->SetSFX(false);
  audio->SetVibration(false);
  EXPECT_EQ(engine::Prefs::GetInt("sfx_audio", -1), 0);
  EXPECT_TRUE(audio->isSfxMute);
  EXPECT_TRUE(audio->isVibrationOff);
  audio->PlaySfx("coin");
  EXPECT_TRUE(sfx->calls().empty());

  // Another part of the game stores the setting directly.
  engine::Prefs::SetInt("vibrations", 1);
  // The controller's flag still says off from SetVibration(false), yet this vibrates, because the
  // stored value decides at each call.
  audio->Vibrate();
  EXPECT_EQ(engine::Vibration::count(), 1u);

  engine::Prefs::SetInt("sfx_audio", 1);
  // Makes the controller take up the stored effects setting, which was written behind its back.
  audio->ResetSound();
  audio->PlaySfx("coin");
  EXPECT_EQ(sfx->calls(), Calls{"PlayOneShot(coin)"});
}

TEST_F(Audio, TheFirstControllerIsKeptAndALaterOneIgnored) {
  Start();
  AudioController* first = audio;
  Object::Create("Other")->AddComponent<AudioController>();
  // Gives the second controller frames in which it could wrongly take over the instance.
  h.Step(2);
  EXPECT_EQ(AudioController::Instance(), first);
  EXPECT_NE(Object::FindByPath("Other"), nullptr) << "it stays in its scene";
}

// A button on a canvas that takes taps, with the click feel.
class ButtonFeel : public Audio {
 protected:
  // The canvas needs its raycaster and the button its rectangle and image for simulated taps to
  // land, so the tests go through real press, release and click events.
  ButtonFeel() {
    Start();
    Object* canvas = Object::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    button = Object::Create("Play", canvas);
    button->AddComponent<engine::RectTransform>()->sizeDelta = {200, 80};
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>()->onClick.AddListener(button, [this] { ++clicks; });
    feel = button->AddComponent<ButtonClickAudio>();
    feel->btnClickAudio = "button_click";
    // A scale other than 1 shows that a press multiplies: 2 * 0.85 = 1.7, where setting 0.85
    // outright would fail. It also shows that a release brings back the button's own size and not
    // 1.
    button->SetLocalScale({2, 2, 1});
    h.Step();
  }
  Object* button = nullptr;
  ButtonClickAudio* feel = nullptr;
  int clicks = 0;
};

TEST_F(ButtonFeel, APressShrinksTheButtonAndAClickPlaysItsSound) {
  const engine::Vec2 at = engine::testing::ScreenPointOf(button);
  engine::testing::PressAt(at);
  EXPECT_FLOAT_EQ(button->localScale().x, 2 * 0.85f);
  // The sound belongs to the click, which comes with the release, so a press alone is silent.
  EXPECT_TRUE(sfx->calls().empty());
  engine::testing::ReleaseAt(at);
  EXPECT_FLOAT_EQ(button->localScale().x, 2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(sfx->calls(), Calls{"PlayOneShot(button_click)"});
}

TEST_F(ButtonFeel, WithoutAClipTheButtonStillShrinksButStaysSilent) {
  feel->btnClickAudio.clear();
  const engine::Vec2 at = engine::testing::ScreenPointOf(button);
  engine::testing::PressAt(at);
  EXPECT_FLOAT_EQ(button->localScale().x, 2 * 0.85f);
  engine::testing::ReleaseAt(at);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(sfx->calls().empty());

  // Turns off the shrinking only. The press below must leave the scale at 2.
  feel->isNotScale = true;
  engine::testing::PressAt(at);
  EXPECT_FLOAT_EQ(button->localScale().x, 2);
  engine::testing::ReleaseAt(at);
}

TEST_F(ButtonFeel, EachPressRestoresTheScaleOnceWhateverTheOrderOfEvents) {
  feel->OnPointerDown();
  // The size to return to must not be taken again here. The button is at 1.7 by now, and keeping
  // that as its normal size would leave it small after both releases.
  feel->OnPointerDown();  // a second finger
  feel->OnPointerUp();
  feel->OnPointerUp();
  EXPECT_FLOAT_EQ(button->localScale().x, 2);

  feel->OnPointerUp();  // a release with no press
  EXPECT_FLOAT_EQ(button->localScale().x, 2);

  // Held while its panel closes: it comes back at its size next time.
  const engine::Vec2 at = engine::testing::ScreenPointOf(button);
  engine::testing::PressAt(at);
  button->SetActive(false);
  button->SetActive(true);
  h.Step(2);
  EXPECT_FLOAT_EQ(button->localScale().x, 2);
  // The scale was already restored while the button was inactive or coming back, so this late
  // release must not change it again.
  engine::testing::ReleaseAt(at);
  EXPECT_FLOAT_EQ(button->localScale().x, 2);
}

}  // namespace
