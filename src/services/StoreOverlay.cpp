/*
 * Polls the store for a product that awaits an answer and names it in an overlay made on first
 * need and reused afterwards. Buy and Cancel hand true or false to the store's Confirm and do not
 * hide anything themselves: the overlay follows confirming() in Update.
 */
#include "services/StoreOverlay.h"

#include <optional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "platform/Services.h"
#include "platform/Store.h"

TV_REGISTER_BEHAVIOUR(StoreOverlay);

namespace {
// A template without the named object, or without a Button on it, is accepted; that click is then
// not bound.
void Bind(engine::Object* overlay, const char* name, StoreOverlay* owner, void (*click)()) {
  if (engine::Object* o = overlay->Find(name))
    if (auto* button = o->GetComponent<engine::Button>()) button->onClick.AddListener(owner, [click] { click(); });
}
}  // namespace

void StoreOverlay::Update() {
  const std::optional<std::string> product = platform::Services::Store().confirming();
  if (product && !overlay_ && overlayTemplate) {
    overlay_ = engine::Object::Instantiate(overlayTemplate.get(), gameObject());
    Bind(overlay_.get(), "BuyButton", this, &OnClickBuy);
    Bind(overlay_.get(), "CancelButton", this, &OnClickCancel);
  }
  if (!overlay_) return;
  overlay_->SetActive(product.has_value());
  if (!product) return;
  if (engine::Object* o = overlay_->Find("Product"))
    if (auto* text = o->GetComponent<engine::Text>()) text->text = *product;
}

// Null also when the overlay itself is on but a parent of it is switched off.
engine::Object* StoreOverlay::CancelButton() const {
  if (!overlay_ || !overlay_->activeInHierarchy()) return nullptr;
  return overlay_->Find("CancelButton");
}

void StoreOverlay::OnClickBuy() { platform::Services::Store().Confirm(true); }
void StoreOverlay::OnClickCancel() { platform::Services::Store().Confirm(false); }
