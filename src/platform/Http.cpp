/*
 * Sends HTTP requests without blocking: Send only queues or starts work, and callbacks run from
 * Update, which drives the transfers. The curl client keeps each Transfer at a fixed heap address,
 * because libcurl holds pointers into it until its handle is cleaned up. Failures to start take
 * the same path as finished transfers, so a caller sees one kind of completion. The scripted
 * client keeps that timing with prepared answers and no network.
 */
#include "platform/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <string_view>

#include "platform/PlatformLog.h"

namespace platform {

using detail::LogLevel;
using detail::LogLine;

// ---------------------------------------------------------------- CurlHttpClient

namespace {

// The result is remembered with the static, so a failed set-up is not tried again and later
// clients get no multi handle either.
bool InitCurlOnce() {
  // libcurl's global set-up is not thread-safe; a function-local static makes it
  // happen once, before the first client exists.
  static const bool initialised = [] {
    const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (code != CURLE_OK) {
      LogLine(LogLevel::Error, std::string("HTTP: libcurl failed to initialise: ") + curl_easy_strerror(code));
    }
    return code == CURLE_OK;
  }();
  return initialised;
}

}  // namespace

struct CurlHttpClient::Impl {
  struct Transfer {
    HttpRequest request;  // owns the body curl reads from while the transfer runs
    HttpCallback done;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string responseBody;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;

    // The handle goes first because it still refers to the header list; freeing a null list does
    // nothing.
    ~Transfer() {
      if (easy) curl_easy_cleanup(easy);
      curl_slist_free_all(headers);
    }
  };

  struct Completion {
    HttpCallback done;
    HttpResponse response;
  };

  // Called by libcurl for each piece of the body. With a limit of 1000 and 900 bytes held, a piece
  // of 200 would make 1100, so none of it is kept and the transfer stops. A limit of 0 means no
  // limit.
  static size_t AppendBody(char* data, size_t size, size_t count, void* target) {
    auto* t = static_cast<Transfer*>(target);
    const size_t bytes = size * count;
    const size_t limit = t->request.maxBodyBytes;
    if (limit > 0 && t->responseBody.size() + bytes > limit) {
      t->tooLarge = true;
      return 0;  // ends the transfer with a write error
    }
    t->responseBody.append(data, bytes);
    return bytes;
  }

  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> running;
  // Requests that could not even be started; they still complete from Update.
  std::vector<Completion> refused;

  // Handles must leave the multi handle before they are cleaned up, and the multi handle goes
  // last. Transfers still running are dropped without calling their callbacks.
  ~Impl() {
    for (auto& transfer : running) curl_multi_remove_handle(multi, transfer->easy);
    running.clear();
    if (multi) curl_multi_cleanup(multi);
  }

  // On false the caller drops the Transfer, whose destructor frees whatever was set up so far.
  bool Start(Transfer& t) {
    t.easy = curl_easy_init();
    if (!t.easy) return false;
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, t.request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    // Only the web's own schemes: an address from a reply must not reach files or other services.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Signals would interrupt the game; time-outs still work without them.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Redirects are not followed: a reply must not choose where the next
    // request (and its body) goes; a 3xx comes back as it stands.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // 2.5 seconds becomes 2500. Zero, negative values and anything under a millisecond become 0,
    // which libcurl takes as no time limit for the transfer.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(t.request.timeoutSeconds, 0.0) * 1000.0));

    if (t.request.method == "GET") {
      curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else {
      // The explicit size lets a body contain zero bytes. POSTFIELDS does not copy, so the
      // request's body must stay unchanged until the transfer ends. Other methods, such as PUT,
      // send their body the same way under their own name.
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.request.body.c_str());
      if (t.request.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, t.request.method.c_str());
    }

    bool hasExpect = false;
    for (const auto& [name, value] : t.request.headers) {
      t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
      // Header names compare without regard to case, so a caller's "expect" also counts.
      hasExpect = hasExpect || curl_strequal(name.c_str(), "Expect");
    }
    // Larger bodies would otherwise wait for a "100 Continue" many servers never send.
    if (!hasExpect) t.headers = curl_slist_append(t.headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);

    return curl_multi_add_handle(multi, e) == CURLM_OK;
  }

  // The size check comes first because stopping an oversized body also yields a curl write error,
  // which would hide the real cause. A 404 keeps its body and gets the error "HTTP 404"; a 3xx
  // gets no error. The status stays 0 when no reply arrived.
  static HttpResponse ResponseOf(Transfer& t, CURLcode result) {
    HttpResponse response;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &response.status);
    response.body = std::move(t.responseBody);
    if (t.tooLarge) {
      response.error = "reply body over " + std::to_string(t.request.maxBodyBytes) + " bytes";
    } else if (result != CURLE_OK) {
      response.error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(result);
    } else if (response.status >= 400) {
      response.error = "HTTP " + std::to_string(response.status);
    }
    return response;
  }
};

