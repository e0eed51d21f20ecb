/*
 * Fills the report bodies in two steps: the base constructor reads the identity of the app and
 * device, then the derived constructor adds the report's own values and the signed-in ids. The
 * screen, level and first-win bodies stop after the first step for testers, which leaves their own
 * texts empty and both ids at "null".
 */
#include "services/DeviceInfoTracking.h"

#include <algorithm>
#include <cctype>

#include "data/DataController.h"
#include "engine/Application.h"
#include "engine/Settings.h"
#include "services/FirebaseServiceController.h"

std::function<std::string()> DeviceInfoTracking::cloudClientId;

std::string DeviceInfoTracking::OsCode() {
  std::string platform = engine::Application::platform();
  // Lower-cased so that "Android" and "android" both give "1". The unsigned char parameter matters
  // because tolower is undefined for negative char values.
  std::transform(platform.begin(), platform.end(), platform.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return platform == "android" ? "1" : "2";
}

DeviceInfoTracking::DeviceInfoTracking()
    : appId(engine::Settings::GetString("app_id")),
      deviceId(engine::Application::deviceUniqueIdentifier()),
      version(engine::Application::version()),
      os(OsCode()),
      deviceName(engine::Settings::GetString("device_model", "Desktop")) {}

// While there is no DataController instance the player counts as no tester, and reports are filled
// completely.
bool DeviceInfoTracking::IsTester() {
  const DataController* hub = DataController::Instance();
  return hub && hub->isTester;
}

// The two ids are looked up independently, and each field is overwritten only when its source has
// a value, so one can be set while the other stays "null".
void DeviceInfoTracking::FillSignedInIds() {
  if (cloudClientId)
    if (std::string id = cloudClientId(); !id.empty()) facebookId = id;
  if (FirebaseServiceController* backend = FirebaseServiceController::Instance())
    if (const FirebaseAuth* auth = backend->GetFirebaseAuth(); auth && auth->CurrentUser())
      firebaseId = *auth->CurrentUser();
}

ScreenDataTracking::ScreenDataTracking(const std::string& screenName, const std::string& iapType) {
  if (IsTester()) return;
  this->screenName = screenName;
  this->iapType = iapType;
  FillSignedInIds();
}

LevelTracking::LevelTracking(const std::string& name, const std::string& value, const std::string& iapType) {
  if (IsTester()) return;
  this->name = name;
  this->value = value;
  this->iapType = iapType;
  FillSignedInIds();
}

FirstWinTracking::FirstWinTracking(const std::string& name, const std::string& value, const std::string& num,
                                   const std::string& iapType) {
  if (IsTester()) return;
  this->name = name;
  this->value = value;
  this->num = num;
  this->iapType = iapType;
  FillSignedInIds();
}

IapTracking::IapTracking(const std::string& name, const std::string& value, int num, const std::string& numstr,
                         const std::string& iapType)
    : name(name), value(value), num(num), numstr(numstr), iapType(iapType) {
  FillSignedInIds();
}
