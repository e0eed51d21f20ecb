#include "menu/KeyBoxBtnController.h"

#include <algorithm>

#include "app/AudioController.h"
#include "data/DataController.h"
#include "data/LevelDataController.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "menu/KeyPanelController.h"
#include "menu/LevelBtnController.h"
#include "menu/LevelMapSections.h"
#include "menu/LevelSelectorController.h"
#include "menu/MainMenuController.h"
#include "tutorials/MenuPointers.h"
#include "ui/RewardPanelController.h"

TV_REGISTER_BEHAVIOUR(KeyBoxBtnController);
TV_REGISTER_METHOD(KeyBoxBtnController, OnClickBox);

namespace {

constexpr int kPopupTab = 5;
constexpr float kEffectSeconds = 1;
// The flight covers its distance in a quarter second.
constexpr float kFlightSpeed = 4;
// How near the key must come to count as landed; its exact place is set after the loop.
constexpr float kArrived = 0.1f;

float Now() { return static_cast<float>(engine::Time::time()); }

void PlaySkeleton(const engine::Ref<engine::SkeletonAnimation>& skeleton, const char* name, bool loop) {
  if (skeleton) skeleton->state().SetAnimation(0, name, loop);
}

void Effect(const engine::Ref<engine::Object>& templateObject, engine::Object* parent, engine::Vec3 at) {
  if (!templateObject) return;
  engine::Object* o = engine::Object::Instantiate(templateObject.get(), parent, at);
  o->SetActive(true);
  engine::Object::Destroy(o, kEffectSeconds);
}

bool TutorialDone(int id) {
  const auto& done = DataController::Instance()->GetTutorialData();
  return std::find(done.begin(), done.end(), id) != done.end();
}

}  // namespace

