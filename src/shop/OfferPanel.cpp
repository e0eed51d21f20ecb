#include "shop/OfferPanel.h"

#include <numeric>

#include "shop/OfferCountdown.h"
#include "shop/PurchaseController.h"

TV_REGISTER_BEHAVIOUR(OfferPanel);

PackContents OfferPanel::Contents() const {
  return PackContents{rubyAmount, 0, unlimitedEnergyTime, itemIds, itemAmounts, false, packId};
}

void OfferPanel::OnClickPurchase() {
  PurchaseController::Buy(this, packId, Contents(), [this] { OnClickBuy(); });
}

void OfferPanel::Grant(std::optional<float> dailyTotal, engine::Object* target) {
  GrantRow row;
  row.gemsFrom = transform()->WorldPosition();
  row.energyEffect = true;
  row.earnRuby = rubyAmount > 0;
  row.dailyTotal = dailyTotal;
  GrantPack(row, Contents());
  if (itemIds.empty() || !target) return;
  const int count = std::accumulate(itemAmounts.begin(), itemAmounts.end(), 0);
  offers::FlyProps(itemProp.get(), gameObject()->parent(), transform()->WorldPosition(),
                   {count, 1.5f, 0.5f, 0.5f, 0.06f}, target->transform()->WorldPosition());
}
