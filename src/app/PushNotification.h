// The game's local reminders: three daily ones and three a few days ahead,
// each at a fixed local hour. An event of its own (starter pack ending,
// energy full, ice-cream truck ready) within half an hour of a reminder takes
// that reminder's place. Scheduled once per run, everything earlier cancelled
// first.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"

enum class PushNotificationType {
  None = 0,
  package = 1,
  Energ = 2,
  IceCream = 3,
  DailyMorning = 4,
  DailyNight = 5,
  DailyLogin = 6,
  Next12hour = 7,
  Next24Hour = 8,
  Next72hour = 9,
  Next48hour = 10,
};

enum class LocalNotificationType { None = 0, Simple = 1, Normal = 2, Custom = 3 };

const char* ToString(PushNotificationType type);

class PushNotification : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(PushNotification, engine::Behaviour)

  std::vector<PushNotificationType> pushNotificationTypes;
  int countID = 0;
  bool hasInit = false;

  // Listens for the data hub's DataEvents::NotificationsDue.
  void Awake() override;
  // Schedules the run's notifications; later calls in the same run do nothing.
  void SetUpNotification();
  void SetUpAndroidNotification();
  void SetPush(PushNotificationType pDefault, int hour1, int hour2, int pushHour);
  bool AddPush(double time);
  void GetTitleAndDescreptionSimple(long long secondPush, int id, LocalNotificationType localNotificationType,
                                    PushNotificationType pushNotificationType);
  void SetPushNotification(double dateTime, int CountID, LocalNotificationType localNotificationType,
                           PushNotificationType type);

 private:
  void Take(PushNotificationType type);
};
