/*
 * Runs the shop's rows: boosters paid in rubies, and products bought through the store. A store
 * row passes its contents and a callback to PurchaseController::Buy; once the purchase completes,
 * the callback grants through GrantPack and then adds the row's own effects or report. The booster
 * row needs no store and changes and saves the record itself. Flying icons call MarkArrival on
 * landing, and the row's Update turns that into a short pulse through PulseIcons.
 */
#include "shop/ShopRows.h"

#include <cmath>

#include "data/DataController.h"
#include "app/DatabaseController.h"
#include "data/LevelDataController.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "services/APIController.h"
#include "shop/PurchaseController.h"
#include "shop/ShopController.h"
#include "ui/ItemMessagePanel.h"

TV_REGISTER_BEHAVIOUR(ShopPropFlight);
TV_REGISTER_BEHAVIOUR(ShopRowBase);
TV_REGISTER_BEHAVIOUR(ShopItemBtnController);
TV_REGISTER_BEHAVIOUR(ShopPackController);
TV_REGISTER_BEHAVIOUR(ShopRubyBtnController);
TV_REGISTER_BEHAVIOUR(BuyRubyBtnController);
TV_REGISTER_BEHAVIOUR(ShopRemoveAds);
TV_REGISTER_BEHAVIOUR(NoAdsPanelController);
TV_REGISTER_METHOD(ShopItemBtnController, OnClickBuy);
TV_REGISTER_METHOD(ShopItemBtnController, OnClickInfo);
TV_REGISTER_METHOD(ShopPackController, OnClickPurchase);
TV_REGISTER_METHOD(ShopRubyBtnController, OnClickPurchase);
TV_REGISTER_METHOD(ShopRubyBtnController, OnClickShowMore);
TV_REGISTER_METHOD(BuyRubyBtnController, OnClickPurchase);
TV_REGISTER_METHOD(ShopRemoveAds, OnClickPurchase);
TV_REGISTER_METHOD(ShopRemoveAds, RestoreNonConsumed);

namespace {
// Boosters given per buy, paid or free, and also the number of icons that fly.
constexpr int kFreeClaimAmount = 3;

engine::Vec3 WorldPos(const engine::Object* o) { return o->transform()->WorldPosition(); }

void SetInteractable(engine::Object* o, bool on) {
  if (o)
    if (auto* button = o->GetComponent<engine::Button>()) button->interactable = on;
}

// Goes two levels up from the icon where possible, else one; null when the icon has no parent.
engine::Object* PropParent(engine::Object* icon) {
  engine::Object* p = icon->parent();
  return p && p->parent() ? p->parent() : p;
}
}  // namespace

void ShopRowBase::MarkArrival() {
  // Each arrival restarts the pulse, so icons landing close together keep it going.
  timeStamp = engine::Time::time();
  pulsing_ = true;
}

void ShopRowBase::PulseIcons(std::initializer_list<engine::Object*> icons) {
  if (!pulsing_) return;
  const double d = engine::Time::time() - timeStamp;
  const bool settled = d >= 0.1;
  const float s =
      settled ? 1.0f : 1.25f - 0.25f * std::min(1.0f, 3.34f * static_cast<float>(std::sqrt(std::max(0.0, d))));
  for (engine::Object* icon : icons)
    if (icon) icon->transform()->scale = {s, s, 1};
  // Cleared only after the scale of 1 has been written, so no icon stays enlarged.
  if (settled) pulsing_ = false;
}

void ShopPropFlight::Update() {
  if (arrived_) return;
  engine::Transform* xf = transform();
  const engine::Vec3 p = xf->WorldPosition();
  // Each axis is compared separately and depth is ignored. The test comes before the move, so an
  // icon placed on the target at t = 1 arrives on the following frame.
  if (std::abs(p.x - target.x) <= arrivalRadius && std::abs(p.y - target.y) <= arrivalRadius) {
    // Set first, so that onArrive runs once although the object lives a little longer.
    arrived_ = true;
    if (onArrive) onArrive();
    engine::Ref<engine::Object> self(gameObject());
    engine::Tween::DelayedCall(
        this, 0.05f,
        [self] {
          if (self) engine::Object::Destroy(self.get());
        },
        true);
    return;
  }
  const float u = 1 - t;
  // A quadratic Bezier curve: at t = 0.5 it is a quarter start, half control and a quarter target.
  engine::Vec3 at = start * (u * u) + control * (2 * u * t) + target * (t * t);
  at.z = 0;
  xf->SetWorldPosition(at);
  // Past the end the curve leaves the icon: a long frame stops on it instead.
  t = std::min(1.0f, t + engine::Time::deltaTime() * rate);
}

