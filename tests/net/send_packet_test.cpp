/*
 * Checks how SendPacket numbers and frames what it sends. Each test passes a raw message whose
 * first byte is the opcode and compares the frames that reached the fake TCP, mostly as decoded by
 * Sent(). The counter sits in session.sendSequence, so the order of sends within a test decides
 * the numbers expected.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/Crypt.h"
#include "net/net_fixture.h"
#include "net/packets.h"

namespace arx::test {
namespace {

using namespace std::string_literals;

using SendPacketTest = NetTest;

TEST_F(SendPacketTest, NumbersEveryOpcodeButLoginAndCreateFromOne) {
  const struct {
    std::string message;
    bool sequenced;
    int32_t sequence;
  } steps[] = {
      {"\x05"
       "bob\x02"
       "fp\x02"
       "0.90.2SP"s,
       false, 0},          // LOGIN
      {"\x5f"s, true, 1},  // CLASS_LIST_REQUEST advances
      {"\x07"
       "bob"s,
       false, 0},  // CREATE_ACCOUNT
      {"\x06"
       "x"s,
       false, 0},          // 6 is exempt too
      {"\x32"s, true, 2},  // INVENTORY
      {"\x0b"
       "hello there"s,
       true, 3},  // SAY
  };
  // All steps share one session, so the exempt messages in between also prove that they use up no
  // number: INVENTORY gets 2 right after two of them.
  for (const auto& s : steps) SendPacket(s.message);
  std::vector<ClientMessage> sent = Sent();
  ASSERT_EQ(sent.size(), std::size(steps));
  for (size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(sent[i].opcode, static_cast<uint8_t>(steps[i].message[0])) << i;
    EXPECT_EQ(sent[i].sequenced, steps[i].sequenced) << i;
    EXPECT_EQ(sent[i].sequence, steps[i].sequence) << i;
    EXPECT_EQ(sent[i].payload, steps[i].message.substr(1)) << i;
  }
  EXPECT_EQ(session.sendSequence, 3);
}

TEST_F(SendPacketTest, EmptyPayloadIsTheEncodedSequenceAndSeparatorInOneSend) {
  SendPacket("\x32"s);
  ASSERT_EQ(tcp.sent.size(), 1u);
  // With no payload, only the number and its separator are encoded; start byte, opcode and end
  // byte stay plain.
  EXPECT_EQ(tcp.sent[0], "\x01\x32" + CryptEncode("1\x02"s) + "\x03");
}

TEST_F(SendPacketTest, CounterSurvivesReconnectAndFailedSends) {
  tcp.sendFails = true;
  SendPacket("\x04"s);
  tcp.sendFails = false;
  session.serverConnection = 0;  // not connected: the message is lost
  SendPacket("\x04"s);
  session.serverConnection = FakeTcp::HANDLE;
  SendPacket("\x04"s);
  std::vector<ClientMessage> sent = Sent();
  // Three calls leave two frames. The failed send was still handed to the fake with number 1,
  // while the unconnected one used up 2 without getting that far.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].sequence, 1);
  EXPECT_EQ(sent[1].sequence, 3);
}

}  // namespace
}  // namespace arx::test
