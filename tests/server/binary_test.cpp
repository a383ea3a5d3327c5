// The arx-server program itself: start-up, a player's visit, clean shutdown
// on SIGTERM, and the game-master admin action.
#include <gtest/gtest.h>

#include <filesystem>

#include "lib/accounts.h"
#include "server/server_fixture.h"
#include "server/server_program.h"

namespace arx::server::testing {
namespace {

using ProgramTest = ProgramFolder;

// Runs the server as a program with command-line arguments and judges it by its exit code, its log
// and the database it leaves. AccountStore opens that database while no program is running on it,
// to put an account in or to look at what was written.
TEST_F(ProgramTest, AVisitIsSavedWhenTheServerIsTerminated) {
  ServerProgram program;
  // Port 0 lets the system pick a free port, so the real number has to be read back from the
  // program.
  ASSERT_TRUE(program.Start(
      {"--port", "0", "--maps", folder + "/maps", "--db", folder + "/a.db", "--start-map", "1"}));
  int port = program.WaitForPort(5000);
  ASSERT_GT(port, 0) << program.log();

  const std::string fingerprint = "Hx9mQ2vT0kLpZ";
  ProbeClient creator;
  ASSERT_TRUE(creator.Connect(port));
  creator.Send(ClientOp::CREATE_ACCOUNT, {"Visitor", fingerprint, 1, "0.90.2SP", "pc"});
  auto created = creator.Expect(ServerOp::CREATE_RESULT, 10000);
  ASSERT_TRUE(created);
  EXPECT_EQ(created->Number(1), 1);

  ProbeClient visitor;
  ASSERT_TRUE(visitor.Connect(port));
  visitor.Send(ClientOp::LOGIN, {"Visitor", fingerprint, "0.90.2SP"});
  auto result = visitor.Expect(ServerOp::LOGIN_RESULT, 10000);
  ASSERT_TRUE(result);
  ASSERT_EQ(result->Number(1), 1);
  auto self = InfoOf(visitor, "Visitor");
  ASSERT_TRUE(self);
  visitor.Send(ClientOp::TURN, {3});
  visitor.Send(ClientOp::WHO, {});
  // WHO was sent after TURN on the same connection, so its answer shows that the turn has been
  // handled before the program is told to stop.
  ASSERT_TRUE(visitor.Expect(ServerOp::TEXT_WINDOW));

  EXPECT_EQ(program.Terminate(), 0);
  EXPECT_TRUE(visitor.WaitClosed(2000));
  EXPECT_EQ(program.log().find(fingerprint), std::string::npos)
      << "the fingerprint is never logged";

  AccountStore store;
  ASSERT_TRUE(store.Open(folder + "/a.db"));
  auto account = store.Find("visitor");
  ASSERT_TRUE(account);
  EXPECT_EQ(account->character.x, self->Number(5));
  EXPECT_EQ(account->character.direction, 3);
}

TEST_F(ProgramTest, MakeGmSetsTheFlagOfAnExistingAccountOnly) {
  std::string db = folder + "/a.db";
  {
    AccountStore store;
    ASSERT_TRUE(store.Open(db));
    Account a;
    a.name = "Greta";
    a.passwordHash = "x";
    ASSERT_TRUE(store.Create(&a));
  }
  // The lower-case name still finds Greta. An unknown name exits with 1, an unknown option with 2.
  EXPECT_EQ(RunToEnd({"--db", db, "--make-gm", "greta"}), 0);
  EXPECT_EQ(RunToEnd({"--db", db, "--make-gm", "Nobody"}), 1);
  EXPECT_EQ(RunToEnd({"--db", db, "--bogus"}), 2);
  AccountStore store;
  ASSERT_TRUE(store.Open(db));
  EXPECT_TRUE(store.Find("Greta")->gameMaster);
}

}  // namespace
}  // namespace arx::server::testing
