/*
 * Both sign-in classes turn a request into a queued call and answer it only when Update runs the
 * queue, so a caller never gets its callback from inside the request itself. The scripted one
 * settles which answer a request gets when the request is made, not when it is delivered.
 */
#include "platform/AppleSignIn.h"

namespace platform {

namespace {
void RunAll(std::deque<std::function<void()>>& pending) {
  // A delivered answer may start another request; it waits for the next Update.
  std::deque<std::function<void()>> now;
  // Swapping empties the member queue before any callback runs, so a callback can add to it
  // without disturbing the loop.
  now.swap(pending);
  for (auto& call : now) call();
}
}  // namespace

void UnsupportedAppleSignIn::LoginWithAppleId(const std::string&, Success, Failure failure) {
  pending_.push_back([failure] { failure({"NotHandled", "Apple ID sign-in is not supported on this platform"}); });
}

void UnsupportedAppleSignIn::QuickLogin(const std::string&, Success, Failure failure) {
  pending_.push_back([failure] { failure({"NotHandled", "Apple ID sign-in is not supported on this platform"}); });
}

void UnsupportedAppleSignIn::Update() { RunAll(pending_); }

void ScriptedAppleSignIn::AnswerWith(AppleCredential credential) {
  answers_.push_back({true, std::move(credential), {}});
}

void ScriptedAppleSignIn::FailWith(AppleSignInError error) { answers_.push_back({false, {}, std::move(error)}); }

void ScriptedAppleSignIn::Take(const std::string& kind, const std::string& hashedNonce, Success success,
                               Failure failure) {
  requests_.push_back({kind, hashedNonce});
  // The default used when the script is empty; otherwise the oldest queued answer replaces it and
  // is used up.
  Answer answer{false, {}, {"Canceled", "The user cancelled the sign-in"}};
  if (!answers_.empty()) {
    answer = std::move(answers_.front());
    answers_.pop_front();
  }
  // The answer and both callbacks are captured by value, since the request's arguments are gone by
  // the time Update runs this.
  pending_.push_back([answer, success, failure] {
    if (answer.ok) success(answer.credential);
    else failure(answer.error);
  });
}

void ScriptedAppleSignIn::LoginWithAppleId(const std::string& hashedNonce, Success success, Failure failure) {
  Take("full", hashedNonce, std::move(success), std::move(failure));
}

void ScriptedAppleSignIn::QuickLogin(const std::string& hashedNonce, Success success, Failure failure) {
  Take("quick", hashedNonce, std::move(success), std::move(failure));
}

void ScriptedAppleSignIn::Update() { RunAll(pending_); }

}  // namespace platform
