// A panel that sells one pack of fixed contents (a timed pack, a flash sale):
// its buy button asks the store for the product, and when the purchase
// completes the panel grants the contents, flies one prop per item unit to
// an icon and closes.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "shop/PackGrant.h"
#include "ui/UIView.h"

class OfferPanel : public UIView {
 public:
  std::string packId;
  int rubyAmount = 0;
  int unlimitedEnergyTime = 0;  // minutes
  std::vector<int> itemIds;
  std::vector<int> itemAmounts;
  engine::Ref<engine::Object> itemProp;
  TV_BEHAVIOUR(OfferPanel, UIView, packId, rubyAmount, unlimitedEnergyTime, itemIds, itemAmounts, itemProp)

  // The buy button: asks the store for the product.
  void OnClickPurchase();
  // The purchase of the panel's product has completed.
  virtual void OnClickBuy() {}

 protected:
  // What the pack gives; the product's own preference marks it bought.
  PackContents Contents() const;
  // The grant with the gem fly-in from the panel, the energy effect and the
  // earn-ruby event (when it gives rubies), `dailyTotal` added to the day's
  // purchases; then the props to `target`, when there are items and a target.
  void Grant(std::optional<float> dailyTotal, engine::Object* target);
};
