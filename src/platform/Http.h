// HTTP requests for the game's servers. Sending never blocks the frame; every
// request ends in exactly one completion, run from Update on the caller's thread.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/DelayedCalls.h"

namespace platform {

struct HttpRequest {
  std::string method = "GET";  // "GET" or "POST"; any other is sent as a custom verb
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  double timeoutSeconds = 10;  // whole request; 0 or less waits for ever
  size_t maxBodyBytes = 0;     // a reply body past this fails the request; 0: no limit
};

struct HttpResponse {
  long status = 0;  // 0 when no HTTP answer arrived
  std::string body;
  std::string error;  // empty on success; the transport's text, or "HTTP <code>" for status >= 400

  bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

using HttpCallback = std::function<void(const HttpResponse&)>;

class IHttpClient {
 public:
  virtual ~IHttpClient() = default;

  virtual void Send(HttpRequest request, HttpCallback done) = 0;
  // Moves requests on and runs the completions of those that ended.
  virtual void Update(double realDeltaSeconds) = 0;
  // Requests sent whose completion has not run yet.
  virtual size_t inFlight() const = 0;
};

// The real client, on libcurl's multi interface. Requests still in flight when it
// is destroyed are dropped without a completion; call WaitAll first to finish them.
class CurlHttpClient final : public IHttpClient {
 public:
  CurlHttpClient();
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  void Send(HttpRequest request, HttpCallback done) override;
  void Update(double realDeltaSeconds) override;
  size_t inFlight() const override;

  // Blocks, updating, until nothing is in flight or maxSeconds of real time have
  // passed; for shutdown and tests only. True when everything finished.
  bool WaitAll(double maxSeconds);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A client for tests: answers by scripted rules, after scripted real-time delays,
// and remembers every request it was sent.
class ScriptedHttpClient final : public IHttpClient {
 public:
  // Requests whose URL contains urlSubstring get this answer; when several rules
  // match, the one scripted last wins.
  void Respond(std::string urlSubstring, HttpResponse response, double delaySeconds = 0);
  // The answer when no rule matches; 200 with an empty body unless set.
  void SetDefaultResponse(HttpResponse response, double delaySeconds = 0);
  // The next request sent fails with this transport error, whatever the rules say.
  // Several calls queue up for the requests that follow.
  void FailNext(std::string error, double delaySeconds = 0);

  const std::vector<HttpRequest>& requests() const { return requests_; }

  void Send(HttpRequest request, HttpCallback done) override;
  void Update(double realDeltaSeconds) override;
  size_t inFlight() const override { return pending_.size(); }

 private:
  struct Rule {
    std::string urlSubstring;
    HttpResponse response;
    double delaySeconds = 0;
  };

  std::vector<Rule> rules_;
  Rule default_{"", HttpResponse{200, "", ""}, 0};
  std::deque<Rule> failures_;
  std::vector<HttpRequest> requests_;
  DelayedCalls pending_;
};

}  // namespace platform