// Sends `count` copies of `prop` from around the row to the icon. Both axes are scattered by a
// random offset between `from` and `to`; without a depth the copies keep the row's own. `rate` is
// curve progress per second, so 2 takes about half a second. A missing prop or icon means no
// flight.
void ShopRowBase::FlyProps(engine::Object* prop, engine::Object* icon, int count, float from, float to,
                           std::optional<float> depth, float radius, float rate) {
  if (!prop || !icon) return;
  engine::Ref<ShopRowBase> self(this);
  // Read once at launch: the copies do not follow an icon that moves later.
  const engine::Vec3 target = WorldPos(icon);
  for (int i = 0; i < count; ++i) {
    engine::Vec3 at = WorldPos(gameObject());
    at.x += engine::Random::Range(from, to);
    at.y += engine::Random::Range(from, to);
    if (depth) at.z = *depth;
    engine::Object* copy = engine::Object::Instantiate(prop, PropParent(icon), at);
    copy->SetActive(true);
    auto* flight = copy->AddComponent<ShopPropFlight>();
    flight->start = at;
    flight->target = {target.x, target.y, 0};
    // Bends the path to the left. From (0, 300) to (600, 900) the control point has x between 100
    // and 300 and y = 400.
    flight->control = {(at.x + target.x) / 2 + engine::Random::Range(-200.0f, 0.0f), (at.y + target.y) / 3, 0};
    flight->arrivalRadius = radius;
    flight->rate = rate;
    flight->onArrive = [self] {
      // The row may be destroyed while its copies are in the air, hence the checked reference.
      if (self) self->MarkArrival();
    };
  }
}

void ShopRowBase::ReportPurchase(int rubyAmount, bool isInGame, bool isMiniShop) const {
  // isMiniShop counts only inside a level; at home the value is the full shop's either way.
  const std::string value = !isInGame ? "shop_full_inhome" : isMiniShop ? "shop_mini_ingame" : "shop_full_ingame";
  if (isInGame) engine::Log::Info(value);
  APIController* api = APIController::Instance();
  DataController* hub = DataController::Instance();
  if (!api || !hub) return;
  api->SetProperty("inapp_type", value);
  // RecordPurchase set idIAP before the grant callback ran, so this names the product just bought.
  api->LogEventShopBuySuccess(value, hub->idIAP);
  api->LogEventEarnRuby(rubyAmount, "buy_IAP");
}

// ---- booster row ----

bool ShopItemBtnController::FreeClaimOpen() const {
  const DataController* hub = DataController::Instance();
  return canClaimFree && hub && !hub->HasClaimFree(itemId);
}

void ShopItemBtnController::ShowCount() {
  if (const DataController* hub = DataController::Instance())
    if (itemCount) itemCount->text = std::to_string(hub->GetItemQuantity(itemId));
}

void ShopItemBtnController::ShowPrice() {
  if (const DataController* hub = DataController::Instance())
    if (costText) costText->text = std::to_string(hub->GetItemCost(itemId));
  if (rubyIcon) rubyIcon->SetActive(true);
}

// Rebuilds the row each time it is enabled: count, lock state, then either the price or the free
// offer. A locked row stops after its icon and button, leaving the price label as it was.
void ShopItemBtnController::OnEnable() {
  DataController* hub = DataController::Instance();
  if (!hub) return;
  ShowCount();
  auto* image = itemIcon ? itemIcon->GetComponent<engine::Image>() : nullptr;
  const bool unlocked = hub->IsItemUnlocked(itemId);
  SetInteractable(buyBtn.get(), unlocked);
  // Sprite 0 is the locked look and 1 the unlocked one; a list too short for the one needed leaves
  // the image unchanged.
  if (image && itemSprites.size() > (unlocked ? 1u : 0u)) image->sprite = itemSprites[unlocked ? 1 : 0];
  if (!unlocked) return;
  if (!FreeClaimOpen()) {
    ShowPrice();
    return;
  }
  if (costText) costText->text = "Free";
  if (rubyIcon) rubyIcon->SetActive(false);
  const ItemData* item = hub->GetItemDataById(itemId);
  const LevelDataController* levels = LevelDataController::Instance();
  if (!item || !levels || !levels->currentLevel || !freeItemTutorialPanel) return;
  const std::array<int, 2> unlock = item->GetUnlockCondition();
  // The tutorial appears only while the current level is the very one that unlocks this booster.
  if (levels->currentLevel->chapter != unlock[0] || levels->currentLevel->id != unlock[1]) return;
  if (itemId == 130000 || itemId == 120000)
    if (engine::Object* list = gameObject()->parent())
      if (auto* rect = list->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 110});
  engine::Ref<ShopItemBtnController> self(this);
  freeItemTutorialPanel->Spawn(itemId, engine::Object::FindByPath("CanvasOverlay"), [self] {
    // The free claim is still open at this point, so this click normally costs nothing.
    if (self) self->OnClickBuy();
  });
}

