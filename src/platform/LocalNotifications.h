// The device's local-notification service. The desktop stand-in records the
// schedule and, when given a file, writes it there as JSON after each change,
// so a run's schedule can be read afterwards.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

struct LocalNotification {
  int id = 0;         // 0: the service picks one
  std::string style;  // "Normal", "Simple" or "Custom"
  std::string kind;   // the game's name for it, for the record
  std::string title;
  std::string text;
  long long delaySeconds = 0;
  float color[3] = {0, 0, 0};  // the small icon's colour
  int smallIcon = 0;           // the service's icon kind
  std::string largeIcon;
};

class ILocalNotifications {
 public:
  virtual ~ILocalNotifications() = default;
  virtual void CancelAll() = 0;
  virtual void Send(const LocalNotification& notification) = 0;
};

class RecordingNotifications final : public ILocalNotifications {
 public:
  RecordingNotifications() = default;
  explicit RecordingNotifications(std::filesystem::path file) : file_(std::move(file)) {}

  void CancelAll() override;
  void Send(const LocalNotification& notification) override;

  // What is scheduled now, in the order it was sent.
  const std::vector<LocalNotification>& scheduled() const { return scheduled_; }
  int cancelCount() const { return cancels_; }

 private:
  void Write() const;

  std::filesystem::path file_;
  std::vector<LocalNotification> scheduled_;
  int cancels_ = 0;
};

}  // namespace platform
