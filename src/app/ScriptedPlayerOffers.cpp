// The scripted player and the offers: it closes the starter pack, a timed
// pack or the flash sale without buying, and plays on.
#include "app/ScriptedPlayerRules.h"
#include "shop/FlashSaleController.h"
#include "shop/PacksLogicController.h"
#include "shop/StarterPackController.h"

namespace autoplay {

namespace {

const char* CloseOf(const UIView* panel) {
  if (dynamic_cast<const StarterPackPanelController*>(panel)) return "StarterPackPanelController.OnHide";
  if (dynamic_cast<const PackPanelController*>(panel)) return "PackPanelController.OnHide";
  if (dynamic_cast<const FlashSalePanelController*>(panel)) return "FlashSalePanelController.OnHide";
  return nullptr;
}

template <class Panel>
const char* OpenOne() {
  for (Panel* panel : InPlayOfType<Panel>())
    if (!panel->isClosing()) return CloseOf(panel);
  return nullptr;
}

}  // namespace

const char* OfferCloseOf(const UIView* top) {
  if (top) return CloseOf(top);
  if (const char* method = OpenOne<StarterPackPanelController>()) return method;
  if (const char* method = OpenOne<PackPanelController>()) return method;
  return OpenOne<FlashSalePanelController>();
}

}  // namespace autoplay
