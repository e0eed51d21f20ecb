// The hosted backend's analytics: named events with ordered parameters, user
// properties and the user id. Sending is fire-and-forget; nothing reports back.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

using AnalyticsValue = std::variant<std::string, int64_t, double>;

struct AnalyticsParam {
  std::string name;
  AnalyticsValue value;

  bool operator==(const AnalyticsParam&) const = default;
};

// The service's own names for its standard events and parameters.
namespace AnalyticsNames {
inline constexpr std::string_view EventEarnVirtualCurrency = "earn_virtual_currency";
inline constexpr std::string_view EventSpendVirtualCurrency = "spend_virtual_currency";
inline constexpr std::string_view EventLevelStart = "level_start";
inline constexpr std::string_view EventLevelEnd = "level_end";
inline constexpr std::string_view EventTutorialBegin = "tutorial_begin";
inline constexpr std::string_view EventTutorialComplete = "tutorial_complete";
inline constexpr std::string_view ParamVirtualCurrencyName = "virtual_currency_name";
inline constexpr std::string_view ParamValue = "value";
inline constexpr std::string_view ParamItemName = "item_name";
inline constexpr std::string_view ParamLevelName = "level_name";
}  // namespace AnalyticsNames

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;

  virtual void LogEvent(std::string name, std::vector<AnalyticsParam> params) = 0;
  virtual void SetUserProperty(std::string name, std::string value) = 0;
  virtual void SetUserId(std::string id) = 0;
};

struct RecordedEvent {
  std::string name;
  std::vector<AnalyticsParam> params;

  bool operator==(const RecordedEvent&) const = default;
};

struct RecordedUserProperty {
  std::string name;
  std::string value;

  bool operator==(const RecordedUserProperty&) const = default;
};

// Analytics kept in memory, in the order sent, and optionally appended to
// "analytics.jsonl" in a folder, one JSON object a line.
class RecordingAnalytics final : public IAnalytics {
 public:
  RecordingAnalytics();
  // The folder is created when missing; if the file cannot be opened that is
  // logged and recording stays in memory.
  explicit RecordingAnalytics(const std::string& folder);
  ~RecordingAnalytics() override;

  void LogEvent(std::string name, std::vector<AnalyticsParam> params) override;
  void SetUserProperty(std::string name, std::string value) override;
  void SetUserId(std::string id) override;

  const std::vector<RecordedEvent>& events() const { return events_; }
  const std::vector<RecordedUserProperty>& userProperties() const { return userProperties_; }
  // The value last set for name.
  std::optional<std::string> userProperty(std::string_view name) const;
  const std::string& userId() const { return userId_; }

 private:
  void WriteLine(const std::string& line);

  std::vector<RecordedEvent> events_;
  std::vector<RecordedUserProperty> userProperties_;
  std::string userId_;
  std::unique_ptr<std::ofstream> file_;  // null: in memory only
};

}  // namespace platform
