/*
 * Checks that a password fingerprint is a DES crypt(3) hash salted from the key, and how that key
 * is chosen from an environment variable or the default. The variable is read anew on each call,
 * so the fixture clears it around every test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/password_fingerprint.h"

namespace arx {
namespace {

class FingerprintTest : public ::testing::Test {
 protected:
  void SetUp() override { unsetenv(FINGERPRINT_KEY_VARIABLE); }
  void TearDown() override { unsetenv(FINGERPRINT_KEY_VARIABLE); }
};

TEST_F(FingerprintTest, IsTraditionalDesCryptSaltedByTheKeysFirstTwoCharacters) {
  // The classic crypt(3) reference value for "password" with salt "ab".
  setenv(FINGERPRINT_KEY_VARIABLE, "abcdefghi", 1);
  EXPECT_EQ(PasswordFingerprint("password"), "abJnggxhB/yWI");
}

TEST_F(FingerprintTest, DefaultKeySaltsWithHx) {
  const std::string print = PasswordFingerprint("hunter2");
  // Two salt characters followed by eleven of hash.
  ASSERT_EQ(print.size(), 13u);
  EXPECT_EQ(print.substr(0, 2), "Hx");
  EXPECT_EQ(
      print.find_first_not_of("./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
      std::string::npos);
}

TEST_F(FingerprintTest, OnlyTheFirstEightCharactersCount) {
  EXPECT_EQ(PasswordFingerprint("abcdefgh"), PasswordFingerprint("abcdefghXYZ"));
  EXPECT_NE(PasswordFingerprint("abcdefgh"), PasswordFingerprint("abcdefgX"));
  EXPECT_NE(PasswordFingerprint(" secret"), PasswordFingerprint("secret"));
}

TEST_F(FingerprintTest, AKeyThatCannotSaltFallsBackToTheDefault) {
  const std::string withDefault = PasswordFingerprint("secret");
  // A salt needs two characters from the crypt alphabet: the first two keys are too short, "!x"
  // fails on its first character and "a b" on its second.
  for (const char* bad : {"", "a", "!x", "a b"}) {
    setenv(FINGERPRINT_KEY_VARIABLE, bad, 1);
    EXPECT_EQ(FingerprintKey(), DEFAULT_FINGERPRINT_KEY) << '"' << bad << '"';
    EXPECT_EQ(PasswordFingerprint("secret"), withDefault) << '"' << bad << '"';
  }
  setenv(FINGERPRINT_KEY_VARIABLE, "Zq", 1);
  EXPECT_EQ(PasswordFingerprint("secret").substr(0, 2), "Zq");
}

}  // namespace
}  // namespace arx
