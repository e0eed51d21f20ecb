#include "shop/IAPSilentProcesser.h"

#include "engine/Object.h"

TV_REGISTER_BEHAVIOUR(IAPSilentProcesser);

void IAPSilentProcesser::Start() { StartCoroutine(ProcessWhenReady()); }

engine::Routine IAPSilentProcesser::ProcessWhenReady() {
  while (!canProcessIAP) co_await engine::NextFrame();
  engine::Object::Destroy(gameObject());
}
