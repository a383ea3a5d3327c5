// A log-in for an account whose session went silent takes that session over
// (saved first, then closed); a live session keeps its account.
#include <gtest/gtest.h>

#include "server/server_fixture.h"

namespace arx::server::testing {
namespace {

TEST_F(ServerTest, KeepaliveIsAnsweredSoTheClientCanTellASilentServer) {
  auto alice = Enter("Alice");
  alice->Send(ClientOp::KEEPALIVE, {});
  EXPECT_TRUE(alice->Expect(ServerOp::KEEPALIVE_ECHO));
}

TEST_F(ServerTest, ALogInTakesOverASilentSessionAfterSavingItButNotALiveOne) {
  options.manualClock = true;
  StartServer();
  Create("Alice");
  PlaceAccount("Alice", 1, 3, 3);
  auto first = Enter("Alice");
  first->Send(ClientOp::MOVE, {3, 300});
  first->Send(ClientOp::KEEPALIVE, {});
  ASSERT_TRUE(first->Expect(ServerOp::KEEPALIVE_ECHO)) << "the step was handled";

  server->AdvanceClock(10000);
  auto second = Connect();
  EXPECT_EQ(Login(*second, "Alice"), 0) << "a session heard from 10 s ago is alive";
  EXPECT_FALSE(first->WaitClosed(200));

  server->AdvanceClock(20000);
  auto third = Connect();
  ASSERT_EQ(Login(*third, "Alice"), 1) << "a session silent for 30 s is taken over";
  EXPECT_TRUE(first->WaitClosed(3000));
  auto self = InfoOf(*third, "Alice");
  ASSERT_TRUE(self);
  EXPECT_EQ(self->Number(5), 4) << "the old session was saved before the new one read it";
  EXPECT_EQ(self->Number(6), 3);
}

}  // namespace
}  // namespace arx::server::testing
