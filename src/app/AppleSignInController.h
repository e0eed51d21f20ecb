// Apple ID sign-in turned into a sign-in of the backend's authentication,
// with the nonce protocol: a random raw nonce stays here, its SHA-256 goes to
// Apple, and the raw nonce goes with Apple's identity token to the backend.
// Lives beside DatabaseController. Where the platform has no Apple ID
// sign-in, every request ends as an Apple error does: the local record loads.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "platform/AppleSignIn.h"
#include "platform/Authentication.h"

class AppleSignInController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(AppleSignInController, engine::Behaviour)

  static constexpr const char* AppleUserIdKey = "AppleUserId";
  using FirebaseAuthCallback = std::function<void(const std::string& firebaseUser)>;
  // Fills a buffer with bytes of a cryptographic random source.
  using RandomBytes = std::function<void(uint8_t* bytes, size_t count)>;

  void Start() override;
  void Update() override;

  void PerformLoginWithAppleIdAndFirebase(FirebaseAuthCallback firebaseAuthCallback);
  void AttemptQuickLogin(FirebaseAuthCallback firebaseAuthCallback);
  void PerformFirebaseAuthentication(const platform::AppleCredential& appleIdCredential, const std::string& rawNonce,
                                     FirebaseAuthCallback firebaseAuthCallback);
  static void HandleSignInWithUser(const platform::AuthResult& task, const FirebaseAuthCallback& firebaseUserCallback);

  // Throws std::invalid_argument "Expected nonce to have positive length" for length <= 0.
  static std::string GenerateRandomString(int length);
  // The same drawing from `random`, 16 bytes at a time; bytes of 64 or more are dropped.
  static std::string GenerateRandomString(int length, const RandomBytes& random);
  // Lower-case hexadecimal SHA-256 of the nonce's UTF-8 bytes.
  static std::string GenerateSHA256NonceFromRawNonce(const std::string& rawNonce);
  static const std::string& NonceAlphabet();

  // Whether this platform offers Apple ID sign-in; the Apple buttons show only then.
  static bool IsSupported();

 private:
  // Every failure ends so: overlay down, the local record loaded.
  static void FallBackToLocal();
  platform::IAppleSignIn& Manager() const;

  platform::IAppleSignIn* appleAuthManager_ = nullptr;
};
