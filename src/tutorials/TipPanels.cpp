#include "tutorials/TipPanels.h"

#include <string>

#include "app/AudioController.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "level/Machine.h"
#include "level/ToppingIngredient.h"
#include "menu/LevelSelectorController.h"
#include "menu/MainMenuController.h"
#include "engine/ui/RectTransform.h"
#include "platform/Analytics.h"
#include "platform/Localization.h"
#include "platform/Services.h"
#include "stations/MultiWaterMachine.h"
#include "ui/UIController.h"

TV_REGISTER_BEHAVIOUR(ConditionTutorialPanelController);
TV_REGISTER_METHOD(ConditionTutorialPanelController, OnClick);
TV_REGISTER_BEHAVIOUR(ConditionViolatePanelController);
TV_REGISTER_METHOD(ConditionViolatePanelController, OnClick);
TV_REGISTER_BEHAVIOUR(CommonFoodTutorialPanel);
TV_REGISTER_METHOD(CommonFoodTutorialPanel, OnClick);
TV_REGISTER_METHOD(CommonFoodTutorialPanel, OnClickLong);
TV_REGISTER_BEHAVIOUR(WaterFoodTutorialPanel);
TV_REGISTER_METHOD(WaterFoodTutorialPanel, OnClick);
TV_REGISTER_BEHAVIOUR(FoodTossTutorialPanel);
TV_REGISTER_METHOD(FoodTossTutorialPanel, OnClick);
TV_REGISTER_BEHAVIOUR(HeartTutorialPanel);
TV_REGISTER_METHOD(HeartTutorialPanel, OnClick);
TV_REGISTER_BEHAVIOUR(PlayBtnTutorialPanel);
TV_REGISTER_METHOD(PlayBtnTutorialPanel, OnClick);

