// The cloud record of one player: the user id, the record's save time in clock
// ticks and the whole player record, stored as one JSON node per user id.
#pragma once
#include <cstdint>
#include <string>

#include "data/GameData.h"
#include "engine/Fields.h"

struct DatabaseClient {
  // "null" in a record that was never read or posted.
  std::string ClientID = "null";
  int64_t DateTime = 0;
  ::GameData GameData;
  TV_FIELDS(DatabaseClient, ClientID, DateTime, GameData)

  // Kept for callers that look at it; it decides nothing.
  static bool isNull;

  // This record (the cloud's) against `other` (the local one) over xp, gold,
  // rubies and the four totals: -1 when other is at least as far in all seven
  // (so also when all are equal), else 1 when this one is at least as far in
  // all seven, else 0.
  int CompareData(const ::GameData& other) const;

  static int GetTotalItem(const ::GameData& data);
  static int GetTotalStars(const ::GameData& data);
  static int GetTotalIngredientLevels(const ::GameData& data);
  static int GetTotalMachineLevels(const ::GameData& data);
};
