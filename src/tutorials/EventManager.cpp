#include "tutorials/EventManager.h"

#include "data/DataEvents.h"
#include "data/MessageManager.h"
#include "engine/Object.h"
#include "engine/Prefs.h"

TV_REGISTER_BEHAVIOUR(EventManager);

namespace {

constexpr const char* kFirstTimeKey = "FirstTimeInitGameEvent";

}  // namespace

void EventManager::Awake() {
  DataEvents::RunStarted().AddListener(this, [this] { InitiateGameEvent(); });
}

void EventManager::Start() {
  FirstRunReset();
  engine::Object::DontDestroyOnLoad(gameObject());
}

void EventManager::OnDestroy() {
  // The tips die with the registry; none stays on the bus.
  if (MessageManager* bus = MessageManager::Instance())
    for (const auto& tip : registerEvents)
      if (tip) bus->RemoveSubcriber(tip->messageType, tip.get());
}

void EventManager::FirstRunReset() {
  if (firstRunChecked_) return;
  firstRunChecked_ = true;
  if (engine::Prefs::GetInt(kFirstTimeKey, 0) != 0) return;
  for (const auto& tip : registerEvents)
    if (tip) tip->Reset();
  engine::Prefs::SetInt(kFirstTimeKey, 1);
}

void EventManager::InitiateGameEvent() {
  if (hasInit) return;
  hasInit = true;
  // Start-up may come before this object's first frame: the reset comes first.
  FirstRunReset();
  UnRegisterGameEvent();
  LoadFromJson();
  RegisterGameEvent();
}

void EventManager::UnRegisterGameEvent() {
  for (const auto& tip : registerEvents)
    if (tip) tip->UnRegister();
}

void EventManager::LoadFromJson() {
  for (const auto& tip : registerEvents)
    if (tip) tip->LoadFromJson();
}

void EventManager::RegisterGameEvent() {
  for (const auto& tip : registerEvents)
    if (tip && !tip->isCompleted) tip->Register();
}

void EventManager::SaveToJson() {
  for (const auto& tip : registerEvents)
    if (tip) tip->SaveToJson();
}
