/*
 * Plays the part of an in-app store from a script of outcomes. Purchase records one ask, which
 * Answer settles after a delay, or after Confirm when the player is asked first; paid and pending
 * results become open entries, are written to the file and go to the handlers. Finish removes an
 * entry once the game has granted it. Update drives the delayed answers and, once a handler
 * exists, delivers again what the file held open at the start.
 */
#include "platform/Store.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/PlatformLog.h"

namespace platform {

namespace {
// Read and written through the same table, so each word saved by Write parses back to the same
// outcome.
constexpr std::pair<StoreOutcome, const char*> kOutcomeNames[] = {
    {StoreOutcome::Complete, "complete"},         {StoreOutcome::Fail, "fail"},
    {StoreOutcome::Cancel, "cancel"},             {StoreOutcome::Pending, "pending"},
    {StoreOutcome::PendingUntilRestart, "pending_restart"}, {StoreOutcome::Restored, "restored"},
};

void Warn(const std::string& line) { detail::LogLine(detail::LogLevel::Warning, "Store: " + line); }
}  // namespace

// The match is exact, so "Complete" with a capital gives none.
std::optional<StoreOutcome> ParseStoreOutcome(const std::string& text) {
  for (const auto& [outcome, name] : kOutcomeNames)
    if (text == name) return outcome;
  return std::nullopt;
}

const char* ToString(StoreOutcome outcome) {
  for (const auto& [o, name] : kOutcomeNames)
    if (o == outcome) return name;
  return "complete";
}

ScriptedStore::ScriptedStore(std::filesystem::path file) : file_(std::move(file)) { Read(); }

// An empty path or an absent file leaves the initial state. Each of the three sections may be
// missing on its own.
void ScriptedStore::Read() {
  if (file_.empty()) return;
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, broken text gives a discarded value, which is not an object and so
  // ends in the same warning as a wrong top-level type.
  nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  if (!j.is_object()) {
    Warn(file_.string() + " is not a JSON object; the store starts with no script and no open transactions");
    return;
  }
  if (auto it = j.find("script"); it != j.end() && it->is_array())
    for (const nlohmann::json& step : *it) {
      std::optional<StoreOutcome> outcome = step.is_string() ? ParseStoreOutcome(step.get<std::string>()) : std::nullopt;
      if (outcome) script_.push_back(*outcome);
      else Warn("unknown outcome " + step.dump() + " in " + file_.string() + " skipped");
    }
  if (auto it = j.find("open"); it != j.end() && it->is_array())
    for (const nlohmann::json& entry : *it) {
      // The object test must come first, because value() throws on anything else. A missing key
      // yields null, which fails the string test.
      if (!entry.is_object() || !entry.value("transaction", nlohmann::json()).is_string() ||
          !entry.value("product", nlohmann::json()).is_string()) {
        Warn("open transaction " + entry.dump() + " in " + file_.string() + " is not readable; skipped");
        continue;
      }
      // A missing state counts as purchased.
      OpenEntry e{entry["transaction"].get<std::string>(), entry["product"].get<std::string>(),
                  entry.value("state", std::string("purchased")) == "pending"};
      // The id is copied before the entry is moved from. Update uses this list to tell entries of
      // an earlier run from those of this one.
      earlier_.push_back(e.transaction);
      open_.push_back(std::move(e));
    }
  if (auto it = j.find("next"); it != j.end() && it->is_number_integer())
    nextTransaction_ = std::max(1, it->get<int>());
  // Ids stay unique also when the counter was not kept.
  for (const OpenEntry& e : open_)
    if (e.transaction.size() > 1 && e.transaction[0] == 'T') {
      // An open "T7" pushes the counter to at least 8. An id with no number after the T reads as 0
      // and changes nothing.
      const int n = std::atoi(e.transaction.c_str() + 1);
      nextTransaction_ = std::max(nextTransaction_, n + 1);
    }
}

void ScriptedStore::Write() const {
  if (file_.empty()) return;
  nlohmann::json script = nlohmann::json::array();
  for (StoreOutcome o : script_) script.push_back(ToString(o));
  nlohmann::json open = nlohmann::json::array();
  for (const OpenEntry& e : open_)
    open.push_back({{"transaction", e.transaction}, {"product", e.product}, {"state", e.pending ? "pending" : "purchased"}});
  nlohmann::json j = {{"script", script}, {"open", open}, {"next", nextTransaction_}};
  // Written beside the real file and then renamed over it, so a file that cannot be opened for
  // writing leaves the previous state in place.
  const std::filesystem::path temp = file_.string() + ".tmp";
  {
    // The inner block closes the stream, which flushes it, before the rename below.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << j.dump(2) << "\n";
    if (!out) {
      Warn("cannot write " + temp.string());
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file_, ec);
  if (ec) Warn("cannot replace " + file_.string() + ": " + ec.message());
}

void ScriptedStore::QueueOutcome(StoreOutcome outcome) {
  script_.push_back(outcome);
  Write();
}

bool ScriptedStore::Purchase(const std::string& product) {
  // One ask at a time: asking_ stays set from here until Answer runs, including the wait for
  // Confirm.
  if (asking_) {
    ++refused_;
    Warn("purchase of " + product + " refused: the ask for " + *asking_ + " has not been answered");
    return false;
  }
  ++asked_;
  asking_ = product;
  // Nothing is scheduled yet; the delay starts when Confirm is called.
  if (waitForConfirm) {
    confirmingNow_ = true;
    return true;
  }
  pending_.Add(answerSeconds, [this, product] { Answer(product, true); });
  return true;
}

std::optional<std::string> ScriptedStore::confirming() const {
  if (confirmingNow_) return asking_;
  return std::nullopt;
}

// Clearing the flag first makes a second Confirm do nothing, while asking_ still blocks new
// purchases until the answer is given.
void ScriptedStore::Confirm(bool buy) {
  if (!confirmingNow_ || !asking_) return;
  confirmingNow_ = false;
  const std::string product = *asking_;
  pending_.Add(answerSeconds, [this, product, buy] { Answer(product, buy); });
}

void ScriptedStore::Answer(const std::string& product, bool confirmed) {
  // Cleared before delivery, so a handler may start the next purchase from inside its call.
  asking_.reset();
  StoreOutcome outcome = StoreOutcome::Complete;
  if (!script_.empty()) {
    outcome = script_.front();
    script_.pop_front();
  }
  // The script step has been used up even when the player declines: with "pending" then "fail"
  // queued, a refusal gives Cancel and the next confirmed ask gets Fail.
  if (!confirmed) outcome = StoreOutcome::Cancel;
  StoreTransaction t{"", product, PurchaseState::Purchased, ""};
  switch (outcome) {
    case StoreOutcome::Fail:
      t.state = PurchaseState::Failed;
      t.reason = "PaymentDeclined";
      break;
    case StoreOutcome::Cancel:
      t.state = PurchaseState::Cancelled;
      t.reason = "UserCancelled";
      break;
    case StoreOutcome::Restored:
      // Handed back open, like any paid transaction, until the game finishes it.
      t.transaction = "T" + std::to_string(nextTransaction_++);
      t.state = PurchaseState::Restored;
      open_.push_back(OpenEntry{t.transaction, product, false});
      break;
    case StoreOutcome::Complete:
    case StoreOutcome::Pending:
    case StoreOutcome::PendingUntilRestart: {
      // With the counter at 4 the id is "T4" and the counter moves to 5. Failed and cancelled asks
      // take no number and open no entry.
      t.transaction = "T" + std::to_string(nextTransaction_++);
      const bool pending = outcome != StoreOutcome::Complete;
      t.state = pending ? PurchaseState::Pending : PurchaseState::Purchased;
      open_.push_back(OpenEntry{t.transaction, product, pending});
      // Only Pending schedules its own completion. PendingUntilRestart stays pending until a later
      // run reads it from the file and Update replays it as paid.
      if (outcome == StoreOutcome::Pending) {
        const std::string id = t.transaction;
        pending_.Add(pendingSeconds, [this, id] { Complete(id); });
      }
      break;
    }
  }
  // Saved before the handlers run, so a Finish called from one of them works on, and then
  // rewrites, a state that already includes this transaction.
  Write();
  Deliver(t);
}

// Searches by id because the entry may have been finished during the delay; then nothing is
// delivered.
void ScriptedStore::Complete(const std::string& transaction) {
  for (OpenEntry& e : open_)
    if (e.transaction == transaction && e.pending) {
      e.pending = false;
      Write();
      Deliver(StoreTransaction{e.transaction, e.product, PurchaseState::Purchased, ""});
      // Leaves at once, since a handler may have called Finish and erased the entry this loop was
      // standing on.
      return;
    }
}

void ScriptedStore::Deliver(const StoreTransaction& t) {
  // A handler may add or remove handlers; each runs on a copy of the list.
  const auto handlers = handlers_;
  for (const auto& [id, handler] : handlers) {
    // A handler removed by an earlier one in this delivery is skipped; one added during it waits
    // for the next transaction.
    const bool stillThere =
        std::any_of(handlers_.begin(), handlers_.end(), [id = id](const auto& h) { return h.first == id; });
    if (stillThere) handler(t);
  }
}

// An unknown or already finished id is ignored, so finishing twice is harmless and is recorded
// once.
void ScriptedStore::Finish(const std::string& transaction) {
  auto it = std::find_if(open_.begin(), open_.end(), [&](const OpenEntry& e) { return e.transaction == transaction; });
  if (it == open_.end()) return;
  open_.erase(it);
  finished_.push_back(transaction);
  Write();
}

std::vector<StoreTransaction> ScriptedStore::Open() const {
  std::vector<StoreTransaction> list;
  // Entries keep just a pending flag, so a restored purchase is listed as Purchased.
  for (const OpenEntry& e : open_)
    list.push_back({e.transaction, e.product, e.pending ? PurchaseState::Pending : PurchaseState::Purchased, ""});
  return list;
}

int ScriptedStore::AddHandler(StoreHandler handler) {
  handlers_.emplace_back(nextHandler_, std::move(handler));
  // Ids start at 1 and are not reused, so a late RemoveHandler cannot hit a newer handler.
  return nextHandler_++;
}

void ScriptedStore::RemoveHandler(int id) {
  handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](const auto& h) { return h.first == id; }),
                  handlers_.end());
}

void ScriptedStore::Update(double realDeltaSeconds) {
  // What an earlier run left open comes again once someone listens: paid
  // ones as they are, and the ones that were pending as now paid.
  if (!replayed_ && !handlers_.empty()) {
    // Set before delivering, so the replay happens once per store object.
    replayed_ = true;
    std::vector<StoreTransaction> again;
    for (OpenEntry& e : open_)
      if (std::find(earlier_.begin(), earlier_.end(), e.transaction) != earlier_.end()) {
        e.pending = false;
        // Gathered first and delivered after the loop, because a handler that calls Finish changes
        // open_.
        again.push_back({e.transaction, e.product, PurchaseState::Purchased, ""});
      }
    if (!again.empty()) Write();
    for (const StoreTransaction& t : again) Deliver(t);
  }
  // Runs after the replay, so old transactions reach the handlers before answers that fall due in
  // this same Update.
  pending_.Advance(realDeltaSeconds);
}

}  // namespace platform