namespace {

void SetCanBack(bool value) {
  if (UIController* ui = UIController::Instance()) ui->SetCanBack(value);
}

void Play(const std::string& clip) {
  if (clip.empty()) return;
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(clip);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

// A copy of the template's object at the scene's root, shown, and its own component.
template <class T>
T* CopyAtRoot(T* templ, engine::Object* parent = nullptr) {
  engine::Object* o = engine::Object::Instantiate(templ->gameObject(), parent);
  o->SetActive(true);
  return o->GetComponent<T>();
}

// Moves a highlight to the point's x and y, keeping its own z.
void MoveFlat(const engine::Ref<engine::Object>& o, engine::Vec3 to) {
  if (!o) return;
  engine::Transform* t = o->transform();
  const engine::Vec3 at = t->WorldPosition();
  t->SetWorldPosition({to.x, to.y, at.z});
}

}  // namespace

// ---- the condition and limit popup ----

ConditionTutorialPanelController* ConditionTutorialPanelController::Spawn(const std::string& message) {
  SetCanBack(false);
  ConditionTutorialPanelController* popup = CopyAtRoot(this);
  Play(popup->popUpClip);
  SetText(popup->tutorialMessage, message);
  engine::Time::SetTimeScale(0);
  return popup;
}

void ConditionTutorialPanelController::OnClick() {
  SetCanBack(true);
  engine::Time::SetTimeScale(1);
  engine::Object::Destroy(gameObject());
}

// ---- the broken-condition popup ----

ConditionViolatePanelController* ConditionViolatePanelController::Spawn(engine::Vec3 maskPos,
                                                                        const std::string& message) {
  SetCanBack(false);
  ConditionViolatePanelController* popup = CopyAtRoot(this);
  MoveFlat(popup->mask, maskPos);
  SetText(popup->tutorialMessage, message);
  if (engine::Object* canvas = engine::Object::FindByPath("Canvas")) {
    popup->mainCanvas = canvas;
    canvas->SetActive(false);
  }
  Play(popup->popUpClip);
  popup->StartCoroutine(popup->FreezeNextFrame());
  return popup;
}

engine::Routine ConditionViolatePanelController::FreezeNextFrame() {
  co_await engine::NextFrame();
  engine::Time::SetTimeScale(0);
}

void ConditionViolatePanelController::OnClick() {
  engine::Time::SetTimeScale(1);
  SetCanBack(true);
  engine::Object::Destroy(gameObject());
  if (mainCanvas) mainCanvas->SetActive(true);
}

// ---- the new-dish popups ----

FoodTutorialPanel* FoodTutorialPanel::Open(engine::Vec3 maskPos) {
  engine::Object* o = engine::Object::Instantiate(gameObject(), nullptr);
  o->SetActive(true);
  auto* popup = o->GetComponent<FoodTutorialPanel>();
  Play(popup->popUpClip);
  MoveFlat(popup->mask, maskPos);
  engine::Time::SetTimeScale(0);
  return popup;
}

FoodTutorialPanel* CommonFoodTutorialPanel::Spawn(engine::Vec3 maskPos) {
  SetCanBack(false);
  return Open(maskPos);
}

void CommonFoodTutorialPanel::OnClick() {
  SetCanBack(true);
  engine::Time::SetTimeScale(1);
  engine::Object::Destroy(gameObject(), 0.1f);
}

void CommonFoodTutorialPanel::OnClickLong() {
  engine::Log::Info("Food tip: tap at time scale " + std::to_string(engine::Time::timeScale()));
  if (longTut) {
    SetCanBack(true);
    engine::Time::SetTimeScale(1);
    if (Mask)
      if (auto* rect = Mask->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(pos);
    longTut = false;
    AddTopping(id, 0);
    return;
  }
  engine::Time::SetTimeScale(1);
  AddTopping(id, 1);
  engine::Object::Destroy(gameObject(), 0.1f);
}

void CommonFoodTutorialPanel::AddTopping(const std::vector<int>& indexes, size_t which) {
  if (which >= indexes.size()) {
    engine::Log::Warning("Food tip: no tray index " + std::to_string(which) + ", no topping added");
    return;
  }
  std::vector<ToppingIngredient*> trays;
  for (ToppingIngredient* t : engine::Object::FindObjectsOfType<ToppingIngredient>())
    if (t->isActiveAndEnabled()) trays.push_back(t);
  const int index = indexes[which];
  if (index < 0 || static_cast<size_t>(index) >= trays.size()) {
    engine::Log::Warning("Food tip: tray " + std::to_string(index) + " of " + std::to_string(trays.size()) +
                         " does not exist, no topping added");
    return;
  }
  trays[static_cast<size_t>(index)]->AddIngredient();
}

FoodTutorialPanel* WaterFoodTutorialPanel::Spawn(engine::Vec3 maskPos) { return Open(maskPos); }

void WaterFoodTutorialPanel::OnClick() {
  if (tapped_) return;
  tapped_ = true;
  engine::Time::SetTimeScale(1);
  StartCoroutine(ServeAndClose());
}

engine::Routine WaterFoodTutorialPanel::ServeAndClose() {
  co_await engine::WaitForSeconds(0.1);
  if (MultiWaterMachine* drinks = engine::Object::FindObjectOfType<MultiWaterMachine>()) drinks->ServeFood();
  else engine::Log::Warning("Food tip: no drink station group in the scene, nothing served");
  co_await engine::WaitForSeconds(0.1);
  engine::Object::Destroy(gameObject());
}

// ---- the burned-food popup ----

FoodTossTutorialPanel* FoodTossTutorialPanel::Spawn(Machine* machine) {
  FoodTossTutorialPanel* popup = CopyAtRoot(this);
  Play(popup->popUpClip);
  popup->burnMachine = machine;
  if (machine) MoveFlat(popup->mask, machine->transform()->WorldPosition());
  if (popup->mask) MoveFlat(popup->focusBtn, popup->mask->transform()->WorldPosition());
  engine::Time::SetTimeScale(0);
  return popup;
}

void FoodTossTutorialPanel::OnClick() {
  const double now = engine::Time::realtimeSinceStartup();
  if (now - timeStamp > DoubleTapSeconds) {
    timeStamp = static_cast<float>(now);
    return;
  }
  engine::Time::SetTimeScale(1);
  if (burnMachine) burnMachine->TossFood();
  engine::Object::Destroy(gameObject());
}

// ---- the hearts popup ----

HeartTutorialPanel* HeartTutorialPanel::Spawn(engine::Vec3 heartPos) {
  HeartTutorialPanel* popup = CopyAtRoot(this);
  popup->maskPos = heartPos;
  SetText(popup->tutorialMessage, Localization::GetTranslation("tut_heart_1"));
  Play(popup->popUpClip);
  popup->clickCount = 0;
  engine::Time::SetTimeScale(0);
  return popup;
}

void HeartTutorialPanel::OnClick() {
  if (clickCount == 0) {
    clickCount = 1;
    if (mask) mask->transform()->SetWorldPosition(maskPos);
    SetText(tutorialMessage, Localization::GetTranslation("tut_heart_2"));
    return;
  }
  SetCanBack(true);
  engine::Time::SetTimeScale(1);
  engine::Object::Destroy(gameObject());
}

// ---- the Play pointer ----

void PlayBtnTutorialPanel::Start() {
  if (MainMenuController* menu = engine::Object::FindObjectOfType<MainMenuController>()) menu->setIndexTab(1);
  engine::Log::Info("Play tip: pointer made");
  StartCoroutine(ShowLater());
}

engine::Routine PlayBtnTutorialPanel::ShowLater() {
  co_await engine::WaitForSeconds(ShowDelay);
  Play(popUpClip);
  for (const engine::Ref<engine::Object>& child : children)
    if (child) child->SetActive(true);
  shown_ = true;
  engine::Log::Info("Play tip: pointer shown");
}

void PlayBtnTutorialPanel::OnClick() {
  if (tapped_) return;
  tapped_ = true;
  platform::Services::Analytics().LogEvent("tut_playbtn_click", {});
  if (LevelSelectorController* map = engine::Object::FindObjectOfType<LevelSelectorController>()) map->OnClickPlay();
  else engine::Log::Warning("Play tip: no level map in the scene");
  SetCanBack(true);
  const UIController* ui = UIController::Instance();
  engine::Log::Info(std::string("Play tip: Play pressed, back key ") + (ui && ui->CanBack() ? "free" : "locked"));
  engine::Object::Destroy(gameObject());
}
