// The rows of the shop's tabs. A booster row spends rubies; the others sell a
// store product: their buy button asks the store (OnClickPurchase) and their
// grant operation runs when the purchase completes. Flown props show what
// arrived and make the target icon pulse.
#pragma once
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "menu/TooltipController.h"
#include "shop/PackGrant.h"
#include "tutorials/UpgradePointers.h"

// One gem or booster prop on its quadratic curve to the icon; the row's
// timeStamp is set when it arrives.
class ShopPropFlight : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(ShopPropFlight, engine::Behaviour)

  engine::Vec3 start{};
  engine::Vec3 control{};
  engine::Vec3 target{};
  float arrivalRadius = 10;
  float rate = 1;
  float t = 0;
  std::function<void()> onArrive;

  void Update() override;

 private:
  bool arrived_ = false;
};

// Stores the rows' timeStamp, flies their props and pulses their icons.
class ShopRowBase : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(ShopRowBase, engine::Behaviour)

  double timeStamp = -1;  // engine time of the last prop arrival

 protected:
  // A prop has arrived: the icons pulse from now.
  void MarkArrival();
  // The icons' pulse, every frame: larger for 0.1 s after an arrival, then
  // back to their size. The first frame past 0.1 s sets the size back, also
  // after a long frame, so that no icon stays enlarged.
  void PulseIcons(std::initializer_list<engine::Object*> icons);

  // `count` props of `prop` from this row (offsets from..to on x and y, depth
  // `depth`, or the row's own depth when none) to `icon`.
  void FlyProps(engine::Object* prop, engine::Object* icon, int count, float from, float to, std::optional<float> depth,
                float radius, float rate);
  // The analytics of a bought row, by the shop it stands in.
  void ReportPurchase(int rubyAmount, bool isInGame, bool isMiniShop) const;
  // Asks the store for the row's product; the grant is `grant` on this row.
  void Purchase(const std::string& productId, const PackContents& contents, void (ShopRowBase::*grant)());

 private:
  bool pulsing_ = false;
};

class ShopItemBtnController : public ShopRowBase {
 public:
  int itemId = 0;
  engine::Ref<engine::Object> itemIcon;
  engine::Ref<engine::Text> itemCount;
  engine::Ref<engine::Text> costText;
  engine::Ref<engine::Object> itemProp;
  engine::Ref<engine::Object> rubyIcon;
  engine::Ref<TooltipController> tooltip;
  engine::Ref<engine::Object> buyBtn;
  std::vector<std::string> itemSprites;  // 0: locked, 1: unlocked
  bool canClaimFree = false;
  engine::Ref<FreeItemTutorialPanel> freeItemTutorialPanel;  // template
  TV_BEHAVIOUR(ShopItemBtnController, ShopRowBase, itemId, itemIcon, itemCount, costText, itemProp, rubyIcon, tooltip,
               buyBtn, itemSprites, canClaimFree, freeItemTutorialPanel)

  bool isOnclicked = false;

  void OnEnable() override;
  void Update() override;
  void OnClickBuy();
  void OnClickInfo();

 private:
  bool FreeClaimOpen() const;
  void ShowCount();
  void ShowPrice();
  void FlyBoosters();
};

class ShopPackController : public ShopRowBase {
 public:
  std::string productId;
  engine::Ref<engine::Object> rubyPropTemplate;
  engine::Ref<engine::Object> itemPropTemplate;
  engine::Ref<engine::Object> rubyIcon;
  engine::Ref<engine::Object> itemIcon;
  int rubyAmount = 0;
  int limitedEnergy = 0;  // minutes
  std::vector<int> itemIds;
  std::vector<int> itemCounts;
  bool isInGame = false;
  bool isMiniShop = false;
  TV_BEHAVIOUR(ShopPackController, ShopRowBase, productId, rubyPropTemplate, itemPropTemplate, rubyIcon, itemIcon,
               rubyAmount, limitedEnergy, itemIds, itemCounts, isInGame, isMiniShop)

  void Update() override;
  void OnClickPurchase();
  void OnClickBuy();  // the grant

 private:
  // What the row grants: counts of 0 give nothing.
  PackContents Contents() const;
};

class ShopRubyBtnController : public ShopRowBase {
 public:
  std::string productId;
  engine::Ref<engine::Object> rubyPropTemplate;
  engine::Ref<engine::Object> rubyIcon;
  int rubyAmount = 0;
  int limitedEnergy = 0;
  bool isInGame = false;
  bool isMiniShop = false;
  TV_BEHAVIOUR(ShopRubyBtnController, ShopRowBase, productId, rubyPropTemplate, rubyIcon, rubyAmount, limitedEnergy,
               isInGame, isMiniShop)

  void Update() override;
  void OnClickPurchase();
  void OnClickBuyRuby();  // the grant
  void OnClickShowMore();
};

class BuyRubyBtnController : public ShopRowBase {
 public:
  std::string productId;
  int rubyAmount = 0;
  engine::Ref<engine::Object> rootPanel;
  bool isInGame = false;
  bool isMiniShop = false;
  TV_BEHAVIOUR(BuyRubyBtnController, ShopRowBase, productId, rubyAmount, rootPanel, isInGame, isMiniShop)

  void OnClickPurchase();
  void OnClick();  // the grant
};

class ShopRemoveAds : public ShopRowBase {
 public:
  std::string productId;
  TV_BEHAVIOUR(ShopRemoveAds, ShopRowBase, productId)

  void Start() override;
  void OnClickPurchase();
  void OnBtnBuyClick();  // the grant
  // The store's restore hook; a restored purchase grants nothing.
  void RestoreNonConsumed() {}
};

class NoAdsPanelController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(NoAdsPanelController, engine::Behaviour)
};

// The shop's remote A/B settings; nothing reads them.
struct ABTestShop {
  std::string showshop;
  std::string rewardwin;
  TV_FIELDS(ABTestShop, showshop, rewardwin)
};
