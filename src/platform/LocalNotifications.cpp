/*
 * Keeps the scheduled notifications in memory and mirrors them to a file: each change updates the
 * list first and then rewrites the whole file from it, so the file holds the present schedule and
 * not a log of calls.
 */
#include "platform/LocalNotifications.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/PlatformLog.h"

namespace platform {

void RecordingNotifications::CancelAll() {
  scheduled_.clear();
  ++cancels_;
  Write();
}

void RecordingNotifications::Send(const LocalNotification& notification) {
  scheduled_.push_back(notification);
  Write();
}

void RecordingNotifications::Write() const {
  if (file_.empty()) return;
  nlohmann::json list = nlohmann::json::array();
  for (const LocalNotification& n : scheduled_) {
    list.push_back({{"id", n.id},
                    {"style", n.style},
                    {"kind", n.kind},
                    {"title", n.title},
                    {"text", n.text},
                    {"delaySeconds", n.delaySeconds},
                    {"color", {n.color[0], n.color[1], n.color[2]}},
                    {"smallIcon", n.smallIcon},
                    {"largeIcon", n.largeIcon}});
  }
  std::ofstream out(file_, std::ios::trunc);
  out << list.dump(2) << "\n";
  // A failed open also sets the stream's fail state, so this one test covers it; the list in
  // memory stays as it is.
  if (!out) detail::LogLine(detail::LogLevel::Warning, "Notifications: cannot write " + file_.string());
}

}  // namespace platform
