/*
 * Both sign-in routes end in Resolve, which applies the forced outcome, looks the token up and
 * records the current user under the mutex. They differ in when and where: the Apple route
 * resolves at the next Update, the token route resolves at once and only reports from a worker
 * thread.
 */
#include "platform/Authentication.h"

#include <thread>

namespace platform {

// Only a success with a known token changes the current user; a failed or cancelled attempt leaves
// the earlier one signed in.
AuthResult ScriptedAuthentication::Resolve(const std::string& token) {
  std::lock_guard lock(mutex_);
  AuthResult result;
  result.status = outcome_;
  if (outcome_ == AuthStatus::Cancelled) {
    result.error = "the sign-in was cancelled";
  } else if (outcome_ == AuthStatus::Success) {
    auto it = users_.find(token);
    if (it == users_.end()) {
      result.status = AuthStatus::Failed;
      result.error = "unknown credential";
    } else {
      result.userId = it->second;
      current_ = it->second;
    }
  } else {
    result.error = "the sign-in failed";
  }
  return result;
}

void ScriptedAuthentication::SignInWithAppleCredential(const std::string& idToken, const std::string& rawNonce,
                                                       const std::string& /*authorizationCode*/,
                                                       std::function<void(const AuthResult&)> done) {
  {
    std::lock_guard lock(mutex_);
    nonces_.push_back(rawNonce);
  }
  pending_.Add(0, [this, idToken, done = std::move(done)] { done(Resolve(idToken)); });
}

void ScriptedAuthentication::SignInWithAccessToken(const std::string& token,
                                                   std::function<void(const AuthResult&)> done) {
  AuthResult result = Resolve(token);
  // The thread captures the result by value and never touches this object, so it may outlive it.
  std::thread([result, done = std::move(done)] { done(result); }).detach();
}

std::optional<std::string> ScriptedAuthentication::CurrentUser() const {
  std::lock_guard lock(mutex_);
  return current_;
}

void ScriptedAuthentication::SignOut() {
  std::lock_guard lock(mutex_);
  current_.reset();
}

}  // namespace platform