CurlHttpClient::CurlHttpClient() : impl_(std::make_unique<Impl>()) {
  if (InitCurlOnce()) impl_->multi = curl_multi_init();
  if (!impl_->multi) LogLine(LogLevel::Error, "HTTP: no libcurl multi handle; every request will fail");
}

CurlHttpClient::~CurlHttpClient() = default;

void CurlHttpClient::Send(HttpRequest request, HttpCallback done) {
  auto transfer = std::make_unique<Impl::Transfer>();
  transfer->request = std::move(request);
  transfer->done = std::move(done);
  // The request was moved into the transfer before Start, which hands libcurl pointers into it;
  // moving the unique_ptr later leaves those pointers valid.
  if (!impl_->multi || !impl_->Start(*transfer)) {
    LogLine(LogLevel::Error, "HTTP: could not start " + transfer->request.method + " " + transfer->request.url);
    impl_->refused.push_back({std::move(transfer->done), HttpResponse{0, "", "could not start the request"}});
    return;
  }
  impl_->running.push_back(std::move(transfer));
}

void CurlHttpClient::Update(double /*realDeltaSeconds*/) {
  // Taken out of the member first, so a request refused during a callback waits for the next
  // Update.
  std::vector<Impl::Completion> finished = std::move(impl_->refused);
  impl_->refused.clear();

  if (impl_->multi && !impl_->running.empty()) {
    int stillRunning = 0;
    const CURLMcode code = curl_multi_perform(impl_->multi, &stillRunning);
    if (code != CURLM_OK) LogLine(LogLevel::Error, std::string("HTTP: ") + curl_multi_strerror(code));

    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      CURL* easy = message->easy_handle;
      const CURLcode result = message->data.result;  // the message dies with the handle's removal
      Impl::Transfer* transfer = nullptr;
      curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
      curl_multi_remove_handle(impl_->multi, easy);

      auto it = std::find_if(impl_->running.begin(), impl_->running.end(),
                             [transfer](const auto& t) { return t.get() == transfer; });
      if (it == impl_->running.end()) continue;
      // The callback and the reply are taken out before the erase, which destroys the Transfer and
      // its handle.
      finished.push_back({std::move((*it)->done), Impl::ResponseOf(**it, result)});
      impl_->running.erase(it);
    }
  }

  // Completions run last, so that one which sends again finds the client in order.
  for (auto& completion : finished) {
    if (completion.done) completion.done(completion.response);
  }
}

// Requests whose callbacks are being run have already left both lists and are not counted.
size_t CurlHttpClient::inFlight() const { return impl_->running.size() + impl_->refused.size(); }

// Callbacks run inside this call, and requests they send are waited for too. A limit of 0 still
// gives one Update.
bool CurlHttpClient::WaitAll(double maxSeconds) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto last = start;
  while (true) {
    const auto now = Clock::now();
    Update(std::chrono::duration<double>(now - last).count());
    last = now;
    if (inFlight() == 0) return true;
    const double left = maxSeconds - std::chrono::duration<double>(Clock::now() - start).count();
    if (left <= 0) return false;
    if (impl_->refused.empty() && impl_->multi) {
      // Wakes at least every 50 ms: with 0.2 seconds left it waits up to 50, with 0.0005 left it
      // waits 1, so the loop neither oversleeps much nor spins.
      const int waitMs = static_cast<int>(std::clamp(left * 1000.0, 1.0, 50.0));
      curl_multi_poll(impl_->multi, nullptr, 0, waitMs, nullptr);
    }
  }
}

// ------------------------------------------------------------ ScriptedHttpClient

void ScriptedHttpClient::Respond(std::string urlSubstring, HttpResponse response, double delaySeconds) {
  rules_.push_back({std::move(urlSubstring), std::move(response), delaySeconds});
}

void ScriptedHttpClient::SetDefaultResponse(HttpResponse response, double delaySeconds) {
  default_ = {"", std::move(response), delaySeconds};
}

void ScriptedHttpClient::FailNext(std::string error, double delaySeconds) {
  failures_.push_back({"", HttpResponse{0, "", std::move(error)}, delaySeconds});
}

void ScriptedHttpClient::Send(HttpRequest request, HttpCallback done) {
  Rule answer = default_;
  // A queued failure comes first and is used once, whatever the address. Otherwise the newest rule
  // whose text occurs in the URL wins, so a later Respond overrides an earlier one, and the
  // default answers the rest.
  if (!failures_.empty()) {
    answer = std::move(failures_.front());
    failures_.pop_front();
  } else {
    auto match = std::find_if(rules_.rbegin(), rules_.rend(), [&](const Rule& rule) {
      return request.url.find(rule.urlSubstring) != std::string::npos;
    });
    if (match != rules_.rend()) answer = *match;
  }
  // Recorded only now, since the move empties the URL that the rules were matched against.
  requests_.push_back(std::move(request));
  pending_.Add(answer.delaySeconds, [done = std::move(done), response = std::move(answer.response)] {
    if (done) done(response);
  });
}

void ScriptedHttpClient::Update(double realDeltaSeconds) { pending_.Advance(realDeltaSeconds); }

}  // namespace platform
