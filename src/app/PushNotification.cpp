/*
 * Plans the player's reminders as local notifications when the NotificationsDue event arrives,
 * after cancelling the earlier ones. Six slots are laid out from the current hour. Each slot first
 * offers its time to the reminders that depend on game state (starter pack, energy, ice cream) and
 * otherwise sends its own default. The slots share one list of types, and a type leaves it once
 * used, so a game-state reminder fills at most one slot.
 */
#include "app/PushNotification.h"

#include <algorithm>
#include <cmath>

#include "data/DataController.h"
#include "data/DataEvents.h"
#include "data/ItemType.h"
#include "engine/Clock.h"
#include "engine/Prefs.h"
#include "platform/LocalNotifications.h"
#include "platform/Services.h"
#include "platform/Localization.h"

TV_REGISTER_BEHAVIOUR(PushNotification);

namespace {
constexpr double kStarterPackSeconds = 259200;  // 72 hours
constexpr double kNearSlotSeconds = 1800;
constexpr double kDaySeconds = 86400;
constexpr int kIceCreamItem = 102000;
}  // namespace

// These names become part of the translation keys and the notification's kind, so changing a
// spelling here also changes the keys that are looked up.
const char* ToString(PushNotificationType type) {
  switch (type) {
    case PushNotificationType::None:
      return "None";
    case PushNotificationType::package:
      return "package";
    case PushNotificationType::Energ:
      return "Energ";
    case PushNotificationType::IceCream:
      return "IceCream";
    case PushNotificationType::DailyMorning:
      return "DailyMorning";
    case PushNotificationType::DailyNight:
      return "DailyNight";
    case PushNotificationType::DailyLogin:
      return "DailyLogin";
    case PushNotificationType::Next12hour:
      return "Next12hour";
    case PushNotificationType::Next24Hour:
      return "Next24Hour";
    case PushNotificationType::Next72hour:
      return "Next72hour";
    case PushNotificationType::Next48hour:
      return "Next48hour";
  }
  return "None";
}

void PushNotification::Awake() {
  DataEvents::NotificationsDue().AddListener(this, [this] { SetUpNotification(); });
}

void PushNotification::SetUpNotification() {
  // While hasInit stays set, a repeated event neither cancels nor sends anything again.
  if (hasInit) return;
  hasInit = true;
  countID = 0;
  platform::Services::Notifications().CancelAll();
  SetUpAndroidNotification();
}

void PushNotification::SetUpAndroidNotification() {
  // AddPush tries the types in this order, so package wins over Energ when both fit a slot. The
  // Daily types never qualify there; they serve only as defaults.
  pushNotificationTypes = {PushNotificationType::package,    PushNotificationType::Energ,
                           PushNotificationType::IceCream,   PushNotificationType::DailyMorning,
                           PushNotificationType::DailyNight, PushNotificationType::DailyLogin};
  SetPush(PushNotificationType::DailyMorning, 32, 8, 8);
  SetPush(PushNotificationType::DailyLogin, 36, 12, 12);
  SetPush(PushNotificationType::DailyNight, 43, 19, 19);
  SetPush(PushNotificationType::Next12hour, 56, 32, 8);
  SetPush(PushNotificationType::Next24Hour, 84, 60, 12);
  SetPush(PushNotificationType::Next48hour, 104, 80, 8);
}

void PushNotification::SetPush(PushNotificationType pDefault, int hour1, int hour2, int pushHour) {
  ++countID;
  const engine::DateTime now = engine::Clock::Get().Now();
  // Hours count from today's midnight and may pass 24. For 32, 8, 8 at 10:00, the hour is past 8,
  // so 32 gives 08:00 tomorrow, 22 hours away; at 06:00 the 8 gives today, 2 hours away.
  const engine::DateTime target = now.Date().AddSeconds(3600.0 * (now.Hour() > pushHour ? hour1 : hour2));
  double t = target.TotalSecondsSince(now);
  // Within the cut-off hour (08:30 for the 08:00 reminder) the target is
  // already behind us; the reminder belongs to that hour tomorrow.
  if (t < 0) t += kDaySeconds;
  if (AddPush(t)) return;
  GetTitleAndDescreptionSimple(static_cast<long long>(t), countID, LocalNotificationType::Normal, pDefault);
  Take(pDefault);
}

