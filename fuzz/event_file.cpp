// "event_data.dat" through the event store's own load, against two event restaurants.
#include "RecordRoundTrip.h"
#include "data/DataFixture.h"
#include "data/EventDataController.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built on the first input and kept for the whole process; later inputs reuse the world and its
  // store.
  static datatest::DataWorld* world = [] {
    auto* w = new datatest::DataWorld();
    w->WriteAsset("Events/RestaurantsData/res_config_51",
                  R"({"id":51,"restaurantName":"Pizza Festival","sceneName":"Restaurant51","keyRequired":0,
 "levelProgressLock":[3,5],
 "ingredients":[{"id":51100,"ingredientName":"Margherita","level":1,"unlock":1,"golds":[6,8,10],"upgradePrices":[0,60,240],"rewardExps":[0,10,20]}],
 "machines":[{"id":5110,"machineName":"Pizza Oven","level":1,"unlock":1,"machineCounts":[1,2,3],"workTimes":[7,6,5],"upgradePrices":[0,100,400],"rewardExps":[0,10,20]}]})");
    // Five levels, as many as the last value of levelProgressLock above.
    for (int id = 1; id <= 5; ++id)
      w->WriteAsset("Events/LevelsData/level_51_" + std::to_string(id), datatest::LevelText(51, id));
    // Added after the definitions are written, so they are in place whenever the store reads them.
    // The load and the record below both go through its Instance().
    engine::Object::Create("EventStore")->AddComponent<EventDataController>();
    engine::Log::SetFile({});
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    return w;
  }();
  // Loads twice, once from the input and once from its own save, and ends the input itself, so no
  // EndInput follows here.
  fuzz::CheckRecordRoundTrip(
      world->h().dataDir() / "event_data.dat", fuzz::AsText(data, size),
      [] { EventDataController::Instance()->LoadData(); },
      []() -> GameData& { return EventDataController::Instance()->GetGameData(); });
  return 0;
}
