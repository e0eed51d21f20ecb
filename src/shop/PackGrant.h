// What a bought pack gives and the one sequence that gives it. Each handler
// of a sold product grants through GrantPack with its own row: which of the
// steps it takes (bought mark, fly-ins, energy effect, analytics, the day's
// purchase total). The same contents are kept aside at the ask, so that a
// purchase whose panel has gone is still granted, bare, from them.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "engine/Math.h"

struct PackContents {
  int rubyAmount = 0;
  int goldAmount = 0;
  int unlimitedEnergyTime = 0;  // minutes
  std::vector<int> itemIds;
  std::vector<int> itemAmounts;
  bool removeAds = false;
  std::string boughtMark;  // the preference set to 1 once bought; empty for none
  TV_FIELDS(PackContents, rubyAmount, goldAmount, unlimitedEnergyTime, itemIds, itemAmounts, removeAds, boughtMark)
};

struct GrantRow {
  bool markBought = true;
  // Where the main menu's gem and coin fly-ins start; none: no fly-in.
  std::optional<engine::Vec3> gemsFrom;
  std::optional<engine::Vec3> coinsFrom;
  bool energyEffect = false;  // the energy counter's unlimited-energy effect
  bool earnRuby = false;      // analytics, source "buy_IAP"
  bool earnGold = false;
  std::optional<float> dailyTotal;  // added to the day's purchase total
  bool save = true;                 // with the cloud post

  // A grant with no panel to show it: contents and mark only, no effect or analytics.
  static GrantRow Bare() { return GrantRow{}; }
  // The deferred grant of start-up: the catalogue's contents, one save after all packs.
  static GrantRow Deferred() {
    GrantRow row;
    row.markBought = false;
    row.save = false;
    return row;
  }
};

// Gives `contents` by `row`. Item ids past the shorter of the two arrays are
// skipped and logged. Without a data hub nothing is given (logged).
void GrantPack(const GrantRow& row, const PackContents& contents);
