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

struct Run {
  std::shared_ptr<platform::ScriptedHttpClient> http = std::make_shared<platform::ScriptedHttpClient>();
  APIController* api = nullptr;
};

Run& TheRun() {
  static Run* run = [] {
    fuzz::World();
    auto* r = new Run();
    engine::Settings::Set("tracking_url", "http://127.0.0.1:9");
    platform::Services::SetHttp(r->http);
    engine::Engine::AddPreUpdateHook(platform::Services::Update);
    r->api = engine::Object::Create("Services")->AddComponent<APIController>();
    fuzz::World().Step();
    return r;
  }();
  return *run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Run& run = TheRun();
  // The first byte picks the HTTP status: mostly 200, sometimes a server error.
  const long status = size > 0 && data[0] >= 0xF0 ? 500 : 200;
  run.http->SetDefaultResponse(platform::HttpResponse{status, std::string(fuzz::AsText(data, size)), ""});
  int answers = 0;
  run.api->CheckGiftCode("WELCOME", [&](const GiftPack&) { ++answers; }, [&](const std::string&) { ++answers; });
  for (int frame = 0; frame < 10 && answers == 0; ++frame) fuzz::World().Step();
  fuzz::World().Step(3);
  fuzz::Require(answers == 1, "a gift-code check ends in exactly one callback");
  fuzz::EndInput();
  return 0;
}
