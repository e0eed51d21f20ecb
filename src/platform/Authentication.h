// The hosted backend's authentication as the sign-ins use it. A credential
// sign-in completes on the main thread (from Update); a token sign-in
// completes on a worker thread, as the hosted service's does.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/DelayedCalls.h"

namespace platform {

enum class AuthStatus { Success, Cancelled, Failed };

struct AuthResult {
  AuthStatus status = AuthStatus::Failed;
  std::string userId;  // the signed-in user on success
  std::string error;
};

class IAuthentication {
 public:
  virtual ~IAuthentication() = default;
  // Signs in with an Apple credential; `done` runs from Update.
  virtual void SignInWithAppleCredential(const std::string& idToken, const std::string& rawNonce,
                                         const std::string& authorizationCode,
                                         std::function<void(const AuthResult&)> done) = 0;
  // Signs in with a social-network access token; `done` runs on a worker thread.
  virtual void SignInWithAccessToken(const std::string& token, std::function<void(const AuthResult&)> done) = 0;
  virtual std::optional<std::string> CurrentUser() const = 0;
  virtual void SignOut() = 0;
  virtual void Update(double realDeltaSeconds) = 0;
};

// The stand-in: users are known by the identity token (or access token) that
// signs them in; an unknown token fails. The outcome can be forced.
class ScriptedAuthentication final : public IAuthentication {
 public:
  void AddUser(const std::string& token, const std::string& userId) { users_[token] = userId; }
  // Every later sign-in ends so (Success: as the token decides).
  void SetOutcome(AuthStatus status) { outcome_ = status; }
  // The raw nonces that came with Apple credentials, in order.
  const std::vector<std::string>& nonces() const { return nonces_; }

  void SignInWithAppleCredential(const std::string& idToken, const std::string& rawNonce,
                                 const std::string& authorizationCode,
                                 std::function<void(const AuthResult&)> done) override;
  void SignInWithAccessToken(const std::string& token, std::function<void(const AuthResult&)> done) override;
  std::optional<std::string> CurrentUser() const override;
  void SignOut() override;
  void Update(double realDeltaSeconds) override { pending_.Advance(realDeltaSeconds); }

 private:
  AuthResult Resolve(const std::string& token);

  mutable std::mutex mutex_;
  std::map<std::string, std::string> users_;
  AuthStatus outcome_ = AuthStatus::Success;
  std::optional<std::string> current_;
  std::vector<std::string> nonces_;
  DelayedCalls pending_;
};

}  // namespace platform
