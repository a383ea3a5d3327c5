// The server under bad input and over time: sequence numbers, random bytes,
// silent peers, leaving and coming back, and restarts.
#include <gtest/gtest.h>

#include <random>

#include "common/Crypt.h"
#include "server/server_fixture.h"

namespace arx::server::testing {
namespace {

// A sequenced frame with a chosen number, as a client with its own counter would send.
std::string FrameWithSequence(ClientOp op, int32_t sequence, std::string_view payload) {
  std::string body = std::to_string(sequence) + FIELD_SEPARATOR + std::string(payload);
  return BuildFrame(static_cast<uint8_t>(op), CryptEncode(body));
}

TEST_F(ServerTest, TheFirstSequenceNumberIsTheBaseAndLaterOnesMustIncrease) {
  auto alice = Enter("Alice");
  auto bob = Enter("Bob");
  ASSERT_TRUE(InfoOf(*alice, "Bob"));
  struct Case {
    int32_t sequence;
    const char* text;
    bool passed;
  };
  // Bob's earlier messages used numbers 1..n; a client never resets, so a
  // fresh connection may start anywhere.
  const Case cases[] = {
      {500, "base", true}, {500, "repeat", false}, {499, "older", false}, {501, "next", true},
      {640, "gap", true},  {600, "behind", false}, {641, "after", true},
  };
  for (const Case& c : cases) bob->SendBytes(FrameWithSequence(ClientOp::SAY, c.sequence, c.text));
  std::vector<std::string> heard;
  while (auto line = alice->Expect(ServerOp::SAY_LINE, 500)) heard.emplace_back(line->payload);
  std::vector<std::string> expected;
  for (const Case& c : cases)
    if (c.passed) expected.push_back(std::string("Bob: ") + c.text);
  EXPECT_EQ(heard, expected);
}

TEST_F(ServerTest, RandomFramesFromOneConnectionHarmNoOther) {
  auto alice = Enter("Alice");
  auto bob = Enter("Bob");
  ASSERT_TRUE(InfoOf(*alice, "Bob"));
  auto attacker = Enter("Mallory");
  std::mt19937 random(12184);
  auto bytes = [&](size_t n) {
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(random() & 0xff);
    return out;
  };
  for (int round = 0; round < 400; ++round) {
    switch (round % 4) {
      case 0:  // raw noise
        attacker->SendBytes(bytes(random() % 300));
        break;
      case 1:  // frames of any code with a noise body
        attacker->SendBytes(BuildFrame(random() % 256, bytes(random() % 64)));
        break;
      case 2:  // well-encoded bodies of any code with noise payloads
        attacker->SendPayload(static_cast<ClientOp>(random() % 256), bytes(random() % 80));
        break;
      case 3:  // well-formed fields with strange numbers
        attacker->Send(static_cast<ClientOp>(random() % 140),
                       {static_cast<int64_t>(random()) - (1 << 30), bytes(8), -1, 99999});
        break;
    }
  }
  attacker->SendBytes("\x03");  // close any frame left open
  // The others still talk and walk (the attacker's own random chat and
  // turns may come first).
  alice->Send(ClientOp::SAY, {"still here"});
  bool heard = false;
  while (auto line = bob->Expect(ServerOp::SAY_LINE))
    if ((heard = line->payload == "Alice: still here")) break;
  EXPECT_TRUE(heard);
  bob->Send(ClientOp::TURN, {1});
  bool turned = false;
  while (auto face = alice->Expect(ServerOp::CHARACTER_FACE))
    if ((turned = face->Number(1) == IdOf("Bob"))) break;
  EXPECT_TRUE(turned);
  // And newcomers can still log in.
  auto carol = Enter("Carol");
  EXPECT_TRUE(InfoOf(*alice, "Carol"));
}

TEST_F(ServerTest, AnEndlessFrameIsCutOffWithoutHarm) {
  auto alice = Enter("Alice");
  auto flood = Connect();
  std::string chunk(64 * 1024, 'A');
  flood->SendBytes("\x01\x0b");
  for (int i = 0; i < 40; ++i) flood->SendBytes(chunk);  // 2.5 MiB without an end byte
  alice->Send(ClientOp::WHO, {});
  EXPECT_TRUE(alice->Expect(ServerOp::TEXT_WINDOW));
}

TEST_F(ServerTest, ASilentConnectionIsClosedAndKeepaliveKeepsOneOpen) {
  options.idleTimeoutMs = 1200;
  StartServer();
  auto silent = Connect();
  auto talker = Enter("Talker");
  // The talker keeps talking, each keepalive answered, until the silent one
  // is closed.
  bool closed = false;
  for (int i = 0; i < 30 && !closed; ++i) {
    talker->Send(ClientOp::KEEPALIVE, {});
    ASSERT_TRUE(talker->Expect(ServerOp::KEEPALIVE_ECHO));
    closed = silent->WaitClosed(300);
  }
  EXPECT_TRUE(closed);
  talker->Send(ClientOp::WHO, {});
  EXPECT_TRUE(talker->Expect(ServerOp::TEXT_WINDOW));
}

TEST_F(ServerTest, ALeavingPlayerIsRemovedFromViewAndComesBackWhereItLeft) {
  Create("Alice");
  PlaceAccount("Alice", 1, 3, 3);
  auto watcher = Enter("Watcher");
  auto alice = Enter("Alice");
  ASSERT_TRUE(InfoOf(*watcher, "Alice"));
  alice->Send(ClientOp::MOVE, {3, 300});
  alice->Send(ClientOp::MOVE, {0, 300});
  ASSERT_TRUE(watcher->Expect(ServerOp::CHARACTER_MOVE));
  ASSERT_TRUE(watcher->Expect(ServerOp::CHARACTER_MOVE));
  alice.reset();
  auto removed = watcher->Expect(ServerOp::CHARACTER_REMOVE);
  ASSERT_TRUE(removed);
  EXPECT_EQ(removed->Number(1), IdOf("Alice"));

  auto again = Connect();
  ASSERT_EQ(Login(*again, "Alice"), 1);
  auto self = InfoOf(*again, "Alice");
  ASSERT_TRUE(self);
  EXPECT_EQ(self->Number(5), 4);
  EXPECT_EQ(self->Number(6), 4);
}

TEST_F(ServerTest, ShutdownSavesEveryoneOnline) {
  Create("Alice");
  PlaceAccount("Alice", 2, 7, 7);
  auto alice = Enter("Alice");
  alice->Send(ClientOp::MOVE, {1, 300});
  alice->Send(ClientOp::WHO, {});
  ASSERT_TRUE(alice->Expect(ServerOp::TEXT_WINDOW));  // the move has been handled

  StartServer();  // stops the running server first
  auto again = Connect();
  ASSERT_EQ(Login(*again, "Alice"), 1);
  auto change = again->Expect(ServerOp::MAP_CHANGE);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->Number(1), 2);
  auto self = InfoOf(*again, "Alice");
  ASSERT_TRUE(self);
  EXPECT_EQ(self->Number(5), 7);
  EXPECT_EQ(self->Number(6), 6);
  EXPECT_EQ(self->Number(7), 1);
}

TEST_F(ServerTest, ASavedPlaceThatIsTakenGivesTheNearestFreeCell) {
  Create("Alice");
  Create("Bob");
  PlaceAccount("Alice", 1, 4, 4);
  PlaceAccount("Bob", 1, 4, 4);
  auto alice = Enter("Alice");
  auto bob = Connect();
  ASSERT_EQ(Login(*bob, "Bob"), 1);
  auto self = InfoOf(*bob, "Bob");
  ASSERT_TRUE(self);
  EXPECT_EQ(std::abs(self->Number(5) - 4) + std::abs(self->Number(6) - 4), 1);
}

}  // namespace
}  // namespace arx::server::testing
