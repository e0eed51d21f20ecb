/*
 * Tests the nonce helpers as plain functions, then plays whole sign-ins through a TitleWorld. The
 * world's scripted Apple facility and auth backend keep what they were sent, so a test sets their
 * answers, starts a sign-in, steps until a scene is requested or time has passed, and then reads
 * the requests, the preferences and the current user. The failure table puts a refusal at either
 * of the two stages and demands the same ending for each.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

#include "app/AppleSignInController.h"
#include "app/TitleFixture.h"
#include "platform/AppleSignIn.h"
#include "ui/UIController.h"

namespace {

using titletest::TitleWorld;

TEST(Nonce, HashMatchesSha256TestVectors) {
  struct Vector {
    const char* text;
    const char* digest;
  };
  // The third text is 56 bytes long. SHA-256 adds a marker byte and an 8-byte length, and 56 + 1 +
  // 8 = 65 no longer fits one 64-byte block, so this row covers padding that spills into a second
  // block.
  const Vector vectors[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
  };
  for (const Vector& v : vectors)
    EXPECT_EQ(AppleSignInController::GenerateSHA256NonceFromRawNonce(v.text), v.digest) << v.text;
}

TEST(Nonce, AlphabetHasSixtyFourDistinctCharacters) {
  const std::string& a = AppleSignInController::NonceAlphabet();
  EXPECT_EQ(a.size(), 64u);
  // A set drops repeats, so a size of 64 here means that every index from 0 to 63 gives its own
  // character.
  EXPECT_EQ(std::set<char>(a.begin(), a.end()).size(), 64u);
  for (char c : a) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_') << c;
}

TEST(Nonce, DropsBytesOfSixtyFourOrMoreAndDrawsSixteenAtATime) {
  // Two draws: 16 bytes with three usable ones, then 16 usable ones.
  std::vector<std::vector<uint8_t>> draws = {
      {0, 64, 200, 63, 255, 128, 64, 65, 100, 1, 250, 70, 80, 90, 110, 120},
      {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
  };
  size_t next = 0;
  int calls = 0;
  const std::string nonce = AppleSignInController::GenerateRandomString(5, [&](uint8_t* bytes, size_t count) {
    // An ASSERT inside the lambda leaves only the lambda. Here that is enough to keep the copy
    // below from writing 16 bytes into a buffer of another size.
    ASSERT_EQ(count, 16u);
    ++calls;
    std::copy(draws[next].begin(), draws[next].end(), bytes);
    ++next;
  });
  const std::string& a = AppleSignInController::NonceAlphabet();
  // Of the first draw only 0, 63 and 1 are below 64, which gives three characters. The second draw
  // supplies 2 and 3, and its other fourteen bytes go unused because the length of 5 is reached.
  const std::string expected = {a[0], a[63], a[1], a[2], a[3]};
  EXPECT_EQ(nonce, expected);
  EXPECT_EQ(calls, 2);
}

TEST(Nonce, RandomNoncesHaveTheAskedLengthFromTheAlphabetAndRefuseNonPositiveLengths) {
  const std::string& a = AppleSignInController::NonceAlphabet();
  const std::string first = AppleSignInController::GenerateRandomString(32);
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(first.find_first_not_of(a), std::string::npos);
  // Two honest draws of 32 characters out of 64 symbols practically never match, so an equal pair
  // means the source repeats itself.
  EXPECT_NE(first, AppleSignInController::GenerateRandomString(32));
  for (int bad : {0, -1}) {
    try {
      AppleSignInController::GenerateRandomString(bad);
      // Reached only when nothing was thrown. An exception of another type passes the catch below
      // and fails the test too.
      ADD_FAILURE() << bad;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Expected nonce to have positive length");
    }
  }
}

TEST(AppleSignIn, AFullSignInSendsTheHashToAppleAndTheRawNonceToTheBackendAndStoresTheUser) {
  TitleWorld world;
  world.apple->AnswerWith({true, "apple-user", "apple-token-1", "code"});
  ASSERT_TRUE(engine::testing::TapObject("Canvas/AppleButton"));
  // The scene request comes at the end of a sign-in, so the checks below see its finished state.
  world.StepUntil([&] { return !world.RequestedScene().empty(); });
  ASSERT_EQ(world.apple->requests().size(), 1u);
  ASSERT_EQ(world.auth->nonces().size(), 1u);
  // Hashing the nonce the backend received must give what Apple received. This ties the two
  // records together without knowing the random value.
  EXPECT_EQ(world.apple->requests()[0].hashedNonce,
            AppleSignInController::GenerateSHA256NonceFromRawNonce(world.auth->nonces()[0]));
  EXPECT_EQ(engine::Prefs::GetString("AppleUserId"), "apple-user");
  EXPECT_EQ(world.auth->CurrentUser(), std::optional<std::string>("user-1"));
}

TEST(AppleSignIn, AQuickSignInDoesNotStoreTheAppleUser) {
  TitleWorld world;
  world.apple->AnswerWith({true, "apple-user", "apple-token-1", "code"});
  world.cloud().QuickLoginWithAppleID();
  world.StepUntil([&] { return !world.RequestedScene().empty(); });
  ASSERT_EQ(world.apple->requests().size(), 1u);
  EXPECT_EQ(world.apple->requests()[0].kind, "quick");
  // The backend user is signed in just as after the button, so the missing key is the only trace
  // of the quick path.
  EXPECT_FALSE(engine::Prefs::HasKey("AppleUserId"));
  EXPECT_EQ(world.auth->CurrentUser(), std::optional<std::string>("user-1"));
}

struct FailureCase {
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  bool appleError;
  platform::AuthStatus backend;
};

class AppleSignInFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(AppleSignInFailure, TakesTheOverlayDownAndGoesOnWithTheLocalRecord) {
  // The Declined row gives the backend a Success outcome, so the missing user there can only come
  // from Apple's refusal.
  const FailureCase& c = GetParam();
  TitleWorld world;
  if (c.appleError) world.apple->FailWith({"Canceled", "the user declined"});
  else world.apple->AnswerWith({true, "apple-user", "apple-token-1", "code"});
  world.auth->SetOutcome(c.backend);
  ASSERT_TRUE(engine::testing::TapObject("Canvas/AppleButton"));
  // A failed sign-in still leads on to the first level, as it would for a guest.
  ASSERT_TRUE(world.StepUntil([&] { return world.RequestedScene() == "Restaurant1_1"; }));
  EXPECT_EQ(world.cloud().activeLoadingPanel, nullptr);
  EXPECT_FALSE(engine::Prefs::HasKey("LOGIN_TYPE")) << "the login type is not changed";
  EXPECT_EQ(world.auth->CurrentUser(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Failures, AppleSignInFailure,
                         ::testing::Values(FailureCase{"Declined", true, platform::AuthStatus::Success},
                                           FailureCase{"BackendFailed", false, platform::AuthStatus::Failed},
                                           FailureCase{"BackendCancelled", false, platform::AuthStatus::Cancelled}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SocialSignIn, TheLoginButtonNeverLeavesTheLoadingOverlayUp) {
  TitleWorld world;
  ASSERT_TRUE(engine::testing::TapObject("Canvas/LoginButton"));
  engine::Object* panel = engine::Object::FindByPath("Canvas/Overlay/LoginPanel");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(engine::testing::TapObject(panel->Find("Window/LogIn")));
  world.Advance(0.5);
  EXPECT_EQ(world.cloud().activeLoadingPanel, nullptr);
  EXPECT_EQ(engine::Object::FindByPath("Canvas/Overlay/LoginPanel"), nullptr);
  EXPECT_EQ(UIController::Instance()->StackLenght(), 0) << "the panel left the stack it entered";
}

}  // namespace
