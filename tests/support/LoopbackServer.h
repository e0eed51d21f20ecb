// An HTTP server on 127.0.0.1 and a free port, run on its own thread for one
// test. Subclasses add their handlers, then call Start; their destructors
// release anything they hold back, then call Stop.
#pragma once
#include <chrono>
#include <string>
#include <thread>

#include <httplib.h>

namespace engine::testing {

class LoopbackServer {
 public:
  LoopbackServer() {
    // One request a connection, so that stopping never waits on a kept-alive socket.
    server_.set_keep_alive_max_count(1);
  }
  virtual ~LoopbackServer() { Stop(); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  bool running() const { return port_ > 0 && server_.is_running(); }
  int port() const { return port_; }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string Url(const std::string& path) const { return BaseUrl() + path; }

 protected:
  httplib::Server& server() { return server_; }

  void Start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    for (int i = 0; i < 5000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  void Stop() {
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
  }

 private:
  httplib::Server server_;
  int port_ = -1;
  std::thread thread_;
};

}  // namespace engine::testing
