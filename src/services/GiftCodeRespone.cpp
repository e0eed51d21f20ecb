/*
 * Builds the gift-code request from the entered code, the "app_id" setting, the device identifier
 * and the shared platform code.
 */
#include "services/GiftCodeRespone.h"

#include "engine/Application.h"
#include "engine/Settings.h"
#include "services/DeviceInfoTracking.h"

GiftCodeChecking::GiftCodeChecking(const std::string& code)
    : appId(engine::Settings::GetString("app_id")),
      deviceId(engine::Application::deviceUniqueIdentifier()),
      os(DeviceInfoTracking::OsCode()),
      code(code) {}
