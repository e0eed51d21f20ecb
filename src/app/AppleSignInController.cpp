/*
 * Obtains an Apple credential and exchanges it for a backend user ID, which goes to the caller's
 * callback. Both login methods draw a raw nonce, send its hash through Manager, and keep the raw
 * text in the callback for PerformFirebaseAuthentication. HandleSignInWithUser then either passes
 * the user on or falls back to the local record. Update has to keep running, because the Apple
 * facility delivers its answers from there.
 */
#include "app/AppleSignInController.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>

#include "app/DatabaseController.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "platform/Services.h"

TV_REGISTER_BEHAVIOUR(AppleSignInController);

// The static string is built on first use and lives until exit, so the returned reference stays
// valid.
const std::string& AppleSignInController::NonceAlphabet() {
  // Digits, letters without the capital W, and "-", "." and "_": 64 characters,
  // so that a byte below 64 picks one with no bias.
  static const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";
  return alphabet;
}

bool AppleSignInController::IsSupported() { return platform::Services::AppleSignIn().IsSupported(); }

void AppleSignInController::Start() {
  platform::IAppleSignIn& apple = platform::Services::AppleSignIn();
  appleAuthManager_ = apple.IsSupported() ? &apple : nullptr;
  engine::Object::DontDestroyOnLoad(gameObject());
}

void AppleSignInController::Update() {
  // The installed facility may change between runs of tests; read it afresh.
  platform::IAppleSignIn& apple = platform::Services::AppleSignIn();
  appleAuthManager_ = apple.IsSupported() ? &apple : nullptr;
  // Unsupported too: its refusals are delivered here, on the main thread.
  apple.Update();
}

// Draws by rejection: a byte under 64 is used directly as an index and any other is skipped, so
// each character is equally likely. Byte 10 gives 'A', byte 200 gives nothing. About one byte in
// four is kept, so 32 characters take roughly eight rounds of 16 bytes. The loop ends only once
// the source has produced enough low bytes, which an injected `random` must do too.
std::string AppleSignInController::GenerateRandomString(int length, const RandomBytes& random) {
  if (length <= 0) throw std::invalid_argument("Expected nonce to have positive length");
  const std::string& alphabet = NonceAlphabet();
  std::string result;
  result.reserve(static_cast<size_t>(length));
  while (result.size() < static_cast<size_t>(length)) {
    uint8_t bytes[16];
    random(bytes, sizeof bytes);
    for (uint8_t b : bytes) {
      // The length can be reached in mid-buffer; the remaining bytes are thrown away.
      if (result.size() == static_cast<size_t>(length)) break;
      if (b < alphabet.size()) result += alphabet[b];
    }
  }
  return result;
}

std::string AppleSignInController::GenerateRandomString(int length) {
  return GenerateRandomString(length, [](uint8_t* bytes, size_t count) {
    // RAND_bytes returns 1 on success. Anything else throws, so that no nonce is built from an
    // unfilled buffer.
    if (RAND_bytes(bytes, static_cast<int>(count)) != 1)
      throw std::runtime_error("the cryptographic random source failed");
  });
}

std::string AppleSignInController::GenerateSHA256NonceFromRawNonce(const std::string& rawNonce) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(rawNonce.data()), rawNonce.size(), digest);
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(2 * SHA256_DIGEST_LENGTH);
  // Each byte becomes two digits, high half first: 0xA7 gives 10 and 7, written "a7". The 32-byte
  // digest so becomes 64 characters.
  for (unsigned char b : digest) {
    out += hex[b >> 4];
    out += hex[b & 15];
  }
  return out;
}

// Static, so the error callbacks can call it without a live controller. StartRun ignores the call
// when the run has already started.
void AppleSignInController::FallBackToLocal() {
  if (DatabaseController* db = DatabaseController::Instance()) {
    db->DespawnLoadingOverlay();
    db->StartRun(true);
  }
}

platform::IAppleSignIn& AppleSignInController::Manager() const {
  // Without a manager (unsupported platform) the platform's facility answers
  // every request with its refusal, which ends as an Apple error does.
  return appleAuthManager_ ? *appleAuthManager_ : platform::Services::AppleSignIn();
}

void AppleSignInController::PerformLoginWithAppleIdAndFirebase(FirebaseAuthCallback firebaseAuthCallback) {
  const std::string raw = GenerateRandomString(32);
  // The answer may arrive after this object is gone, so the callback holds a Ref and tests it
  // before use.
  engine::Ref<AppleSignInController> self(this);
  Manager().LoginWithAppleId(
      GenerateSHA256NonceFromRawNonce(raw),
      [self, raw, firebaseAuthCallback](const platform::AppleCredential& credential) {
        if (!self || !credential.isAppleId) return;
        // Only this full login stores the Apple user ID, and it does so before the backend has
        // accepted the credential.
        engine::Prefs::SetString(AppleUserIdKey, credential.userId);
        self->PerformFirebaseAuthentication(credential, raw, firebaseAuthCallback);
      },
      [](const platform::AppleSignInError& error) {
        engine::Log::Warning("Sign in with Apple failed " + error.code + " " + error.message);
        FallBackToLocal();
      });
}

// Follows the same nonce path as the full login, but stores no user ID, and a credential of
// another kind ends in the local record.
void AppleSignInController::AttemptQuickLogin(FirebaseAuthCallback firebaseAuthCallback) {
  const std::string raw = GenerateRandomString(32);
  engine::Ref<AppleSignInController> self(this);
  Manager().QuickLogin(
      GenerateSHA256NonceFromRawNonce(raw),
      [self, raw, firebaseAuthCallback](const platform::AppleCredential& credential) {
        if (!self) return;
        if (!credential.isAppleId) {
          FallBackToLocal();
          return;
        }
        self->PerformFirebaseAuthentication(credential, raw, firebaseAuthCallback);
      },
      [](const platform::AppleSignInError& error) {
        engine::Log::Warning("Quick Login Failed " + error.code + " " + error.message);
        FallBackToLocal();
      });
}

void AppleSignInController::PerformFirebaseAuthentication(const platform::AppleCredential& appleIdCredential,
                                                          const std::string& rawNonce,
                                                          FirebaseAuthCallback firebaseAuthCallback) {
  // Spawning replaces an overlay that is already up, so a caller that has shown one does not end
  // up with two.
  if (DatabaseController* db = DatabaseController::Instance()) db->SpawnLoadingOverlay();
  engine::Ref<AppleSignInController> self(this);
  platform::Services::Auth().SignInWithAppleCredential(
      appleIdCredential.identityToken, rawNonce, appleIdCredential.authorizationCode,
      [self, firebaseAuthCallback](const platform::AuthResult& result) {
        if (self) HandleSignInWithUser(result, firebaseAuthCallback);
      });
}

// On success the overlay stays up, since the callback carries the sign-in on. Cancelled and failed
// differ only in the log line; both load the local record.
void AppleSignInController::HandleSignInWithUser(const platform::AuthResult& task,
                                                 const FirebaseAuthCallback& firebaseUserCallback) {
  if (task.status == platform::AuthStatus::Success) {
    if (firebaseUserCallback) firebaseUserCallback(task.userId);
    return;
  }
  if (task.status == platform::AuthStatus::Cancelled) engine::Log::Warning("Firebase auth was canceled");
  else engine::Log::Warning("Firebase auth failed: " + task.error);
  FallBackToLocal();
}
