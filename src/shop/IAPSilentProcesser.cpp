/*
 * Queues purchases reported during start-up and grants them in one pass. OnCompletePurchase fills
 * two parallel vectors; the coroutine begun in Start waits until RunStarted has set canProcessIAP,
 * then works through them by index. Each granted transaction is marked in the record, and
 * PurchaseController closes it with the store after the single save at the end.
 */
#include "shop/IAPSilentProcesser.h"

#include "data/DataController.h"
#include "data/DataEvents.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "platform/Store.h"
#include "shop/PurchaseController.h"

TV_REGISTER_BEHAVIOUR(IAPSilentProcesser);

void IAPSilentProcesser::Awake() {
  DataEvents::RunStarted().AddListener(this, [this] { canProcessIAP = true; });
}

void IAPSilentProcesser::Start() { StartCoroutine(ProcessWhenReady()); }

void IAPSilentProcesser::OnCompletePurchase(const platform::StoreTransaction& purchase) {
  // Only a non-empty id can be recognised as a repeat; purchases with an empty id are queued each
  // time.
  for (const std::string& t : transactions_)
    if (!purchase.transaction.empty() && t == purchase.transaction) return;  // reported again: queued already
  iapPacks.push_back(purchase.product);
  transactions_.push_back(purchase.transaction);
}

void IAPSilentProcesser::OnFailPurchase(const platform::StoreTransaction&, const std::string&) {}

bool IAPSilentProcesser::ProcessPurchase(const std::string& packId) {
  return PurchaseController::GrantFromCatalogue(packId, GrantRow::Deferred());
}

engine::Routine IAPSilentProcesser::ProcessWhenReady() {
  co_await engine::WaitForSeconds(1);
  while (!canProcessIAP) co_await engine::NextFrame();
  for (size_t i = 0; i < iapPacks.size(); ++i) {
    const std::string& transaction = transactions_[i];
    if (PurchaseController::IsGranted(transaction)) continue;
    bool granted = true;
    if (std::optional<PackContents> kept = PurchaseController::KeptGrant(transaction)) {
      // GrantPack does not record the purchase, so this branch does it; the catalogue branch
      // records inside GrantFromCatalogue.
      PurchaseController::RecordPurchase(iapPacks[i]);
      GrantRow row = GrantRow::Bare();
      row.save = false;
      GrantPack(row, *kept);
    } else {
      granted = ProcessPurchase(iapPacks[i]);
    }
    // A failed catalogue grant stays unmarked, so its transaction is not closed.
    if (granted) PurchaseController::MarkGranted(transaction);
  }
  if (DataController* hub = DataController::Instance()) hub->SaveData(true);
  else engine::Log::Error("IAPSilentProcesser: no data hub to save the granted purchases");
  engine::Object::Destroy(gameObject());
}
