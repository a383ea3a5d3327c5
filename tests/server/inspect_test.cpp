// Asking about another player, and requests this server does not know.
#include <gtest/gtest.h>

#include "server/server_fixture.h"

namespace arx::server::testing {
namespace {

class InspectTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    Create("Alice");
    Create("Bob");  // a warrior wearing a short sword (slot 4) and a leather vest (slot 5)
    alice = Enter("Alice");
    bob = Enter("Bob");
  }
  std::unique_ptr<ProbeClient> alice, bob;
};

TEST_F(InspectTest, APlayerIsDescribedWithWhatItWears) {
  bob->Send(ClientOp::USE_ITEM, {4});  // the sword comes off
  ASSERT_TRUE(bob->Expect(ServerOp::EQUIPPED_SLOTS));

  alice->Send(ClientOp::INSPECT, {"Bob"});
  auto info = alice->Expect(ServerOp::PLAYER_INFO);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->Text(1), "Bob");
  EXPECT_EQ(info->Text(2), "");
  EXPECT_EQ(info->Text(3).substr(0, 9), "Warrior. ");
  EXPECT_EQ(info->Number(4), 1);  // the warrior's sprite row
  // Only the armour place is worn: the vest's picture, the rest nothing.
  EXPECT_EQ(info->Number(5), -1);
  EXPECT_EQ(info->Number(6), 5);
  for (int field = 7; field <= 9; ++field) EXPECT_EQ(info->Number(field), -1) << field;
}

TEST_F(InspectTest, UnknownNamesAndUnknownRequestsAreAnswered) {
  alice->Send(ClientOp::INSPECT, {"Nobody"});
  auto error = alice->Expect(ServerOp::ERROR_LINE);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->payload, "Nobody by that name is here.");

  alice->SendPayload(static_cast<ClientOp>(200), "");  // no such request
  error = alice->Expect(ServerOp::ERROR_LINE);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->payload, "That is not offered on this server.");
}

}  // namespace
}  // namespace arx::server::testing
