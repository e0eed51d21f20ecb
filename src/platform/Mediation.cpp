/*
 * Plays out an advertisement service on a clock that only Update moves. Initialize, Load and Show
 * put their results in pending_, and Update runs those that came due, which change the state and
 * emit events to the handlers. A unit goes from loading to ready to on screen, with one show on
 * screen at a time. Close ends a show within the call itself, once its closing time has come.
 */
#include "platform/Mediation.h"

#include <algorithm>

namespace platform {

int ScriptedMediation::loadsRequested(AdFormat format) const {
  auto it = loads_.find(format);
  return it == loads_.end() ? 0 : it->second;
}

int ScriptedMediation::showsRequested(AdFormat format) const {
  auto it = shows_.find(format);
  return it == shows_.end() ? 0 : it->second;
}

void ScriptedMediation::Initialize() {
  pending_.Add(initDelaySeconds, [this] {
    initialized_ = true;
    Emit(AdEventKind::Initialized, AdFormat::Interstitial, "");
  });
}

void ScriptedMediation::Load(AdFormat format, const std::string& unitId) {
  // Counted before the check below, so requests that are ignored count too.
  ++loads_[format];
  // A unit already filled or on its way stays as it is, as the service does.
  if (!initialized_ || ready_.count(unitId) || loading_.count(unitId)) return;
  loading_.insert(unitId);
  int& failures = failures_[format];
  const bool fails = failures > 0;
  // Used up when the load starts, not when it ends: with one failure queued, the first of two
  // overlapping loads fails and the second fills.
  if (fails) --failures;
  pending_.Add(fillDelaySeconds, [this, format, unitId, fails] {
    // The unit leaves loading_ before the event goes out, so a handler can load it again from
    // LoadFailed.
    loading_.erase(unitId);
    if (!fails) ready_.insert(unitId);
    Emit(fails ? AdEventKind::LoadFailed : AdEventKind::Loaded, format, unitId);
  });
}

bool ScriptedMediation::IsReady(const std::string& unitId) const { return initialized_ && ready_.count(unitId) > 0; }

void ScriptedMediation::Show(AdFormat format, const std::string& unitId) {
  ++shows_[format];
  ShowOutcome outcome = format == AdFormat::Rewarded ? ShowOutcome::RewardThenHidden : ShowOutcome::HiddenOnly;
  auto& queued = outcomes_[format];
  if (!queued.empty()) {
    outcome = queued.front();
    queued.pop_front();
  }
  // Tested after the queue was popped, so a show that cannot start still uses up its scripted
  // outcome.
  if (onScreen_ || !IsReady(unitId)) outcome = ShowOutcome::DisplayFailed;
  ready_.erase(unitId);
  if (outcome == ShowOutcome::DisplayFailed) {
    Later(0, AdEventKind::DisplayFailed, format, unitId);
    return;
  }
  // Shown at time 10 with showSeconds 5, it may be closed from 15 on; at 12 countdown gives 3.
  onScreen_ = OnScreen{format, unitId, outcome, now_ + showSeconds};
  Later(0, AdEventKind::Displayed, format, unitId);
  Later(0, AdEventKind::RevenuePaid, format, unitId);
  if (!waitForClose) {
    const OnScreen show = *onScreen_;
    pending_.Add(showSeconds, [this, show] {
      // Close may have ended this show already, leaving nothing on screen to end.
      if (onScreen_ && onScreen_->unitId == show.unitId) End(show);
    });
  }
}

void ScriptedMediation::Close() {
  if (!onScreen_ || now_ < onScreen_->closableAt) return;
  End(*onScreen_);
}

double ScriptedMediation::countdown() const { return onScreen_ ? std::max(0.0, onScreen_->closableAt - now_) : 0; }

void ScriptedMediation::End(OnScreen show) {
  // Cleared before the events go out, so a handler of Hidden finds the screen free and can start
  // the next show.
  onScreen_.reset();
  switch (show.outcome) {
    case ShowOutcome::RewardThenHidden:
      Emit(AdEventKind::RewardReceived, show.format, show.unitId);
      Emit(AdEventKind::Hidden, show.format, show.unitId);
      break;
    case ShowOutcome::HiddenOnly:
      Emit(AdEventKind::Hidden, show.format, show.unitId);
      break;
    case ShowOutcome::HiddenThenReward:
      Emit(AdEventKind::Hidden, show.format, show.unitId);
      Later(lateRewardSeconds, AdEventKind::RewardReceived, show.format, show.unitId);
      break;
    case ShowOutcome::DisplayFailed:
      break;
  }
}

int ScriptedMediation::AddHandler(AdEventHandler handler) {
  handlers_.emplace_back(nextHandler_, std::move(handler));
  return nextHandler_++;
}

void ScriptedMediation::RemoveHandler(int id) {
  std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
}

void ScriptedMediation::Update(double realDeltaSeconds) {
  // The clock moves first, so a show started by a call that Advance runs counts its time from the
  // end of this step.
  now_ += realDeltaSeconds;
  pending_.Advance(realDeltaSeconds);
}

void ScriptedMediation::Later(double seconds, AdEventKind kind, AdFormat format, const std::string& unitId) {
  pending_.Add(seconds, [this, kind, format, unitId] { Emit(kind, format, unitId); });
}

void ScriptedMediation::Emit(AdEventKind kind, AdFormat format, const std::string& unitId) {
  AdEvent event{kind, format, unitId, {}};
  if (kind != AdEventKind::Initialized) {
    event.info = {revenue, networkName, unitId, format == AdFormat::Rewarded ? "REWARDED" : "INTER"};
  }
  // A handler may remove itself or add others; the ones present now hear this event.
  const auto handlers = handlers_;
  for (const auto& [id, handler] : handlers) {
    // Looked up in the live list, not the copy, so a handler removed by an earlier one during this
    // event is not called.
    const bool stillThere =
        std::any_of(handlers_.begin(), handlers_.end(), [id = id](const auto& entry) { return entry.first == id; });
    if (stillThere) handler(event);
  }
}

}  // namespace platform
