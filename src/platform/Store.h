// The in-app store: the player buys a product, the store answers later with a
// transaction, and a transaction that was paid for stays open until the game
// says it has granted it, so that it comes again at the next start otherwise.
// ScriptedStore stands in for it: each ask is answered as its script says, on
// the main thread from Update, and the script and the open transactions live
// in a JSON file of the data folder ("store.json"):
//   {"script": ["complete", "pending", ...],
//    "open": [{"transaction": "T1", "product": "...", "state": "purchased"}]}
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/DelayedCalls.h"

namespace platform {

enum class PurchaseState { Purchased, Pending, Failed, Cancelled, Restored };

struct StoreTransaction {
  std::string transaction;  // the store's id; empty for an ask that never became one
  std::string product;
  PurchaseState state = PurchaseState::Purchased;
  std::string reason;  // why it failed
};

using StoreHandler = std::function<void(const StoreTransaction&)>;

class IStore {
 public:
  virtual ~IStore() = default;

  // Asks to buy a product. False (and no answer) while an earlier ask has
  // not been answered; otherwise the answer comes from a later Update.
  virtual bool Purchase(const std::string& product) = 0;
  // The game has granted the transaction and kept it: it is closed for good.
  virtual void Finish(const std::string& transaction) = 0;
  // Transactions paid for and not finished, in the order they were opened.
  virtual std::vector<StoreTransaction> Open() const = 0;

  // Answers go to every handler added, in the order added; the id removes it.
  virtual int AddHandler(StoreHandler handler) = 0;
  virtual void RemoveHandler(int id) = 0;
  virtual void Update(double realDeltaSeconds) = 0;

  // The product of the ask that waits for the player's confirmation, if any
  // (the window's overlay shows it), and the player's answer to it.
  virtual std::optional<std::string> confirming() const = 0;
  virtual void Confirm(bool buy) = 0;
};

// How the stand-in answers one ask, as written in the script.
enum class StoreOutcome {
  Complete,              // "complete": purchased
  Fail,                  // "fail"
  Cancel,                // "cancel": the player backed out
  Pending,               // "pending": pending now, purchased pendingSeconds later
  PendingUntilRestart,   // "pending_restart": pending for this run, purchased at the next start
  Restored,              // "restored": the store hands back an earlier purchase
};

std::optional<StoreOutcome> ParseStoreOutcome(const std::string& text);
const char* ToString(StoreOutcome outcome);

class ScriptedStore final : public IStore {
 public:
  // Without a file the script and the open transactions live in memory only.
  // A file that cannot be read or is not such an object counts as empty, logged.
  explicit ScriptedStore(std::filesystem::path file = {});

  // Real seconds from the ask to its answer, and from pending to purchased.
  double answerSeconds = 0;
  double pendingSeconds = 5;
  // In the window each ask first waits for Confirm, as the store's own dialogue does.
  bool waitForConfirm = false;

  void QueueOutcome(StoreOutcome outcome);
  int purchasesAsked() const { return asked_; }
  int purchasesRefused() const { return refused_; }
  const std::vector<std::string>& finished() const { return finished_; }

  bool Purchase(const std::string& product) override;
  void Finish(const std::string& transaction) override;
  std::vector<StoreTransaction> Open() const override;
  int AddHandler(StoreHandler handler) override;
  void RemoveHandler(int id) override;
  void Update(double realDeltaSeconds) override;
  std::optional<std::string> confirming() const override;
  void Confirm(bool buy) override;

 private:
  struct OpenEntry {
    std::string transaction;
    std::string product;
    bool pending = false;
  };

  void Answer(const std::string& product, bool confirmed);
  void Deliver(const StoreTransaction& t);
  void Complete(const std::string& transaction);
  void Read();
  void Write() const;

  std::filesystem::path file_;
  std::deque<StoreOutcome> script_;
  std::vector<OpenEntry> open_;
  std::vector<std::string> earlier_;  // open when the store started
  std::vector<std::pair<int, StoreHandler>> handlers_;
  std::vector<std::string> finished_;
  std::optional<std::string> asking_;  // asked, not yet answered
  bool confirmingNow_ = false;
  bool replayed_ = false;
  int nextHandler_ = 1;
  int nextTransaction_ = 1;
  int asked_ = 0;
  int refused_ = 0;
  DelayedCalls pending_;
};

}  // namespace platform
