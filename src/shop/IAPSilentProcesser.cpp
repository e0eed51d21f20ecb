#include "shop/IAPSilentProcesser.h"

#include "data/DataEvents.h"
#include "engine/Object.h"

TV_REGISTER_BEHAVIOUR(IAPSilentProcesser);

void IAPSilentProcesser::Awake() {
  DataEvents::RunStarted().AddListener(this, [this] { canProcessIAP = true; });
}

void IAPSilentProcesser::Start() { StartCoroutine(ProcessWhenReady()); }

engine::Routine IAPSilentProcesser::ProcessWhenReady() {
  while (!canProcessIAP) co_await engine::NextFrame();
  engine::Object::Destroy(gameObject());
}
