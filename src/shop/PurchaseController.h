// The game's side of the store: asks for a product on behalf of a panel and,
// when the store reports the purchase, grants each transaction exactly once
// and closes it with the store only after the save that holds the grant is
// written. A transaction that was paid for but not closed comes again at the
// next start and is then granted, unless the record already holds it.
//
// At the ask the asker's contents are kept in the preferences until the
// transaction is closed, so that a purchase completing after its panel has
// gone (a pending payment, a restart) is still granted, without the panel's
// effects. With nothing kept, the shipped catalogue says what the product gives.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "shop/PackGrant.h"

namespace platform {
struct StoreTransaction;
}

class PurchaseController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(PurchaseController, engine::Behaviour)

  static PurchaseController* Instance() { return instance; }

  ~PurchaseController() override;
  void Awake() override;
  void OnDestroy() override;

  // Asks the store for `product`. When it is bought `grant` runs on `owner`
  // (the row's own grant operation) if the owner is still there, else `kept`
  // is granted bare. False when the store refused the ask (another is open)
  // or there is no purchase path; logged.
  static bool Buy(engine::Behaviour* owner, const std::string& product, const PackContents& kept,
                  std::function<void()> grant);

  // The steps every completed purchase takes before its own grant: the
  // product becomes idIAP, its catalogue price joins the total spend, the
  // payer class is brought up to date, and a first purchase is reported.
  static void RecordPurchase(const std::string& product);
  // The contents kept at the ask of a transaction, if any.
  static std::optional<PackContents> KeptGrant(const std::string& transaction);
  // The record already holds this transaction's grant.
  static bool IsGranted(const std::string& transaction);
  // The record now holds the grant; the store closes the transaction once a
  // save has written it. The caller saves.
  static void MarkGranted(const std::string& transaction);
  // Grants a product from the shipped catalogue; false when the catalogue
  // asset is missing (the transaction then stays open for the next start).
  static bool GrantFromCatalogue(const std::string& product, const GrantRow& row);

 private:
  struct Asker {
    engine::Ref<engine::Behaviour> owner;
    std::function<void()> grant;
  };

  void OnStore(const platform::StoreTransaction& t);
  void OnPurchased(const platform::StoreTransaction& t, std::optional<Asker> asker);
  void OnSaved();
  std::optional<Asker> TakeAsker(const platform::StoreTransaction& t);

  std::optional<std::pair<std::string, Asker>> asking_;  // the product asked for and its asker
  std::map<std::string, Asker> waiting_;                  // pending transactions by id
  int storeHandler_ = 0;

  static PurchaseController* instance;
};
