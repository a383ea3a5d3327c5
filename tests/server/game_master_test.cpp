// Game-master requests against a running server, and the same requests from
// an ordinary player.
#include "lib/game_master.h"

#include <gtest/gtest.h>

#include "lib/accounts.h"
#include "server/server_fixture.h"

namespace arx::server::testing {
namespace {

// Sends game-master requests over live client connections and judges them by the lines that come
// back to the sender and to the players affected. Alice and Bob act as ordinary players and Greta
// as the game master; all three connections come from the base fixture. Requests go out either as
// typed fields or as a ready payload, and the payload form lets one loop run through a table of
// different requests. Replies are read per connection, so the checks follow the order in which
// each client was told things.
class GameMasterTest : public GameMasterAndPlayersTest {
 protected:
  // Fields joined as the client writes them.
  static std::string Payload(std::initializer_list<std::string_view> fields) {
    // The separator follows the last field too: {"Bob", "9"} becomes Bob, separator, 9, separator.
    std::string out;
    for (std::string_view field : fields) {
      out += field;
      out += FIELD_SEPARATOR;
    }
    return out;
  }
  static std::string Line(ProbeClient& client, ServerOp op) {
    auto line = client.Expect(op);
    // A missing line turns into text, so a comparison fails readably instead of reading an empty
    // optional.
    return line ? line->payload : "(none)";
  }
};

TEST_F(GameMasterTest, OrdinaryPlayersAreRefusedEveryRequest) {
  // The payloads are well formed, so rank is what the refusal rests on, not a bad field.
  const struct {
    ClientOp op;
    std::string payload;
  } requests[] = {
      {ClientOp::GOD_VIEW, ""},
      {ClientOp::GOD_SET_SPRITE, Payload({"Bob", "9"})},
      {ClientOp::GOD_KICK, Payload({"Bob"})},
      {ClientOp::GOD_RESPAWN_OBJECTS, ""},
      {ClientOp::GOD_WARP, Payload({"2", "5", "5"})},
      {ClientOp::GOD_WARP_TO_ME, Payload({"Bob"})},
      {ClientOp::GOD_WARP_TO_PLAYER, Payload({"Bob"})},
  };
  for (const auto& request : requests) {
    SCOPED_TRACE(std::string(ClientOpName(static_cast<uint8_t>(request.op))));
    alice->SendPayload(request.op, request.payload);
    EXPECT_EQ(Line(*alice, ServerOp::ERROR_LINE), "Only game masters may do that.");
  }
  // A refusal must also leave no effect. The first check waits a little for late lines; the next
  // two can use 0 because that time has already passed.
  EXPECT_FALSE(alice->Receives(ServerOp::GOD_VIEW_ON, 100));
  EXPECT_FALSE(bob->Receives(ServerOp::KICKED, 0));
  EXPECT_FALSE(bob->Receives(ServerOp::MAP_CHANGE, 0));
}

TEST_F(GameMasterTest, ViewLookAndWarps) {
  greta->Send(ClientOp::GOD_VIEW, {});
  EXPECT_TRUE(greta->Expect(ServerOp::GOD_VIEW_ON));

  // Alice's new look is told to everyone on her map.
  greta->Send(ClientOp::GOD_SET_SPRITE, {"Alice", 9});
  bool newLook = false;  // Alice's arrival is still queued before it
  // Several CHARACTER_INFO lines may name Alice, so the loop reads on until one has both her name
  // and look 9, or until none arrives in time.
  while (auto info = greta->Expect(ServerOp::CHARACTER_INFO, 1000)) {
    if (info->Text(2) == "Alice" && info->Number(4) == 9) {
      newLook = true;
      break;
    }
  }
  EXPECT_TRUE(newLook);

  // To Bob's side on map 2, then Bob summoned back to map 1 beside Greta.
  greta->Send(ClientOp::GOD_WARP_TO_PLAYER, {"Bob"});
  auto change = greta->Expect(ServerOp::MAP_CHANGE);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->Number(1), 2);
  // Greta leaves map 2 first; summoned while she was still there, Bob would have no change of map
  // to report.
  greta->Send(ClientOp::GOD_WARP, {1, 15, 15});
  change = greta->Expect(ServerOp::MAP_CHANGE);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->Number(1), 1);
  greta->Send(ClientOp::GOD_WARP_TO_ME, {"Bob"});
  change = bob->Expect(ServerOp::MAP_CHANGE);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->Number(1), 1);
  EXPECT_EQ(Line(*bob, ServerOp::INFO_LINE), "Greta has summoned you.");

  // Each row breaks one thing: map 99 does not exist, while map 1 does but 21 lies outside it.
  const struct {
    ClientOp op;
    std::string payload;
    const char* error;
  } refusals[] = {
      {ClientOp::GOD_WARP, Payload({"99", "5", "5"}), "There is no such place."},
      {ClientOp::GOD_WARP, Payload({"1", "21", "5"}), "There is no such place."},
      {ClientOp::GOD_WARP_TO_PLAYER, Payload({"Nobody"}), "Nobody is not online."},
      {ClientOp::GOD_SET_SPRITE, Payload({"Alice", "0"}), "That is not a sprite number."},
  };
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.error);
    greta->SendPayload(refusal.op, refusal.payload);
    EXPECT_EQ(Line(*greta, ServerOp::ERROR_LINE), refusal.error);
  }
}

TEST_F(GameMasterTest, AKickedPlayerIsToldAndDisconnected) {
  greta->Send(ClientOp::GOD_KICK, {"Bob"});
  EXPECT_TRUE(bob->Expect(ServerOp::KICKED));
  // Being told comes before being cut off, so the KICKED line is read first and the close awaited
  // after it.
  EXPECT_TRUE(bob->WaitClosed(3000));
  EXPECT_EQ(Line(*greta, ServerOp::INFO_LINE), "Bob has been kicked.");
}

}  // namespace
}  // namespace arx::server::testing
