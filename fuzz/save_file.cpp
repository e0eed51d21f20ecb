// "data.dat" through the data hub's own load: the container, the record's JSON and the
// bringing up to date against the definitions.
#include "RecordRoundTrip.h"
#include "data/DataFixture.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static datatest::DataWorld* world = [] {
    auto* w = new datatest::DataWorld();
    engine::Log::SetFile({});
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    return w;
  }();
  fuzz::CheckRecordRoundTrip(
      world->dataFile(), fuzz::AsText(data, size), [] { DataController::Instance()->LoadLocalData(); },
      []() -> GameData& { return DataController::Instance()->GetGameData(); });
  // A fresh record is saved a tenth of a second later; letting that happen keeps the queue empty.
  world->h().Advance(0.2);
  return 0;
}
