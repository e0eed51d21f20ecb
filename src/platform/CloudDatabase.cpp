/*
 * Turns each database request into a task on one queue, which a single worker thread runs in the
 * order posted. The mutex guards the queue and the two flags but is released while a task runs, so
 * callbacks may make further requests. Options are not changed after construction, so the worker
 * reads them without the lock.
 */
#include "platform/CloudDatabase.h"

#include <fstream>
#include <sstream>

#include "engine/PercentEncode.h"
#include "platform/PlatformLog.h"

namespace platform {

FolderDatabase::FolderDatabase(Options options) : options_(std::move(options)) {
  worker_ = std::thread([this] { Work(); });
}

// Requests still queued are served before the join returns, and their callbacks run during it, so
// whatever those use must still be alive.
FolderDatabase::~FolderDatabase() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

// Path separators and dots are encoded too; "a b" becomes "a%20b".
std::string FolderDatabase::EncodeNodeName(const std::string& node) { return engine::PercentEncode(node, "_-"); }

std::filesystem::path FolderDatabase::NodeFile(const std::string& node) const {
  return options_.folder / (EncodeNodeName(node) + ".json");
}

void FolderDatabase::Post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void FolderDatabase::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    if (tasks_.empty()) return;  // stopping, with every request served
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    // Set under the same lock that empties the queue, so WaitIdle cannot mistake a task in
    // progress for an idle worker.
    busy_ = true;
    lock.unlock();
    task();
    lock.lock();
    busy_ = false;
    if (tasks_.empty()) idle_.notify_all();
  }
}

// Must not be called from a callback: the worker would wait for its own task to end.
void FolderDatabase::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return tasks_.empty() && !busy_; });
}

void FolderDatabase::GetValue(const std::string& node, std::function<void(const DatabaseRead&)> done) {
  Post([this, file = NodeFile(node), done = std::move(done)] {
    DatabaseRead read;
    if (options_.failReads) {
      read.error = "the database refused the read";
    } else {
      std::error_code ec;
      if (!std::filesystem::exists(file, ec)) {
        // A missing file is a successful read of an empty node: ok is true and exists stays false.
        // Only a failed check is an error.
        read.ok = !ec;
        if (ec) read.error = ec.message();
      } else if (std::ifstream in{file, std::ios::binary}) {
        std::ostringstream text;
        text << in.rdbuf();
        read.ok = true;
        read.exists = true;
        read.json = text.str();
      } else {
        read.error = "cannot open " + file.string();
      }
    }
    done(read);
  });
}

void FolderDatabase::SetValue(const std::string& node, const std::string& json) {
  Post([this, file = NodeFile(node), json] {
    if (options_.failWrites) return;
    std::error_code ec;
    std::filesystem::create_directories(options_.folder, ec);
    // Written beside and renamed, so a reader never sees half a record.
    std::filesystem::path part = file;
    part += ".part";
    {
      std::ofstream out(part, std::ios::binary | std::ios::trunc);
      out << json;
      if (!out) {
        detail::LogLine(detail::LogLevel::Warning, "Cloud database: cannot write " + part.string());
        return;
      }
    }
    // The inner scope has closed the stream by now. If the rename fails, the node's former file
    // stays in place.
    std::filesystem::rename(part, file, ec);
    if (ec)
      detail::LogLine(detail::LogLevel::Warning,
                      "Cloud database: cannot replace " + file.string() + ": " + ec.message());
  });
}

void FolderDatabase::RemoveValue(const std::string& node, std::function<void(bool ok, const std::string& error)> done) {
  Post([this, file = NodeFile(node), done = std::move(done)] {
    if (options_.failRemovals) {
      done(false, "the database refused the removal");
      return;
    }
    std::error_code ec;
    // Removing a node that has no file sets no error, so it reports success.
    std::filesystem::remove(file, ec);
    done(!ec, ec ? ec.message() : std::string());
  });
}

}  // namespace platform
