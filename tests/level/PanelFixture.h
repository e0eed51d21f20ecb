// The test kitchen with the panels that stand over a level, as shipped: the
// pause panel, the win and lose panels, the continue dispatcher, the pudding
// button and the item message, on the kitchen's panel canvas, with the panel stack, sound,
// analytics, scene changes and the scripted advertisements. Taps go through
// the panels' buttons, time through frames.
#pragma once
#include <memory>
#include <string>

#include "KitchenFixture.h"
#include "app/AudioController.h"
#include "app/SceneController.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "level/EndGameItemPanel.h"
#include "level/LosePanelController.h"
#include "level/PausePanelController.h"
#include "level/PuddingItemController.h"
#include "level/WinPanelController.h"
#include "platform/Services.h"
#include "services/APIController.h"
#include "services/AdsController.h"
#include "services/AdsFixture.h"
#include "ui/UIController.h"

namespace paneltest {

using engine::Object;

class LevelPanelsTest : public kitchentest::KitchenTest {
 protected:
  LevelPanelsTest() {
    Object* services = Object::Create("Services");
    stack = services->AddComponent<UIController>();
    services->AddComponent<APIController>();
    services->AddComponent<SceneController>();
    auto* sfx = Object::Create("Sfx", services)->AddComponent<engine::AudioSource>();
    sfx->playOnAwake = false;
    services->AddComponent<AudioController>()->sfxSource = sfx;
  }
  ~LevelPanelsTest() override { platform::Services::Reset(); }

  // Opens the kitchen with the panels; a stock of items and rubies first.
  void OpenLevel(const kitchentest::KitchenSetup& setup = kitchentest::KitchenSetup(), int rubies = 0) {
    Open(setup);
    // The held kitchen runs as a tutorial level, which locks the back key.
    stack->SetCanBack(true);
    hub().SetRuby(rubies);
    // One set of advertisement services for the run, however often the kitchen opens.
    if (!ads)
      ads = std::make_unique<adstest::AdsServices>(
          h, std::vector<AdsSetting>{{"continue", 5, 0}, {"x2Win", 5, 0}, {"default", 5, 0}});
    // The kitchen has the pause, win, lose and continue panels; the pudding
    // button and the item message join them.
    Object* canvas = Object::FindByPath("Panels");
    for (const char* name : {"PuddingButton", "ItemMessagePanel"})
      Object::Instantiate(engine::Templates::Get(name), canvas);
    h.Step();
  }

  DataController& hub() const { return *DataController::Instance(); }
  PausePanelController* Pause() const { return Get<PausePanelController>("Panels/PausePanel"); }
  bool Shown(const std::string& path) const {
    Object* o = Object::FindByPath(path);
    return o && o->activeInHierarchy();
  }
  bool TapButton(const std::string& path) { return engine::testing::TapObject(path); }
  int Analytics(const std::string& event) const {
    int n = 0;
    for (const auto& e : ads->analytics->events())
      if (e.name == event) ++n;
    return n;
  }

  UIController* stack = nullptr;
  std::unique_ptr<adstest::AdsServices> ads;
};

}  // namespace paneltest
