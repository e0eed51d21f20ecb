// The hosted backend's realtime database, as the cloud save uses it: one JSON
// node per user id directly under the root. Reads and removals complete on a
// worker thread of the service, as the hosted one does; callers hand what they
// get over to the main thread themselves.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

struct DatabaseRead {
  bool ok = false;      // false: the read failed (error says why)
  bool exists = false;  // the node holds a value
  std::string json;     // the node's JSON text when it exists
  std::string error;
};

class IRealtimeDatabase {
 public:
  virtual ~IRealtimeDatabase() = default;
  // `done` runs on a worker thread.
  virtual void GetValue(const std::string& node, std::function<void(const DatabaseRead&)> done) = 0;
  // Replaces the node's value; the outcome is not reported.
  virtual void SetValue(const std::string& node, const std::string& json) = 0;
  // `done` runs on a worker thread with false and the error when it failed.
  virtual void RemoveValue(const std::string& node, std::function<void(bool ok, const std::string& error)> done) = 0;
};

// The stand-in: a folder with one file per node, its name the node's id
// encoded so that no id reaches outside the folder. One worker thread serves
// the requests in order.
class FolderDatabase final : public IRealtimeDatabase {
 public:
  struct Options {
    std::filesystem::path folder;
    bool failReads = false;
    bool failWrites = false;
    bool failRemovals = false;
  };

  explicit FolderDatabase(Options options);
  ~FolderDatabase() override;
  FolderDatabase(const FolderDatabase&) = delete;
  FolderDatabase& operator=(const FolderDatabase&) = delete;

  void GetValue(const std::string& node, std::function<void(const DatabaseRead&)> done) override;
  void SetValue(const std::string& node, const std::string& json) override;
  void RemoveValue(const std::string& node, std::function<void(bool ok, const std::string& error)> done) override;

  // Blocks until every request made so far has completed (tests and shutdown).
  void WaitIdle();

  // The file that holds a node: the id with every byte outside [A-Za-z0-9_-]
  // written as "%XX", then ".json".
  std::filesystem::path NodeFile(const std::string& node) const;
  static std::string EncodeNodeName(const std::string& node);

 private:
  void Post(std::function<void()> task);
  void Work();

  Options options_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> tasks_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace platform
