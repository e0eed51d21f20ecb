// The definition records read from remote values and shipped texts. The first byte picks
// the record, the rest is its text; whatever a record reads as writes out as text that
// reads back as the same record.
#include <functional>
#include <string>

#include "FuzzWorld.h"
#include "data/ConfigRecords.h"
#include "data/ItemsData.h"
#include "data/LevelData.h"
#include "data/PlayerClassifyController.h"
#include "data/ReadDefinition.h"
#include "data/RestaurantData.h"
#include "data/ExtraJobData.h"

namespace {

template <class Record>
void RoundTrip(std::string_view text) {
  const Record first = ReadDefinition<Record>(std::string(text), "fuzzed");
  const std::string written = engine::ToJsonText(first);
  Record again;
  std::string error;
  fuzz::Require(engine::TryFromJsonText(written, again, &error), "a written record reads back: " + error);
  fuzz::Require(engine::ToJsonText(again) == written, "a written record reads back unchanged");
}

void LevelRoundTrip(std::string_view text) {
  const LevelData first = LevelData::Read(text, "level_1_1", 1, 1);
  const std::string written = engine::ToJsonText(first);
  const LevelData again = LevelData::Read(written, "level_1_1", 1, 1);
  fuzz::Require(engine::ToJsonText(again) == written, "a written level reads back unchanged");
}

using Reader = void (*)(std::string_view);
constexpr Reader kReaders[] = {
    LevelRoundTrip,          RoundTrip<ItemsData>,  RoundTrip<RestaurantData>, RoundTrip<PlayerClassifyData>,
    RoundTrip<DeviceIdData>, RoundTrip<VersionApp>, RoundTrip<NewUpdateData>,  RoundTrip<ShopRewardRubyData>,
    RoundTrip<EarthData>,    RoundTrip<AdsRewards>, RoundTrip<ExtraJobData>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::World();
  kReaders[data[0] % std::size(kReaders)](fuzz::AsText(data + 1, size - 1));
  fuzz::EndInput();
  return 0;
}
