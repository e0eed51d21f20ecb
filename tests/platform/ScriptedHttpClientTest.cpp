#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Http.h"

namespace {

using platform::HttpRequest;
using platform::HttpResponse;
using platform::ScriptedHttpClient;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

HttpRequest Post(std::string url, std::string body = "") {
  HttpRequest request;
  request.method = "POST";
  request.url = std::move(url);
  request.body = std::move(body);
  return request;
}

// What each completion saw, in the order they ran: "<label>:<status>:<body or error>".
struct Log {
  std::vector<std::string> lines;

  // Copies the label but keeps a pointer to this object, which must therefore outlive the client's
  // pending requests.
  platform::HttpCallback Record(std::string label) {
    return [this, label](const HttpResponse& r) {
      lines.push_back(label + ":" + std::to_string(r.status) + ":" + (r.error.empty() ? r.body : r.error));
    };
  }
};

TEST(ScriptedHttpClient, DelayedAnswersCompleteOutOfOrderFromUpdate) {
  ScriptedHttpClient http;
  http.Respond("/api/user/event", {200, "event", ""}, 2.0);
  http.Respond("/api/user/trackscreen", {200, "screen", ""}, 0.5);
  Log log;
  http.Send(Post("http://tracking.test/api/user/event"), log.Record("a"));
  http.Send(Post("http://tracking.test/api/user/trackscreen"), log.Record("b"));
  // No rule matches this address, so it gets the default answer, status 200 with an empty body and
  // no delay, and overtakes the two sent before it.
  http.Send(Post("http://tracking.test/other"), log.Record("c"));

  EXPECT_THAT(log.lines, IsEmpty());
  EXPECT_EQ(http.inFlight(), 3u);
  http.Update(0);
  EXPECT_THAT(log.lines, ElementsAre("c:200:"));
  // At 1.0 second only the 0.5 second answer is due. The first request needs 2.0, reached by the
  // two half seconds below: 1.0 + 0.5 + 0.5.
  http.Update(1.0);
  EXPECT_THAT(log.lines, ElementsAre("c:200:", "b:200:screen"));
  EXPECT_EQ(http.inFlight(), 1u);
  http.Update(0.5);
  http.Update(0.5);
  EXPECT_THAT(log.lines, ElementsAre("c:200:", "b:200:screen", "a:200:event"));
  EXPECT_EQ(http.inFlight(), 0u);
}

TEST(ScriptedHttpClient, FailuresRulesAndDefaultPickTheAnswer) {
  ScriptedHttpClient http;
  http.SetDefaultResponse({404, "", "HTTP 404"});
  http.Respond("/api/", {200, "general", ""});
  // This address also matches the "/api/" rule; the longer rule, added later, must win.
  http.Respond("/api/giftcodev2/check", {200, R"({"code":0})", ""});
  // Each failure is used up by one request, in order. The first two requests take them although a
  // rule matches, the third gets the gift code rule, the fourth the general one and the last the
  // default 404.
  http.FailNext("Couldn't connect to server");
  http.FailNext("Operation timed out");
  Log log;
  for (const char* path : {"/api/user/event", "/api/user/event", "/api/giftcodev2/check", "/api/user/event", "/x"}) {
    http.Send(Post(std::string("http://tracking.test") + path), log.Record(path));
  }
  http.Update(0);

  EXPECT_THAT(log.lines,
              ElementsAre("/api/user/event:0:Couldn't connect to server", "/api/user/event:0:Operation timed out",
                          R"(/api/giftcodev2/check:200:{"code":0})", "/api/user/event:200:general", "/x:404:HTTP 404"));
}

TEST(ScriptedHttpClient, RecordsRequestsAndDeliversResendsAtTheNextUpdate) {
  ScriptedHttpClient http;
  Log log;
  HttpRequest first = Post("http://tracking.test/api/user/event", R"({"value":"start"})");
  first.headers = {{"Content-Type", "application/json"}};
  // The request sent from inside the completion has no delay, yet must wait for the next Update.
  // Otherwise a completion that keeps resending would never let Update return.
  http.Send(first, [&](const HttpResponse&) {
    log.lines.push_back("first");
    http.Send(Post("http://tracking.test/again"), log.Record("again"));
  });
  http.Update(0);
  EXPECT_THAT(log.lines, ElementsAre("first"));
  http.Update(0);
  EXPECT_THAT(log.lines, ElementsAre("first", "again:200:"));

  ASSERT_EQ(http.requests().size(), 2u);
  EXPECT_EQ(http.requests()[0].method, "POST");
  EXPECT_EQ(http.requests()[0].url, first.url);
  EXPECT_EQ(http.requests()[0].body, first.body);
  EXPECT_EQ(http.requests()[0].headers, first.headers);
  EXPECT_EQ(http.requests()[1].url, "http://tracking.test/again");
}

}  // namespace