void ShopItemBtnController::Update() { PulseIcons({itemIcon.get()}); }

// An unlocked booster shows its tooltip; a locked one shows the message on how to unlock it.
void ShopItemBtnController::OnClickInfo() {
  DataController* hub = DataController::Instance();
  if (!hub) return;
  if (hub->IsItemUnlocked(itemId)) {
    if (tooltip) tooltip->OnClickNormalTip();
  } else if (auto* message = engine::Object::FindObjectOfType<ItemMessagePanel>(true)) {
    message->Show(hub->GetItemUnlockMessage(itemId));
  }
}

void ShopItemBtnController::OnClickBuy() {
  DataController* hub = DataController::Instance();
  if (isOnclicked || !isActiveAndEnabled() || !hub) return;
  // Held until the end of this call, so a buy triggered from inside it returns at once.
  isOnclicked = true;
  // Decided before ClaimFree below, since FreeClaimOpen depends on whether the claim was used.
  const int price = FreeClaimOpen() ? 0 : hub->GetItemCost(itemId);
  if (price < 0) {
    engine::Log::Error("Shop: booster " + std::to_string(itemId) + " has no price; not sold");
  } else if (hub->Ruby() < price) {
    // Short of rubies: the shop this row stands in turns to its ruby tab.
    if (ShopPanel* shop = ShopPanel::Containing(gameObject())) shop->OnClickRubyPanel();
  } else {
    hub->SetRuby(hub->Ruby() - price);
    if (price == 0) hub->ClaimFree(itemId);
    hub->AddItem(itemId, kFreeClaimAmount);
    // Rubies, claim and boosters are all changed before this one save, so it covers the payment
    // and the goods together.
    hub->SaveData(true);
    FlyBoosters();
    // Replaces the "Free" label once the claim is used.
    ShowPrice();
    if (APIController* api = APIController::Instance()) api->LogEventSpentRuby(price, "buy_item");
  }
  isOnclicked = false;
}

// Each icon bursts outwards for 0.75 s and then flies to the booster's icon. The record already
// holds the new boosters; the count label catches up when an icon lands.
void ShopItemBtnController::FlyBoosters() {
  if (!itemProp || !itemIcon) return;
  engine::Ref<ShopItemBtnController> self(this);
  engine::Vec3 from = WorldPos(gameObject());
  from.z -= 0.1f;
  for (int i = 0; i < kFreeClaimAmount; ++i) {
    engine::Object* prop = engine::Object::Instantiate(itemProp.get(), PropParent(itemIcon.get()), from);
    prop->SetActive(true);
    const engine::Vec3 burst =
        from + engine::Vec3{engine::Random::Range(-100.5f, 100.5f), engine::Random::Range(-100.5f, 100.5f), 0};
    engine::Ref<engine::Object> propRef(prop);
    // Staggers the landings: the second legs take 0.25, 0.31 and 0.37 s.
    const float fly = 0.25f + 0.06f * static_cast<float>(i);
    engine::Tween::Move(prop, burst, 0.75f).SetEase(engine::Ease::OutQuint).OnComplete([self, propRef, fly] {
      if (!self || !propRef || !self->itemIcon) return;
      // The icon's position is read when the second leg starts, so movement during the burst is
      // taken into account.
      engine::Tween::Move(propRef.get(), WorldPos(self->itemIcon.get()), fly)
          .SetEase(engine::Ease::InQuad)
          .OnComplete([self, propRef] {
            // The prop is destroyed before the row is checked, so it goes even when the row is
            // gone.
            if (propRef) engine::Object::Destroy(propRef.get());
            if (!self) return;
            self->ShowCount();
            self->MarkArrival();
          });
    });
  }
}

// ---- pack row ----

void ShopPackController::Update() { PulseIcons({rubyIcon.get(), itemIcon.get()}); }

