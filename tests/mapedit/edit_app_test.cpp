/*
 * Checks how the editor starts: its command line becomes a set of options, and a password in the
 * environment becomes a login. ParseEditorArgs accepts a map number with optional folders, or five
 * words from the client, which set loggedIn. LoginFromEnvironment then supplies what the command
 * line leaves out, and removes the variable as it does so.
 */
#include "lib/edit_app.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "common/password_fingerprint.h"
#include "lib/edit_reload.h"

namespace arx::mapedit {
namespace {

TEST(EditorArgsTest, ByHandOrStartedLoggedInByTheClient) {
  std::string error;
  auto byHand = ParseEditorArgs({"--maps", "/m", "12", "--data", "/d"}, error);
  ASSERT_TRUE(byHand) << error;
  EXPECT_EQ(byHand->mapsFolder, "/m");
  EXPECT_EQ(byHand->dataFolder, "/d");
  EXPECT_EQ(byHand->mapNumber, 12);
  EXPECT_FALSE(byHand->loggedIn);

  // A lone negative number is read as a map number, not as an unknown option.
  auto defaults = ParseEditorArgs({"-3"}, error);
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->mapsFolder, "../Server/maps") << "beside the client's folder";
  EXPECT_EQ(defaults->dataFolder, "../data");
  EXPECT_EQ(defaults->mapNumber, -3);

  // The client's order, with the password left out of the command line.
  auto fromClient = ParseEditorArgs({"Greta", "127.0.0.1", "12184", "11", "5"}, error);
  ASSERT_TRUE(fromClient) << error;
  EXPECT_TRUE(fromClient->loggedIn);
  EXPECT_EQ(fromClient->account, "Greta");
  EXPECT_EQ(fromClient->host, "127.0.0.1");
  EXPECT_EQ(fromClient->port, 12184);
  EXPECT_EQ(fromClient->mapNumber, 5);

  // Covers missing, extra and non-numeric words, an option without its value, and numbers out of
  // range, such as port 70000 above the limit of 65535.
  for (const std::vector<std::string>& bad :
       std::vector<std::vector<std::string>>{{},
                                             {"x"},
                                             {"99999"},
                                             {"1", "2"},
                                             {"--maps"},
                                             {"Greta", "h", "port", "11", "5"},
                                             {"Greta", "h", "70000", "11", "5"}}) {
    // Cleared so that a message left by the previous case cannot satisfy the check.
    error.clear();
    EXPECT_FALSE(ParseEditorArgs(bad, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(EditorLoginTest, ThePasswordBecomesTheFingerprintAndLeavesTheEnvironment) {
  setenv(PASSWORD_VARIABLE, "s3cret", 1);
  const ServerLogin login = LoginFromEnvironment("Greta", "127.0.0.1", 12184);
  EXPECT_EQ(login.fingerprint, PasswordFingerprint("s3cret"));
  EXPECT_EQ(std::getenv(PASSWORD_VARIABLE), nullptr);
  // Relies on the first call having removed the variable: with no password present the fingerprint
  // is empty.
  EXPECT_EQ(LoginFromEnvironment("Greta", "h", 1).fingerprint, "") << "started by hand";
}

}  // namespace
}  // namespace arx::mapedit
