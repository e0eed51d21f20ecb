// Purchases that the store reports while the game is starting wait here until
// the player's record is ready; then each is granted (from what its ask kept,
// else from the shipped catalogue), the record is saved once, and this object
// removes itself.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace platform {
struct StoreTransaction;
}

class IAPSilentProcesser : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(IAPSilentProcesser, engine::Behaviour)

  std::vector<std::string> iapPacks;  // products bought and not granted yet, in the order reported
  bool canProcessIAP = false;         // the record is ready

  void Awake() override;
  void Start() override;

  void OnCompletePurchase(const platform::StoreTransaction& purchase);
  void OnFailPurchase(const platform::StoreTransaction& purchase, const std::string& reason);
  // Grants one pack of the shipped catalogue: rubies, unlimited minutes and
  // items, no effect, no report, no bought mark. False when the catalogue
  // asset is missing.
  bool ProcessPurchase(const std::string& packId);

 private:
  engine::Routine ProcessWhenReady();

  std::vector<std::string> transactions_;  // beside iapPacks
};
