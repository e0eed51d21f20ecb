/*
 * Records each of the menu's three calls under its own name through callrecord and changes no
 * other state here.
 */
#include "features/IceCreamController.h"

#include "menu/CallRecord.h"

TV_REGISTER_BEHAVIOUR(IceCreamController);

void IceCreamController::InitIceCreamTruck() { callrecord::Note("IceCreamController.InitIceCreamTruck"); }

void IceCreamController::ActiveIceCream() { callrecord::Note("IceCreamController.ActiveIceCream"); }

void IceCreamController::OnBtnIceCreamCarClick() { callrecord::Note("IceCreamController.OnBtnIceCreamCarClick"); }
