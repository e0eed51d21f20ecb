/*
 * Carries a purchase from the ask to its closing with the store. Buy keeps the contents in the
 * preferences and the asker in asking_; OnStore receives each report and TakeAsker finds who
 * asked. OnPurchased then grants by the asker's callback, the kept contents or the shipped
 * catalogue, in that order, unless the start-up queue takes the purchase. MarkGranted writes the
 * transaction id into the record, and OnSaved closes it once that record is saved.
 */
#include "shop/PurchaseController.h"

#include <algorithm>

#include "data/DataController.h"
#include "data/DataEvents.h"
#include "data/PlayerClassifyController.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "platform/Services.h"
#include "platform/Store.h"
#include "services/APIController.h"
#include "shop/IAPSilentProcesser.h"
#include "shop/Packs.h"

TV_REGISTER_BEHAVIOUR(PurchaseController);

PurchaseController* PurchaseController::instance = nullptr;

namespace {
// A single slot for the open ask, which has no transaction id yet; TakeAsker moves its contents to
// the transaction's own key.
constexpr const char* kAskKey = "iap_grant_ask";
std::string KeptKey(const std::string& transaction) { return "iap_grant_" + transaction; }

void Keep(const std::string& key, const PackContents& contents) {
  engine::Prefs::SetString(key, engine::ToJsonText(contents));
}

// Contents that do not read count as nothing kept, so the caller falls back to the catalogue.
std::optional<PackContents> ReadKept(const std::string& key) {
  if (!engine::Prefs::HasKey(key)) return std::nullopt;
  PackContents contents;
  std::string error;
  if (!engine::TryFromJsonText(engine::Prefs::GetString(key), contents, &error)) {
    engine::Log::Error("Purchase: the kept grant " + key + " does not read (" + error + "); the catalogue grants");
    return std::nullopt;
  }
  return contents;
}

void MoveKept(const std::string& from, const std::string& to) {
  if (!engine::Prefs::HasKey(from)) return;
  // The copy is written before the source is deleted, so an interruption between the two leaves
  // both keys and not neither.
  engine::Prefs::SetString(to, engine::Prefs::GetString(from));
  engine::Prefs::DeleteKey(from);
}
}  // namespace

void PurchaseController::Awake() {
  // A second instance stops before it adds a handler; otherwise every transaction would be handled
  // twice.
  if (instance && instance != this) return;
  instance = this;
  // The store outlives scenes; its handler reaches this path only while it exists.
  engine::Ref<PurchaseController> self(this);
  storeHandler_ = platform::Services::Store().AddHandler([self](const platform::StoreTransaction& t) {
    if (self) self->OnStore(t);
  });
  DataEvents::RecordSaved().AddListener(this, [this](bool) { OnSaved(); });
}

PurchaseController::~PurchaseController() {
  if (instance == this) instance = nullptr;
}

void PurchaseController::OnDestroy() {
  // Only the instance that registered with the store may unregister; any other has no handler of
  // its own to remove.
  if (instance != this) return;
  platform::Services::Store().RemoveHandler(storeHandler_);
  instance = nullptr;
}

bool PurchaseController::Buy(engine::Behaviour* owner, const std::string& product, const PackContents& kept,
                             std::function<void()> grant) {
  PurchaseController* path = instance;
  if (!path) {
    engine::Log::Error("Purchase: no purchase path in this run; " + product + " not asked for");
    return false;
  }
  if (!platform::Services::Store().Purchase(product)) return false;
  // Kept only after the store accepts, so a refused ask does not overwrite the contents of the one
  // still open.
  Keep(kAskKey, kept);
  path->asking_.emplace(product, Asker{engine::Ref<engine::Behaviour>(owner), std::move(grant)});
  return true;
}

// Finds who asked for a transaction and gives the entry up, so that a callback can be used once. A
// pending transaction is found by its id, a new one by the product of the open ask. For a new one
// the kept contents move to the transaction's key, or are deleted when there is no id to keep them
// under. None means nobody in this run is waiting, as for a transaction left from an earlier run.
std::optional<PurchaseController::Asker> PurchaseController::TakeAsker(const platform::StoreTransaction& t) {
  if (auto it = waiting_.find(t.transaction); it != waiting_.end()) {
    Asker asker = std::move(it->second);
    waiting_.erase(it);
    return asker;
  }
  if (asking_ && asking_->first == t.product) {
    Asker asker = std::move(asking_->second);
    asking_.reset();
    if (t.transaction.empty()) engine::Prefs::DeleteKey(kAskKey);
    else MoveKept(kAskKey, KeptKey(t.transaction));
    return asker;
  }
  return std::nullopt;
}

void PurchaseController::OnStore(const platform::StoreTransaction& t) {
  using platform::PurchaseState;
  switch (t.state) {
    case PurchaseState::Failed:
    case PurchaseState::Cancelled:
      engine::Log::Info("Purchase of " + t.product + " did not go through (" + t.reason + ")");
      // The asker is taken only to be dropped, so that a later report of the same product cannot
      // run its grant.
      TakeAsker(t);
      return;
    case PurchaseState::Restored:
      // A restored purchase was granted when it was bought.
      engine::Log::Info("Purchase of " + t.product + " restored; nothing to grant");
      TakeAsker(t);
      // This must follow TakeAsker, which may just have moved the ask's contents to this very key.
      engine::Prefs::DeleteKey(KeptKey(t.transaction));
      // Nothing is granted, so there is no save to wait for before closing.
      platform::Services::Store().Finish(t.transaction);
      return;
    case PurchaseState::Pending:
      engine::Log::Info("Purchase of " + t.product + " is pending (" + t.transaction + ")");
      // The asker now waits under the transaction id, which frees asking_. A repeated pending
      // report takes it out and puts it back.
      if (std::optional<Asker> asker = TakeAsker(t)) waiting_[t.transaction] = std::move(*asker);
      return;
    case PurchaseState::Purchased:
      // TakeAsker runs before the body of OnPurchased, so the contents are already under the
      // transaction's key when KeptGrant looks there.
      OnPurchased(t, TakeAsker(t));
      return;
  }
}

