// The platform's Apple ID sign-in facility. Results are delivered from Update,
// on the main thread. This desktop platform has none: the default stand-in
// reports itself unsupported; tests script the answers with ScriptedAppleSignIn.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct AppleCredential {
  bool isAppleId = true;  // false: another kind of credential came back
  std::string userId;
  std::string identityToken;      // UTF-8 bytes
  std::string authorizationCode;  // UTF-8 bytes
};

struct AppleSignInError {
  std::string code;  // the authorisation error code's name
  std::string message;
};

class IAppleSignIn {
 public:
  using Success = std::function<void(const AppleCredential&)>;
  using Failure = std::function<void(const AppleSignInError&)>;

  virtual ~IAppleSignIn() = default;
  virtual bool IsSupported() const = 0;
  // Asks for the full name and e-mail address, with the hashed nonce and no state.
  virtual void LoginWithAppleId(const std::string& hashedNonce, Success success, Failure failure) = 0;
  virtual void QuickLogin(const std::string& hashedNonce, Success success, Failure failure) = 0;
  virtual void Update() = 0;
};

class UnsupportedAppleSignIn final : public IAppleSignIn {
 public:
  bool IsSupported() const override { return false; }
  void LoginWithAppleId(const std::string&, Success, Failure failure) override;
  void QuickLogin(const std::string&, Success, Failure failure) override;
  void Update() override;

 private:
  std::deque<std::function<void()>> pending_;
};

// A supported facility whose next answers are queued by the test: each request
// takes the next scripted answer (an error "Canceled" when none is left) and
// delivers it at the following Update.
class ScriptedAppleSignIn final : public IAppleSignIn {
 public:
  void AnswerWith(AppleCredential credential);
  void FailWith(AppleSignInError error);
  // The hashed nonces of the requests, in order, with "full" or "quick".
  struct Request {
    std::string kind;
    std::string hashedNonce;
  };
  const std::vector<Request>& requests() const { return requests_; }

  bool IsSupported() const override { return true; }
  void LoginWithAppleId(const std::string& hashedNonce, Success success, Failure failure) override;
  void QuickLogin(const std::string& hashedNonce, Success success, Failure failure) override;
  void Update() override;

 private:
  struct Answer {
    bool ok;
    AppleCredential credential;
    AppleSignInError error;
  };
  void Take(const std::string& kind, const std::string& hashedNonce, Success success, Failure failure);

  std::deque<Answer> answers_;
  std::deque<std::function<void()>> pending_;
  std::vector<Request> requests_;
};

}  // namespace platform
