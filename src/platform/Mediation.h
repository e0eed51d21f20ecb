// The advertisement mediation service: it loads and shows interstitials and
// rewarded videos per unit id and reports what happened as events. No real
// network sits behind it here; ScriptedMediation fills units after a delay
// and plays each show out as scripted, which serves the desktop, headless
// runs and tests alike.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/DelayedCalls.h"

namespace platform {

enum class AdFormat { Interstitial, Rewarded };

enum class AdEventKind {
  Initialized,
  Loaded,
  LoadFailed,
  Displayed,
  Clicked,
  Hidden,
  DisplayFailed,
  RevenuePaid,
  RewardReceived,
};

// What the service tells about the advertisement an event concerns.
struct AdInfo {
  double revenue = 0;
  std::string networkName;
  std::string adUnitIdentifier;
  std::string adFormat;  // "INTER" or "REWARDED"
};

struct AdEvent {
  AdEventKind kind = AdEventKind::Initialized;
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  AdInfo info;
};

using AdEventHandler = std::function<void(const AdEvent&)>;

class IMediation {
 public:
  virtual ~IMediation() = default;

  virtual void SetSdkKey(std::string key) = 0;
  // Starts the service; an Initialized event follows.
  virtual void Initialize() = 0;
  virtual bool initialized() const = 0;
  // The player's answer to the consent question; ads are personalised only with it.
  virtual void SetConsent(bool granted) = 0;
  virtual bool consent() const = 0;

  virtual void Load(AdFormat format, const std::string& unitId) = 0;
  virtual bool IsReady(const std::string& unitId) const = 0;
  virtual void Show(AdFormat format, const std::string& unitId) = 0;

  // Events go to every handler added, in the order added; the id removes it again.
  virtual int AddHandler(AdEventHandler handler) = 0;
  virtual void RemoveHandler(int id) = 0;

  // Once a frame, on the main thread: delivers the events that came due.
  virtual void Update(double realDeltaSeconds) = 0;

  // Whether a show is on screen between its Displayed and its end.
  virtual bool showing() const = 0;
  // The window's overlay closes the advertisement on screen, as its close button.
  virtual void Close() = 0;
  // Real seconds left until the advertisement on screen may be closed.
  virtual double countdown() const = 0;
};

// How one show ends, in the order of the events the service sends.
enum class ShowOutcome {
  RewardThenHidden,  // the usual order for a watched video
  HiddenOnly,        // closed early, or any interstitial
  DisplayFailed,
  HiddenThenReward,  // some networks report the reward after the close
};

// The stand-in: each load fills after fillDelaySeconds of real time unless a
// scripted failure is queued; each show is Displayed at once and ends after
// showSeconds as the next scripted outcome says (by default a watched video:
// reward then hidden for a rewarded unit, hidden for an interstitial). With
// waitForClose the end waits for Close() instead, as the window's overlay does.
class ScriptedMediation final : public IMediation {
 public:
  double initDelaySeconds = 0;
  double fillDelaySeconds = 0;
  double showSeconds = 0;
  bool waitForClose = false;
  double revenue = 0.01;
  std::string networkName = "HouseNetwork";

  void FailNextLoads(AdFormat format, int count) { failures_[format] += count; }
  void QueueOutcome(AdFormat format, ShowOutcome outcome) { outcomes_[format].push_back(outcome); }
  // Scripts a reward this many real seconds after the hidden event of the
  // next HiddenThenReward show (default at the next update).
  double lateRewardSeconds = 0;

  // Takes a filled unit away again, as when its fill expires.
  void Expire(const std::string& unitId) { ready_.erase(unitId); }

  int loadsRequested(AdFormat format) const;
  int showsRequested(AdFormat format) const;
  const std::string& sdkKey() const { return sdkKey_; }

  void SetSdkKey(std::string key) override { sdkKey_ = std::move(key); }
  void Initialize() override;
  bool initialized() const override { return initialized_; }
  void SetConsent(bool granted) override { consent_ = granted; }
  bool consent() const override { return consent_; }
  void Load(AdFormat format, const std::string& unitId) override;
  bool IsReady(const std::string& unitId) const override;
  void Show(AdFormat format, const std::string& unitId) override;
  int AddHandler(AdEventHandler handler) override;
  void RemoveHandler(int id) override;
  void Update(double realDeltaSeconds) override;
  bool showing() const override { return onScreen_.has_value(); }
  void Close() override;
  double countdown() const override;

 private:
  struct OnScreen {
    AdFormat format;
    std::string unitId;
    ShowOutcome outcome;
    double closableAt;
  };

  void Emit(AdEventKind kind, AdFormat format, const std::string& unitId);
  void Later(double seconds, AdEventKind kind, AdFormat format, const std::string& unitId);
  void End(OnScreen show);  // by value: it clears the one on screen

  std::string sdkKey_;
  bool initialized_ = false;
  bool consent_ = false;
  std::set<std::string> ready_;
  std::set<std::string> loading_;
  std::map<AdFormat, int> failures_;
  std::map<AdFormat, std::deque<ShowOutcome>> outcomes_;
  std::map<AdFormat, int> loads_;
  std::map<AdFormat, int> shows_;
  std::vector<std::pair<int, AdEventHandler>> handlers_;
  int nextHandler_ = 1;
  double now_ = 0;
  std::optional<OnScreen> onScreen_;
  DelayedCalls pending_;
};

}  // namespace platform