// Called on the template, which it clones. A UI object takes the position as an anchored one,
// others as a local one, and the copy is switched on only once placed.
KeyBoxBtnController* KeyBoxBtnController::Spawn(engine::Vec3 localSpawnPos, engine::Object* parent) {
  engine::Object* o = engine::Object::Instantiate(gameObject(), parent);
  if (auto* rect = o->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(localSpawnPos.xy());
  else o->SetLocalPosition(localSpawnPos);
  o->SetActive(true);
  return o->GetComponent<KeyBoxBtnController>();
}

void KeyBoxBtnController::Start() {
  instructionTime = Now();
  ABtesting = engine::Prefs::GetString("ABtesting_data", "0");
  levelSelector = engine::Object::FindObjectOfType<LevelSelectorController>(true);
  DataController* hub = DataController::Instance();
  chapter = hub->currentChapter;
  const std::vector<int> ends = levelmap::SectionEnds(chapter);
  // The end of the last section, so SectionEnds must not return an empty list. With ends 10, 20
  // and 30 and the second section shown, the box counts towards 20 while this holds 30.
  totalLevelRestaurant = ends.back();
  const levelmap::MapSection shown = levelmap::Shown(chapter);
  totalLevels = shown.end;
  totalKeys = shown.keys;
  StartCoroutine(CollectKey());
}

void KeyBoxBtnController::ShowCount(int keys) {
  if (keyCountText) keyCountText->text = std::to_string(keys) + "/" + std::to_string(totalLevels);
}

engine::Routine KeyBoxBtnController::CollectKey() {
  const std::optional<LevelData> passed = LevelDataController::Instance()->lastestPassedLevel();
  isCollectingKey = true;
  co_await engine::WaitForSeconds(0.25);
  if (passed && passed->chapter == chapter && passed->IsJustGrantKey()) {
    ShowCount(totalKeys - 1);
    engine::Ref<engine::Object> key;
    LevelBtnController* button = levelSelector ? levelSelector->GetLevelBtn(passed->chapter, passed->id) : nullptr;
    if (button) {
      Effect(levelEffect, gameObject()->parent(), button->gameObject()->position());
      engine::Object* icon = button->key ? button->key.get() : button->gameObject();
      if (flyingKey) {
        key = engine::Object::Instantiate(flyingKey.get(), gameObject()->parent(), icon->position());
        key->SetActive(true);
        if (auto* skeleton = key->GetComponent<engine::SkeletonAnimation>())
          skeleton->state().SetAnimation(0, "FX_key", false);
      }
    }
    co_await engine::WaitForSeconds(1);
    if (key)
      if (auto* skeleton = key->GetComponent<engine::SkeletonAnimation>())
        skeleton->state().SetAnimation(0, "idle", true);
    if (levelSelector) levelSelector->FocusBoxKey();
    if (key) {
      const engine::Vec3 start = key->position();
      const float startTime = Now();
      engine::Ref<engine::Object> landing(keySkeleton ? keySkeleton->gameObject() : gameObject());
      // The box moves with the scrolling map: the target is read every frame.
      while (key && landing && engine::Vec3::Distance(key->position(), landing->position()) > kArrived) {
        key->SetPosition(
            engine::Vec3::Lerp(start, landing->position(), std::clamp((Now() - startTime) * kFlightSpeed, 0.0f, 1.0f)));
        co_await engine::NextFrame{};
      }
      if (key) {
        if (landing) key->SetPosition(landing->position());
        engine::Object::Destroy(key.get());
      }
      if (AudioController* audio = AudioController::Instance(); audio && !keyReceivedAudio.empty())
        audio->PlaySfx(keyReceivedAudio);
    }
    PlaySkeleton(keySkeleton, "FX_key_2", false);
    engine::Log::Info("Key box: the key of level " + std::to_string(passed->chapter) + "_" +
                      std::to_string(passed->id) + " is in, " + std::to_string(totalKeys) + "/" +
                      std::to_string(totalLevels));
    co_await engine::WaitForSeconds(1);
    PlaySkeleton(keySkeleton, "idle", false);
    if (KeyCountPanel) KeyCountPanel->Play("KeyText");
    ShowCount(totalKeys);
    co_await engine::WaitForSeconds(0.75);
    if (totalKeys == totalLevels) {
      if (auto* menu = engine::Object::FindObjectOfType<MainMenuController>()) menu->setIndexTab(kPopupTab);
      DataController* hub = DataController::Instance();
      if (engine::Prefs::GetInt("key_box", 0) == 1 && !TutorialDone(KeyBoxTutorial))
        hub->GetTutorialData().push_back(KeyBoxTutorial);
      if (TutorialDone(KeyBoxTutorial)) {
        canInstruction = true;
      } else {
        hub->GetTutorialData().push_back(KeyBoxTutorial);
        if (tutorialPointer) tutorialPointer->Spawn(gameObject()->position(), this);
      }
    } else if (levelSelector) {
      levelSelector->FocusCurrentLevel();
    }
  }
  ShowCount(totalKeys);
  isCollectingKey = false;
  LevelDataController::Instance()->ClearPassedLevel();
}

void KeyBoxBtnController::Update() {
  if (engine::Input::pointerPressedThisFrame()) instructionTime = Now();
  // The hand needs a full box with its tutorial done, the "1" setting and a long enough time
  // without a press; a press anywhere restarts that time.
  if (canInstruction && ABtesting == "1" && Now() - instructionTime >= HandIdleSeconds) {
    canInstruction = false;
    if (hand) hand->SetActive(true);
  }
}

void KeyBoxBtnController::OnClickBox() {
  if (isCollectingKey) return;
  // With keys missing, a tap explains the count in the key popup and leaves the box as it is.
  if (totalKeys < totalLevels) {
    engine::Object* canvas = engine::Object::FindByPath("CanvasCamera");
    if (keyPanel) keyPanel->Spawn(levelSelector.get(), canvas, totalKeys, totalLevels);
    return;
  }
  if (hasClickOpenBox) return;
  // Never cleared here: the box stays for about 1.3 seconds after the tap, and a second tap in
  // that time must not start another Open.
  hasClickOpenBox = true;
  if (hand) hand->SetActive(false);
  PlaySkeleton(boxSkeleton, "click_open", false);
  StartCoroutine(Open());
}

engine::Routine KeyBoxBtnController::Open() {
  Effect(openEffect, gameObject()->parent(), gameObject()->position());
  co_await engine::WaitForSeconds(0.8);
  engine::Ref<LevelSelectorController> selector = levelSelector;
  // The box counts as opened once its reward is taken: until then it stays
  // ready on every map built.
  const auto opened = [selector, boxChapter = chapter, boxEnd = totalLevels] {
    if (DataController* hub = DataController::Instance()) hub->SetKeyBoxOpened(boxChapter, boxEnd);
    if (selector) selector->OnClickOpenLevelBox();
  };
  // All keys of the chapter's last section are in, so the box counts as opened at once, with no
  // reward popup.
  if (totalKeys == totalLevelRestaurant) {
    opened();
  } else if (auto* reward = engine::Object::FindObjectOfType<RewardPanelController>(true)) {
    reward->Init(0, RewardRubies, 0, {LevelDataController::Instance()->GetItemRandom()}, {1}, false, "default", opened);
  } else {
    engine::Log::Error("Key box: no reward popup in the scene; the next section opens without it");
    opened();
  }
  co_await engine::WaitForSeconds(0.5);
  // Comes last, since the routine runs on the object it destroys.
  engine::Object::Destroy(gameObject());
}
