// The bodies of the reports the game posts to its own tracking server: the
// device's identity first, then what the report is about. They are written to
// JSON by their declared fields, base fields first, each in declaration order.
#pragma once
#include <functional>
#include <string>

#include "engine/Fields.h"

struct DeviceInfoTracking {
  std::string appId;
  std::string deviceId;
  std::string version;
  std::string os;
  std::string deviceName;
  std::string facebookId = "null";
  std::string firebaseId = "null";
  TV_FIELDS(DeviceInfoTracking, appId, deviceId, version, os, deviceName, facebookId, firebaseId)

  DeviceInfoTracking();

  // The cloud record's client id, set by the cloud save; unset or empty means
  // none, and the body keeps "null". The signed-in user's id comes from the
  // backend's authentication instance.
  static std::function<std::string()> cloudClientId;

  // "1" on Android, "2" anywhere else; the gift-code body shares it.
  static std::string OsCode();

 protected:
  // Testers send only the device's identity, so report bodies ask first.
  static bool IsTester();
  void FillSignedInIds();
};

struct ScreenDataTracking : DeviceInfoTracking {
  std::string screenName;
  std::string iapType;
  TV_FIELDS_BASE(ScreenDataTracking, DeviceInfoTracking, screenName, iapType)

  ScreenDataTracking() = default;
  ScreenDataTracking(const std::string& screenName, const std::string& iapType);
};

struct LevelTracking : DeviceInfoTracking {
  std::string name;
  std::string value;
  std::string iapType;
  TV_FIELDS_BASE(LevelTracking, DeviceInfoTracking, name, value, iapType)

  LevelTracking() = default;
  LevelTracking(const std::string& name, const std::string& value, const std::string& iapType);
};

struct FirstWinTracking : DeviceInfoTracking {
  std::string name;
  std::string value;
  std::string num;
  std::string iapType;
  TV_FIELDS_BASE(FirstWinTracking, DeviceInfoTracking, name, value, num, iapType)

  FirstWinTracking(const std::string& name, const std::string& value, const std::string& num,
                   const std::string& iapType);
};

// The purchase report; purchases are reported for testers too.
struct IapTracking : DeviceInfoTracking {
  std::string name;
  std::string value;
  int num = 0;
  std::string numstr;
  std::string iapType;
  TV_FIELDS_BASE(IapTracking, DeviceInfoTracking, name, value, num, numstr, iapType)

  IapTracking(const std::string& name, const std::string& value, int num, const std::string& numstr,
              const std::string& iapType);
};