bool PushNotification::AddPush(double time) {
  // SetPush has already counted once, so the first slot's id is 2 and the next one's 4.
  ++countID;
  DataController* hub = DataController::Instance();
  if (!hub) return false;
  for (PushNotificationType type : pushNotificationTypes) {
    bool qualifies = false;
    double s = 0;
    if (type == PushNotificationType::package) {
      const double began = engine::Prefs::GetFloat("starter_pack", 0);
      const double since = DataController::NowStamp() - began;
      qualifies = hub->GetLevelState(1, 7) > 0 && since < kStarterPackSeconds &&
                  engine::Prefs::GetInt("has_buy_starter_pack", 0) == 0;
      // What is left of the 72 hours: 200000 seconds after the start, 59200 remain.
      s = std::trunc(kStarterPackSeconds - since);
    } else if (type == PushNotificationType::Energ) {
      qualifies = hub->Energy() <= 2;
      // Each point short of 5 counts 1800 seconds: energy 2 gives 5400, energy 0 gives 9000.
      s = (5 - hub->Energy()) * 1800.0;
    } else if (type == PushNotificationType::IceCream) {
      qualifies = hub->IsItemUnlocked(kIceCreamItem);
      if (qualifies) s = hub->IceCreamDuration();
    }
    // The reminder's own time must lie less than 30 minutes from the slot's. With s at 5400, a
    // slot at 7000 is taken and one at 7200 is not. The notification then goes out at s, not at
    // the slot's time.
    if (!qualifies || std::abs(s - time) >= kNearSlotSeconds) continue;
    GetTitleAndDescreptionSimple(static_cast<long long>(s), countID, LocalNotificationType::Normal, type);
    // Take erases from the list this loop walks, which invalidates its iterators; the return
    // straight after it is what keeps the loop valid.
    Take(type);
    return true;
  }
  return false;
}

void PushNotification::Take(PushNotificationType type) {
  auto it = std::find(pushNotificationTypes.begin(), pushNotificationTypes.end(), type);
  if (it != pushNotificationTypes.end()) pushNotificationTypes.erase(it);
}

void PushNotification::GetTitleAndDescreptionSimple(long long secondPush, int id,
                                                    LocalNotificationType localNotificationType,
                                                    PushNotificationType pushNotificationType) {
  const std::string phrase = std::string("PushNotificationType_") + ToString(pushNotificationType);
  platform::LocalNotification n;
  n.title = Localization::GetTranslation(phrase + "_title");
  n.text = Localization::GetTranslation(phrase + "_des");
  n.delaySeconds = secondPush;
  switch (localNotificationType) {
    case LocalNotificationType::Normal:
      n.style = "Normal";
      n.color[0] = 0, n.color[1] = 0.6f, n.color[2] = 1;
      n.smallIcon = 4;
      n.largeIcon = "app_icon";
      break;
    case LocalNotificationType::Simple:
      n.style = "Simple";
      n.color[0] = 1, n.color[1] = 0.3f, n.color[2] = 0.15f;
      n.smallIcon = 0;
      break;
    case LocalNotificationType::Custom:
      n.style = "Custom";
      // Only this style passes the id on; the other two ignore the parameter.
      n.id = id;
      n.color[0] = 0, n.color[1] = 0.6f, n.color[2] = 0;
      n.smallIcon = 4;
      n.largeIcon = "app_icon";
      break;
    case LocalNotificationType::None:
      // Leaves before Send, so this type schedules nothing.
      return;
  }
  n.kind = ToString(pushNotificationType);
  platform::Services::Notifications().Send(n);
}

// Despite its name, dateTime is a delay in seconds; its fraction is cut off.
void PushNotification::SetPushNotification(double dateTime, int CountID, LocalNotificationType localNotificationType,
                                           PushNotificationType type) {
  GetTitleAndDescreptionSimple(static_cast<long long>(dateTime), CountID, localNotificationType, type);
}
