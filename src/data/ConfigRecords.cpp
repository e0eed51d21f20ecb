#include "data/ConfigRecords.h"

#include "engine/Log.h"

bool DeviceIdData::CheckDeviceId(const std::string& id) const {
  engine::Log::Info("CheckDeviceId " + id);
  if (id.empty()) return false;
  for (const std::string& entry : deviceId)
    if (entry == id) return true;
  return false;
}