// Pairs ids with counts and drops pairs without a positive count. Counts of 2, 0 and 1 keep the
// first and third ids; ids past the end of the counts are left out.
PackContents ShopPackController::Contents() const {
  PackContents contents;
  contents.rubyAmount = rubyAmount;
  contents.unlimitedEnergyTime = limitedEnergy;
  for (size_t k = 0; k < itemIds.size() && k < itemCounts.size(); ++k)
    if (itemCounts[k] > 0) {
      contents.itemIds.push_back(itemIds[k]);
      contents.itemAmounts.push_back(itemCounts[k]);
    }
  return contents;
}

void ShopPackController::OnClickPurchase() {
  // The bare `this` in the callback relies on passing the row as owner: the callback runs only
  // while that owner exists.
  PurchaseController::Buy(this, productId, Contents(), [this] { OnClickBuy(); });
}

void ShopPackController::OnClickBuy() {
  GrantRow row;
  row.energyEffect = rubyIcon || itemIcon;
  // The row leaves earnRuby off because ReportPurchase below sends that event; switching it on
  // would report the rubies twice.
  GrantPack(row, Contents());
  if (rubyAmount > 0) FlyProps(rubyPropTemplate.get(), rubyIcon.get(), 5, -200, 0, -1.0f, 17, 2);
  FlyProps(itemPropTemplate.get(), itemIcon.get(), 10, -200, 0, -1.0f, 17, 2);
  ReportPurchase(rubyAmount, isInGame, isMiniShop);
}

// ---- ruby row ----

void ShopRubyBtnController::Update() { PulseIcons({rubyIcon.get()}); }

void ShopRubyBtnController::OnClickPurchase() {
  PackContents contents;
  contents.rubyAmount = rubyAmount;
  contents.unlimitedEnergyTime = limitedEnergy;
  // The contents kept here match those OnClickBuyRuby builds, so a purchase finishing after the
  // row has gone gives the same amounts.
  PurchaseController::Buy(this, productId, contents, [this] { OnClickBuyRuby(); });
}

void ShopRubyBtnController::OnClickBuyRuby() {
  GrantRow row;
  row.energyEffect = static_cast<bool>(rubyIcon);
  PackContents contents;
  contents.rubyAmount = rubyAmount;
  contents.unlimitedEnergyTime = limitedEnergy;
  GrantPack(row, contents);
  // No depth is passed, so the icons keep the row's own; at rate 1.2 the curve takes about 0.83 s.
  FlyProps(rubyPropTemplate.get(), rubyIcon.get(), 5, -5, 0, std::nullopt, 10, 1.2f);
  ReportPurchase(rubyAmount, isInGame, isMiniShop);
}

void ShopRubyBtnController::OnClickShowMore() {
  if (ShopPanel* shop = ShopPanel::Containing(gameObject())) shop->OnShowMore();
}

// ---- a popup's ruby button ----

void BuyRubyBtnController::OnClickPurchase() {
  PackContents contents;
  contents.rubyAmount = rubyAmount;
  PurchaseController::Buy(this, productId, contents, [this] { OnClick(); });
}

void BuyRubyBtnController::OnClick() {
  PackContents contents;
  contents.rubyAmount = rubyAmount;
  GrantPack(GrantRow{}, contents);
  ReportPurchase(rubyAmount, isInGame, isMiniShop);
  // The popup goes last, after the grant and the report have read this row's fields.
  if (rootPanel) engine::Object::Destroy(rootPanel.get());
}

// ---- remove-ads row ----

void ShopRemoveAds::Start() {
  const DataController* hub = DataController::Instance();
  // Without a data hub the row stays visible.
  if (hub && hub->RemoveAds()) gameObject()->SetActive(false);
}

void ShopRemoveAds::OnClickPurchase() {
  PackContents contents;
  // No bought mark is set: the record's remove-ads flag is what Start checks to hide the row.
  contents.removeAds = true;
  PurchaseController::Buy(this, productId, contents, [this] { OnBtnBuyClick(); });
}

void ShopRemoveAds::OnBtnBuyClick() {
  if (DatabaseController* database = DatabaseController::Instance()) database->SpawnRemoveAdsSuccessOverlay();
  // The flag is saved with a cloud post at once: a purchase is never left to a later save.
  PackContents contents;
  contents.removeAds = true;
  // The default row saves at the end of the grant, so no separate save is needed here.
  GrantPack(GrantRow{}, contents);
}
