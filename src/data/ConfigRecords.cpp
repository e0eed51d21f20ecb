/*
 * Answers whether an id is on the tester list, reading the list afresh on each call; the
 * remembered answers only decide whether to log.
 */
#include "data/ConfigRecords.h"

#include <algorithm>

#include "engine/Log.h"

bool DeviceIdData::CheckDeviceId(const std::string& id) const {
  bool listed = false;
  if (!id.empty())
    for (const std::string& entry : deviceId)
      if (entry == id) listed = true;
  auto known = std::find_if(answers_.begin(), answers_.end(), [&](const auto& answer) { return answer.first == id; });
  // Same answer as last time: return without logging.
  if (known != answers_.end() && known->second == listed) return listed;
  if (known == answers_.end()) answers_.emplace_back(id, listed);
  else known->second = listed;
  engine::Log::Info("CheckDeviceId " + id + (listed ? ": on the tester list" : ": not on the tester list"));
  return listed;
}