void PurchaseController::OnPurchased(const platform::StoreTransaction& t, std::optional<Asker> asker) {
  DataController* hub = DataController::Instance();
  if (IsGranted(t.transaction)) {
    // Granted and saved, or about to be: it closes with the next save.
    engine::Log::Info("Purchase " + t.transaction + " of " + t.product + " is granted already");
    // The id is still in the record's list, so OnSaved closes the transaction after this save.
    if (hub) hub->SaveData(false);
    return;
  }
  // While the game starts the record is not ready: the start-up queue grants.
  if (auto* queue = engine::Object::FindObjectOfType<IAPSilentProcesser>(true)) {
    // The asker's callback is dropped here; the queue later grants from the kept contents or the
    // catalogue.
    queue->OnCompletePurchase(t);
    return;
  }
  if (!hub) {
    engine::Log::Error("Purchase " + t.transaction + ": no data hub; it stays open for the next start");
    return;
  }
  // Grant callbacks may hold a bare `this`, so they run only while their owner still exists.
  if (asker && asker->owner) {
    RecordPurchase(t.product);
    if (asker->grant) asker->grant();
  } else if (std::optional<PackContents> kept = KeptGrant(t.transaction)) {
    RecordPurchase(t.product);
    GrantPack(GrantRow::Bare(), *kept);
  } else {
    // Without the catalogue asset nothing is marked, which leaves the transaction open.
    if (!GrantFromCatalogue(t.product, GrantRow::Bare())) return;
  }
  MarkGranted(t.transaction);
  // The grant may have asked for a save already, as GrantRow::Bare does. If none is pending,
  // nothing else would write the mark just added.
  if (hub->PendingSaveCount() == 0) hub->SaveData(true);
}

void PurchaseController::RecordPurchase(const std::string& product) {
  DataController* hub = DataController::Instance();
  if (!hub) return;
  // Tested before the total is raised: with 0 spent and a price of 4.99 this is a first purchase,
  // and the total then becomes 4.99.
  const bool first = hub->UserIapValue() <= 0;
  hub->idIAP = product;
  hub->SetUserIapValue(hub->UserIapValue() + IAPPackHelper::GetPackPrice(product));
  if (PlayerClassifyController* classes = PlayerClassifyController::Instance()) classes->UpdatePlayerClassifyLevel();
  if (first)
    if (APIController* api = APIController::Instance()) api->FirstIAPEvent(product, std::to_string(hub->Level()));
}

std::optional<PackContents> PurchaseController::KeptGrant(const std::string& transaction) {
  return ReadKept(KeptKey(transaction));
}

bool PurchaseController::IsGranted(const std::string& transaction) {
  DataController* hub = DataController::Instance();
  // Empty ids cannot be told apart, so they never count as granted.
  if (!hub || transaction.empty()) return false;
  const auto& granted = hub->GetGameData().grantedPurchases;
  return std::find(granted.begin(), granted.end(), transaction) != granted.end();
}

void PurchaseController::MarkGranted(const std::string& transaction) {
  DataController* hub = DataController::Instance();
  // The check against the list keeps each id in it once, so OnSaved closes it once.
  if (!hub || transaction.empty() || IsGranted(transaction)) return;
  hub->GetGameData().grantedPurchases.push_back(transaction);
}

bool PurchaseController::GrantFromCatalogue(const std::string& product, const GrantRow& row) {
  std::optional<Packs> packs = IAPPackHelper::LocalPacks();
  if (!packs) {
    engine::Log::Error("Purchase of " + product + ": the shipped catalogue \"iap_packs\" is missing; it stays open");
    return false;
  }
  // Recorded only after the catalogue is found, so a purchase that stays open is not counted now
  // and again when it returns.
  RecordPurchase(product);
  const Pack* pack = packs->GetPackById(product);
  if (!pack) {
    engine::Log::Warning("Purchase of " + product + ": not in the catalogue; nothing granted");
    // True although nothing is given: the caller then marks the transaction, and it is closed like
    // a granted one.
    return true;
  }
  // The catalogue has no gold, remove-ads or bought mark, so these keep their empty defaults.
  PackContents contents;
  contents.rubyAmount = pack->rubyAmount;
  contents.unlimitedEnergyTime = pack->unlimitedEnergyTime;
  contents.itemIds = pack->itemIds;
  contents.itemAmounts = pack->itemAmounts;
  GrantPack(row, contents);
  return true;
}

void PurchaseController::OnSaved() {
  DataController* hub = DataController::Instance();
  if (!hub) return;
  std::vector<std::string> granted;
  // The list is emptied in memory only; the record just written still holds the ids. If the game
  // stops before Finish, the transaction comes again, IsGranted finds it and it is closed without
  // a second grant.
  granted.swap(hub->GetGameData().grantedPurchases);
  for (const std::string& transaction : granted) {
    engine::Prefs::DeleteKey(KeptKey(transaction));
    platform::Services::Store().Finish(transaction);
    engine::Log::Info("Purchase " + transaction + " granted and saved; closed with the store");
  }
}
