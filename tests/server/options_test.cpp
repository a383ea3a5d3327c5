// The server's command line.
#include "lib/options.h"

#include <gtest/gtest.h>

namespace arx::server {
namespace {

// An empty error string is how the parser reports success, here and in the tests below.
TEST(CommandLine, DefaultsServeLoopbackOnTheGamePort) {
  CommandLine cl = ParseCommandLine({});
  EXPECT_TRUE(cl.error.empty());
  EXPECT_EQ(cl.options.address, "127.0.0.1");
  EXPECT_EQ(cl.options.port, 12184);
  EXPECT_EQ(cl.options.mapsDir, "./maps");
  EXPECT_EQ(cl.options.startMap, 5);
  EXPECT_EQ(cl.options.accountsPerMachine, 0);
  EXPECT_EQ(cl.options.hashCost, HashCost::INTERACTIVE);
  EXPECT_EQ(cl.admin.kind, AdminAction::Kind::NONE);
}

// A value may follow its option as the next argument or after an equals sign. The -3 after
// --start-map must be read as a value although it begins with a dash, and the idle timeout is
// given in seconds but kept in milliseconds, so 30 becomes 30000.
TEST(CommandLine, ReadsEveryOptionInBothForms) {
  CommandLine cl =
      ParseCommandLine({"--port", "4000", "--maps=../Server/maps", "--db", "x.db",
                        "--log-level=debug", "--max-accounts", "10", "--accounts-per-machine=2",
                        "--idle-timeout", "30", "--start-map", "-3", "--address", "127.0.0.2"});
  ASSERT_TRUE(cl.error.empty()) << cl.error;
  EXPECT_EQ(cl.options.port, 4000);
  EXPECT_EQ(cl.options.mapsDir, "../Server/maps");
  EXPECT_EQ(cl.options.databasePath, "x.db");
  EXPECT_EQ(cl.options.logLevel, LogLevel::DEBUG);
  EXPECT_EQ(cl.options.maxAccounts, 10);
  EXPECT_EQ(cl.options.accountsPerMachine, 2);
  EXPECT_EQ(cl.options.idleTimeoutMs, 30000);
  EXPECT_EQ(cl.options.startMap, -3);
  EXPECT_EQ(cl.options.address, "127.0.0.2");
}

TEST(CommandLine, AdminActionsNameTheirAccount) {
  CommandLine cl = ParseCommandLine({"--db", "a.db", "--make-gm", "Greta"});
  ASSERT_TRUE(cl.error.empty());
  EXPECT_EQ(cl.admin.kind, AdminAction::Kind::MAKE_GM);
  EXPECT_EQ(cl.admin.name, "Greta");
  EXPECT_EQ(ParseCommandLine({"--ban", "X"}).admin.kind, AdminAction::Kind::BAN);
}

TEST(CommandLine, RefusesWhatItCannotUse) {
  // Each row is parsed by itself and must leave an error. 70000 is above the highest port, 65535;
  // 12x has a letter after the number; --maps= has an empty value; and two admin actions cannot be
  // combined.
  const std::vector<std::vector<std::string>> bad = {
      {"--port", "70000"},
      {"--port", "12x"},
      {"--port"},
      {"--bogus"},
      {"--log-level", "loud"},
      {"--max-accounts", "0"},
      {"--maps="},
      {"--make-gm", "A", "--ban", "B"},
  };
  for (const auto& args : bad) EXPECT_FALSE(ParseCommandLine(args).error.empty()) << args[0];
}

}  // namespace
}  // namespace arx::server
