// The offers over the code-built main menu: the shipped starter pack, sale
// button and flash sale with their panels, the shipped catalogue, a scripted
// store answered every frame and the purchase path. The wall clock starts on
// a multiple of 64 s, where a float stamp is exact.
#pragma once
#include <string>
#include <vector>

#include "menu/MenuFixture.h"
#include "engine/Engine.h"
#include "platform/Store.h"
#include "shop/FlashSaleController.h"
#include "shop/PacksLogicController.h"
#include "shop/PurchaseController.h"
#include "shop/StarterPackController.h"

namespace offerstest {

using engine::Prefs;

inline std::string kProduct() { return "com.quil.game.voza.derodir.tolvenari."; }

constexpr float kL80 = 259200, kL90 = 172800, kLA = 86400, kLW = 345600;

inline std::vector<std::string> OfferTemplates() {
  std::vector<std::string> names = {"StarterPack", "StarterPackPanel80", "StarterPackPanel90",
                                    "AppreciationPackPanel", "SaleButton", "FlashSale"};
  for (int n = 1; n <= 12; ++n) names.push_back("FlashSalePanel" + std::to_string(n));
  for (int slot = 1; slot <= 8; ++slot)
    for (const char* stage : {"", "Sale1", "Sale2"}) names.push_back("TimedPack" + std::to_string(slot) + stage);
  return names;
}

class OffersTest : public menutest::MenuTest {
 public:
  OffersTest() {
    for (const std::string& name : OfferTemplates())  // the timed packs' too
      world.WriteAsset("Templates/" + name, menutest::Shipped("Templates/" + name));
    world.WriteAsset("iap_packs", menutest::Shipped("iap_packs"));
    world.WriteAsset("player_classify_data", menutest::Shipped("player_classify_data"));
    hub().LoadLocalData();
    platform::Services::SetStore(store);
    engine::Engine::AddPreUpdateHook(platform::Services::Update);
    engine::Object::Create("Purchases")->AddComponent<PurchaseController>();
    OnWholeStamp();
  }

  // The clock moves on to the next multiple of 64 s of the game's stamps.
  void OnWholeStamp() {
    const double now = DataController::NowStamp();
    const double whole = std::ceil(now / 64) * 64 + 64;
    world.h().clock().Advance(whole - now);
  }
  double Now() const { return DataController::NowStamp(); }

  // The menu with the offers as the scene holds them, created this frame.
  void OpenWithOffers() {
    Open();
    engine::Object* canvas = menu->cameraCanvas.get();
    sale = engine::Object::Instantiate(engine::Templates::Get("SaleButton"), canvas)
               ->GetComponent<PacksLogicController>();
    sale->cameraCanvas = canvas;
    sale->shopBtn = engine::Object::Create("ShopButton", canvas);
    menu->shopIcon = sale->shopBtn;
  }

  // The menu and its canvas go; the next frame has none.
  void CloseMenu() {
    engine::Object::Destroy(menu->cameraCanvas.get());
    engine::Object::Destroy(menu->gameObject());
    world.h().Step();
  }

  bool Shown(const std::string& path) const {
    engine::Object* o = engine::Object::FindByPath(path);
    return o && o->activeInHierarchy();
  }
  std::string TextOf(const std::string& path) const {
    engine::Object* o = engine::Object::FindByPath(path);
    auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<none>";
  }
  bool Tap(const std::string& path) {
    const bool tapped = engine::testing::TapObject(path);
    EXPECT_TRUE(tapped) << path;
    return tapped;
  }
  template <class T>
  int Count() const {
    return static_cast<int>(engine::Object::FindObjectsOfType<T>().size());
  }
  // The names of the analytics events, in order, with their first parameter.
  std::vector<std::string> EventNames() const {
    std::vector<std::string> out;
    for (const auto& e : analytics->events())
      out.push_back(e.name + (e.params.empty() ? "" : ":" + e.params.front().name));
    return out;
  }

  std::shared_ptr<platform::ScriptedStore> store = std::make_shared<platform::ScriptedStore>();
  PacksLogicController* sale = nullptr;
};

}  // namespace offerstest
