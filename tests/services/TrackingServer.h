// A stand-in for the game's tracking server on 127.0.0.1, run on its own
// thread for one test: it records every request and answers each path as the
// test scripted it, optionally holding the answer back.
#pragma once
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

namespace servicestest {

struct ReceivedRequest {
  std::string path;
  std::string body;
  std::string contentType;
};

struct ScriptedAnswer {
  int status = 200;
  std::string body;
  double holdSeconds = 0;  // answer this late (released early when the server stops)
};

class TrackingServer {
 public:
  TrackingServer() {
    // One request a connection, so that stopping never waits on a kept-alive socket.
    server_.set_keep_alive_max_count(1);
    server_.Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
      ScriptedAnswer answer;
      {
        std::unique_lock lock(mutex_);
        received_.push_back({request.path, request.body, request.get_header_value("Content-Type")});
        if (auto it = answers_.find(request.path); it != answers_.end()) answer = it->second;
        if (answer.holdSeconds > 0)
          released_.wait_for(lock, std::chrono::duration<double>(answer.holdSeconds), [this] { return stopping_; });
      }
      response.status = answer.status;
      response.set_content(answer.body, "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    for (int i = 0; i < 5000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  ~TrackingServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }

  bool running() const { return port_ > 0 && server_.is_running(); }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

  void Answer(const std::string& path, ScriptedAnswer answer) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(answer);
  }

  std::vector<ReceivedRequest> received() {
    std::lock_guard lock(mutex_);
    return received_;
  }

 private:
  httplib::Server server_;
  int port_ = -1;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  std::map<std::string, ScriptedAnswer> answers_;
  std::vector<ReceivedRequest> received_;
};

}  // namespace servicestest
