// The pack catalogue "iap_packs": for each store product its price, how long
// an offer of it stays on sale and what it grants. Every lookup reads the
// catalogue text again, so a new remote value counts from the next lookup.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Fields.h"

struct Pack {
  std::string id;
  float price = 0;
  float lifeTime = 0;
  int rubyAmount = 0;
  int unlimitedEnergyTime = 0;
  std::vector<int> itemIds;
  std::vector<int> itemAmounts;
  TV_FIELDS(Pack, id, price, lifeTime, rubyAmount, unlimitedEnergyTime, itemIds, itemAmounts)
};

struct Packs {
  std::vector<Pack> packs;
  TV_FIELDS(Packs, packs)

  // The first pack with exactly that id.
  const Pack* GetPackById(const std::string& packId) const;
  float GetPackLifeTime(const std::string& packId) const;
  float GetPackPrice(const std::string& packId) const;

  // A text that does not parse, or lacks "packs", reads as an empty
  // catalogue and says so in the log, naming `source`.
  static Packs Parse(const std::string& text, const std::string& source);
};

class IAPPackHelper {
 public:
  // The preference (float) that the interstitial pacing reads.
  static constexpr const char* IAP_VALUE = "user_iap_value";

  // From the remote catalogue, else the shipped one; 0 for an id it lacks.
  static float GetPackLifeTime(const std::string& packId);
  static float GetPackPrice(const std::string& packId);
  // The catalogue as the lookups read it now, for several lookups at once.
  static Packs CurrentPacks();
  // The shipped catalogue only; none when the asset is missing.
  static std::optional<Packs> LocalPacks();
};
