#include "shop/ShopController.h"

#include "menu/CallRecord.h"

TV_REGISTER_BEHAVIOUR(ShopController);

void ShopController::OpenShopPanel(int /*tab*/) { callrecord::Note("ShopController.OpenShopPanel"); }
