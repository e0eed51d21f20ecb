// The gift-code check against any reply body from the tracking server: the panel hears back
// exactly once, success or failure, and never again.
#include <memory>

#include "FuzzWorld.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Settings.h"
#include "platform/Http.h"
#include "platform/Services.h"
#include "services/APIController.h"

namespace {

APIController& Api() {
  static APIController* api = [] {
    fuzz::World();
    engine::Settings::Set("tracking_url", "http://127.0.0.1:9");
    engine::Engine::AddPreUpdateHook(platform::Services::Update);
    APIController* made = engine::Object::Create("Services")->AddComponent<APIController>();
    fuzz::World().Step();
    return made;
  }();
  return *api;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  APIController& api = Api();
  // The first byte picks the HTTP status: mostly 200, sometimes a server error.
  const long status = size > 0 && data[0] >= 0xF0 ? 500 : 200;
  // A client per input: a scripted client keeps every request it was sent.
  auto http = std::make_shared<platform::ScriptedHttpClient>();
  http->SetDefaultResponse(platform::HttpResponse{status, std::string(fuzz::AsText(data, size)), ""});
  platform::Services::SetHttp(http);
  int answers = 0;
  api.CheckGiftCode(
      "WELCOME", [&](const GiftPack&) { ++answers; }, [&](const std::string&) { ++answers; });
  for (int frame = 0; frame < 10 && answers == 0; ++frame) fuzz::World().Step();
  fuzz::World().Step(3);
  fuzz::Require(answers == 1, "a gift-code check ends in exactly one callback");
  fuzz::EndInput();
  return 0;
}
