/*
 * Drives CurlHttpClient over real loopback connections, with an httplib server on its own thread
 * and the client pumped from the test's thread. Tests send requests, let WaitAll and Update
 * deliver the results, then compare what Completions gathered with what the server recorded. The
 * server's handlers and the test share state under one mutex; the completions take no lock because
 * they are expected on the pumping thread. Two tests stand outside the fixture: one needs a port
 * that refuses connections, the other destroys the client while a request is still open.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/Http.h"
#include "support/LoopbackServer.h"

namespace {

using platform::CurlHttpClient;
using platform::HttpRequest;
using platform::HttpResponse;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Longer than the 5 seconds that Get allows a request by default and that the holding routes wait,
// so a stuck request ends by itself before WaitAll gives up.
constexpr double kWaitLimitSeconds = 10;

struct ReceivedRequest {
  std::string method;
  std::string body;
  std::string contentType;
  std::string gameHeader;
};

// A loopback HTTP server on a free port, run on its own thread for one test.
class LocalServer : public engine::testing::LoopbackServer {
 public:
  LocalServer() {
    server().Post("/echo", [this](const httplib::Request& request, httplib::Response& response) {
      {
        // Handlers run off the test's thread. The request is recorded before the reply is filled
        // in, so a client that has its answer will find its request in received().
        std::lock_guard lock(mutex_);
        received_.push_back({request.method, request.body, request.get_header_value("Content-Type"),
                             request.get_header_value("X-Game")});
      }
      response.set_content(request.body, "text/plain");
    });
    // Sends the client on to another path of the same server.
    server().Post("/moved",
                  [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/echo", 307); });
    server().Get("/broken", [](const httplib::Request&, httplib::Response& response) {
      response.status = 500;
      response.set_content("server fault", "text/plain");
    });
    server().Get("/held", [this](const httplib::Request&, httplib::Response& response) {
      std::unique_lock lock(mutex_);
      // The predicate covers spurious wake-ups and a release that came before the wait began. The
      // 5 seconds free the handler when nobody releases it.
      released_.wait_for(lock, std::chrono::seconds(5), [this] { return release_; });
      response.set_content("late", "text/plain");
    });
    // Answers "together" only when a second request arrives while the first is held.
    server().Get("/pair", [this](const httplib::Request&, httplib::Response& response) {
      // Waiting gives up the mutex, which lets a second handler in. The first arrival makes the
      // count 1 and waits; the second makes it 2, wakes the first and passes its own check at
      // once, so both answer "together". The count is never lowered, so only the first arrival on
      // a server can be held.
      std::unique_lock lock(mutex_);
      ++pairArrivals_;
      pairArrived_.notify_all();
      const bool together = pairArrived_.wait_for(lock, std::chrono::seconds(5), [this] { return pairArrivals_ >= 2; });
      response.set_content(together ? "together" : "alone", "text/plain");
    });
    // Comes after the routes are registered, so no request meets a half-built table.
    Start();
  }

  // Lets a handler still waiting in /held return at once instead of sitting out its 5 seconds. The
  // flag is set under the mutex so that a handler between its check and its sleep cannot miss the
  // wake-up. Stop has to run here and not be left to the base class, because the handlers use
  // members that are already gone when the base destructor runs.
  ~LocalServer() override {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
    Stop();
  }

  // Returns a copy made under the lock, so the caller can read it while the server goes on.
  std::vector<ReceivedRequest> received() {
    std::lock_guard lock(mutex_);
    return received_;
  }

 private:
  // Guards release_, pairArrivals_ and received_, and is the mutex both condition variables wait
  // with.
  std::mutex mutex_;
  std::condition_variable released_;
  std::condition_variable pairArrived_;
  bool release_ = false;
  int pairArrivals_ = 0;
  std::vector<ReceivedRequest> received_;
};

// Every completion of one request, with the thread it ran on.
struct Completions {
  std::vector<HttpResponse> responses;
  std::vector<std::thread::id> threads;

  // The callback keeps a pointer to this object, so the object must neither move nor end before
  // the client has delivered or dropped the request.
  platform::HttpCallback Record() {
    return [this](const HttpResponse& response) {
      responses.push_back(response);
      threads.push_back(std::this_thread::get_id());
    };
  }
};

// Leaves the method at HttpRequest's default, which has to be GET for the server's Get routes to
// answer.
HttpRequest Get(std::string url, double timeoutSeconds = 5) {
  HttpRequest request;
  request.url = std::move(url);
  request.timeoutSeconds = timeoutSeconds;
  return request;
}

class CurlHttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.running()); }

  // Runs the client to the end and then some more frames: a completion must
  // not come twice.
  void Finish() {
    // A failed ASSERT leaves only this function and the test body goes on, so tests still check
    // the number of responses before they index into them.
    ASSERT_TRUE(client.WaitAll(kWaitLimitSeconds));
    for (int frame = 0; frame < 3; ++frame) client.Update(0.016);
  }

  // Declared before the client so that it is destroyed after it: the client never outlives the
  // server it talks to.
  LocalServer server;
  CurlHttpClient client;
};

// Non-ASCII text, trailing white space and the double space inside a header value must all survive
// unchanged. The echo route sends the body back, so both directions are compared.
TEST_F(CurlHttpClientTest, PostBodyAndHeadersArriveExactly) {
  // Long enough that curl would otherwise ask the server for "100 Continue" first.
  std::string body = R"({"appId":"0123456789abcdef01234567","name":"3_12_0","note":"crème brûlée"})";
  while (body.size() < 4000) body += " \t\r\n";
  HttpRequest request;
  request.method = "POST";
  request.url = server.Url("/echo");
  request.headers = {{"Content-Type", "application/json"}, {"X-Game", "tolvenari  1"}};
  request.body = body;

  Completions completions;
  client.Send(request, completions.Record());
  // Send counts the request at once but must not run the completion itself, however fast the
  // server is.
  EXPECT_EQ(client.inFlight(), 1u);
  EXPECT_THAT(completions.responses, IsEmpty());
  Finish();

  ASSERT_EQ(completions.responses.size(), 1u);
  const HttpResponse& response = completions.responses[0];
  EXPECT_TRUE(response.ok()) << response.error;
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, body);
  EXPECT_EQ(completions.threads[0], std::this_thread::get_id());
  EXPECT_EQ(client.inFlight(), 0u);

  const auto received = server.received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].body, body);
  EXPECT_EQ(received[0].contentType, "application/json");
  EXPECT_EQ(received[0].gameHeader, "tolvenari  1");
}

TEST_F(CurlHttpClientTest, ServerErrorStatusIsAnError) {
  Completions completions;
  client.Send(Get(server.Url("/broken")), completions.Record());
  Finish();

  ASSERT_EQ(completions.responses.size(), 1u);
  const HttpResponse& response = completions.responses[0];
  // The exchange itself worked, yet a 500 counts as a failure: the error text is made from the
  // status, and the server's body is still handed over.
  EXPECT_FALSE(response.ok());
  EXPECT_EQ(response.status, 500);
  EXPECT_EQ(response.error, "HTTP 500");
  EXPECT_EQ(response.body, "server fault");
}

TEST_F(CurlHttpClientTest, ARedirectIsAnsweredAsItStandsAndNotFollowed) {
  // The server's reply must not pick where the game's data goes next.
  HttpRequest request;
  // A 307 keeps method and body, so a client that followed it would post the same body to /echo
  // and leave a record there. The empty record is what proves that it stopped.
  request.method = "POST";
  request.url = server.Url("/moved");
  request.body = R"({"name":"1_1_0"})";
  Completions completions;
  client.Send(request, completions.Record());
  Finish();

  ASSERT_EQ(completions.responses.size(), 1u);
  EXPECT_FALSE(completions.responses[0].ok());
  EXPECT_EQ(completions.responses[0].status, 307);
  EXPECT_THAT(server.received(), IsEmpty());
}

TEST_F(CurlHttpClientTest, ServerSlowerThanTheTimeOutGivesATimeOutError) {
  Completions completions;
  // The handler holds its answer for up to 5 seconds, so 0.2 seconds run out first. Status 0
  // stands for no HTTP answer at all.
  client.Send(Get(server.Url("/held"), 0.2), completions.Record());
  Finish();

  ASSERT_EQ(completions.responses.size(), 1u);
  const HttpResponse& response = completions.responses[0];
  EXPECT_FALSE(response.ok());
  EXPECT_EQ(response.status, 0);
  EXPECT_THAT(response.error, HasSubstr("timed out"));
}

TEST_F(CurlHttpClientTest, TwoRequestsInFlightBothComplete) {
  Completions first;
  Completions second;
  client.Send(Get(server.Url("/pair")), first.Record());
  client.Send(Get(server.Url("/pair")), second.Record());
  // Both must be open at once: if the second waited for the first to finish, the first could not
  // be answered "together".
  EXPECT_EQ(client.inFlight(), 2u);
  Finish();

  ASSERT_EQ(first.responses.size(), 1u);
  ASSERT_EQ(second.responses.size(), 1u);
  EXPECT_EQ(first.responses[0].body, "together");
  EXPECT_EQ(second.responses[0].body, "together");
}

TEST_F(CurlHttpClientTest, CompletionMaySendAgain) {
  Completions second;
  bool firstDone = false;
  // The completion calls back into the client that is running it. The new request must be accepted
  // there and delivered within the same Finish.
  client.Send(Get(server.Url("/broken")), [&](const HttpResponse&) {
    firstDone = true;
    client.Send(Get(server.Url("/broken")), second.Record());
  });
  Finish();

  EXPECT_TRUE(firstDone);
  ASSERT_EQ(second.responses.size(), 1u);
  EXPECT_EQ(second.responses[0].status, 500);
}

// A port that is bound but never listens refuses every connection.
class ClosedPort {
 public:
  // Binding with port 0, left by the zeroed address, lets the system pick a free port, and
  // getsockname reads back which one. The socket stays open for the object's life so that no other
  // program is given the port meanwhile. If either call fails, port_ stays 0, which the test
  // checks for first.
  ClosedPort() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      port_ = ntohs(address.sin_port);
    }
  }
  ~ClosedPort() { ::close(socket_); }
  int port() const { return port_; }

 private:
  int socket_;
  int port_ = 0;
};

TEST(CurlHttpClientFailures, UnreachableAndMalformedAddressesFailFromUpdateOnly) {
  ClosedPort closed;
  ASSERT_NE(closed.port(), 0);
  CurlHttpClient client;
  Completions unreachable;
  Completions malformed;
  client.Send(Get("http://127.0.0.1:" + std::to_string(closed.port()) + "/api/user/event"), unreachable.Record());
  // This address can be refused without any network traffic, yet its failure must also wait for
  // the pump and not come from inside Send.
  client.Send(Get("no-such-scheme://127.0.0.1/"), malformed.Record());
  EXPECT_THAT(unreachable.responses, IsEmpty());
  EXPECT_THAT(malformed.responses, IsEmpty());

  ASSERT_TRUE(client.WaitAll(kWaitLimitSeconds));
  for (int frame = 0; frame < 3; ++frame) client.Update(0.016);

  for (const Completions* completions : {&unreachable, &malformed}) {
    ASSERT_EQ(completions->responses.size(), 1u);
    EXPECT_FALSE(completions->responses[0].ok());
    EXPECT_EQ(completions->responses[0].status, 0);
    EXPECT_THAT(completions->responses[0].error, Not(IsEmpty()));
    EXPECT_EQ(completions->threads[0], std::this_thread::get_id());
  }
}

TEST(CurlHttpClientShutdown, RequestsInFlightAtDestructionNeverComplete) {
  LocalServer server;
  ASSERT_TRUE(server.running());
  Completions completions;
  {
    // The inner scope destroys the client while /held is still holding its answer. The completions
    // live outside it, so a callback run by the destructor would be seen.
    CurlHttpClient client;
    client.Send(Get(server.Url("/held")), completions.Record());
    client.Update(0.016);
    EXPECT_EQ(client.inFlight(), 1u);
  }
  EXPECT_THAT(completions.responses, IsEmpty());
}

}  // namespace
