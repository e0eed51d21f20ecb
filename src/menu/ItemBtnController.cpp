#include "menu/ItemBtnController.h"

#include "menu/CallRecord.h"

TV_REGISTER_BEHAVIOUR(ItemBtnController);

void ItemBtnController::OnSelectLevelChange() { callrecord::Note("ItemBtnController.OnSelectLevelChange"); }
