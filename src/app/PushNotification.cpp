#include "app/PushNotification.h"

TV_REGISTER_BEHAVIOUR(PushNotification);

void PushNotification::SetUpNotification() {
  if (hasInit) return;
  hasInit = true;
}
