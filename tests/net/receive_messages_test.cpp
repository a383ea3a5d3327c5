/*
 * Feeds raw bytes to the receive poll and checks which messages come out, what stays buffered and
 * how many reads it took. Poll empties the shared record, runs one poll with the recording table
 * and returns what was added. An unfinished frame stays in session.streamBuffer between polls, so
 * a test can continue it or must reset it. In the byte strings 0x01 starts a frame, the next byte
 * is the opcode and 0x03 ends it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/net_fixture.h"
#include "net/packets.h"

namespace arx::test {
namespace {

using namespace std::string_literals;
using Messages = std::vector<Received>;

class ReceiveMessagesTest : public NetTest {
 protected:
  // One poll; returns what it dispatched.
  Messages Poll() {
    RecordedMessages().clear();
    ReceiveMessages(RecordingDispatch());
    // Checked on every poll, since a real read with no bytes waiting would hold up the whole
    // client.
    EXPECT_EQ(tcp.blockingReads, 0) << "a read was made with nothing waiting";
    return RecordedMessages();
  }
};

// Each read arrives in a poll of its own (a short read ends a poll).
TEST_F(ReceiveMessagesTest, CutsTheStreamIntoMessages) {
  // Literals are split where a digit or hex letter would join the escape before it, and the s
  // suffix keeps the part behind a zero byte. In the garbage case "junk" hides the start byte, so
  // all up to the first end byte is lost. In the zero byte case "cd" and its end byte are lost,
  // and the end byte of the next read completes "ab".
  const struct {
    const char* name;
    std::vector<std::string> reads;
    Messages handled;
  } cases[] = {
      {"two messages in one read",
       {"\x01\x0bhi\x03\x01\x23"
        "5\x03"s},
       {{11, "hi"}, {35, "5"}}},
      {"one message over three reads",
       {"\x01\x22title\x02", "name\x02", "7\x03"s},
       {{34,
         "title\x02name\x02"
         "7"s}}},
      {"start byte only has opcode 0", {"\x01\x03"s}, {{0, ""}}},
      {"frame without start byte dropped", {"\x0bnope\x03\x01\x0dok\x03"s}, {{13, "ok"}}},
      {"garbage takes the next frame with it",
       {"junk\x01\x0blost\x03\x01\x0dkept\x03"s},
       {{13, "kept"}}},
      {"a zero byte ends its read",
       {"\x01\x0b"
        "ab\0cd\x03"s,
        "\x03\x01\x0dz\x03"s},
       {{11, "ab"}, {13, "z"}}},
  };
  for (const auto& c : cases) {
    // A fresh buffer keeps the remains of one case from completing a frame in the next.
    session.streamBuffer = FrameStream{SERVER_MESSAGE_LIMIT};
    Messages handled;
    for (const auto& r : c.reads) {
      tcp.Arrive(r);
      for (auto& m : Poll()) handled.push_back(m);
    }
    EXPECT_EQ(handled, c.handled) << c.name;
    EXPECT_EQ(tcp.Waiting(), 0u) << c.name;
  }
}

TEST_F(ReceiveMessagesTest, MessageSplitAcrossPollsWaitsForItsEndByte) {
  tcp.Arrive(
      "\x01\x0b"
      "first\x03\x01\x0b"
      "sec"s);
  EXPECT_EQ(Poll(), (Messages{{11, "first"}}));
  // The unfinished frame is kept whole, start byte and opcode included.
  EXPECT_EQ(session.streamBuffer.Pending(), "\x01\x0bsec"s);
  EXPECT_TRUE(Poll().empty());  // nothing waiting: no read, nothing new
  tcp.Arrive("ond\x03"s);
  EXPECT_EQ(Poll(), (Messages{{11, "second"}}));
  EXPECT_EQ(session.streamBuffer.Pending(), "");
}

TEST_F(ReceiveMessagesTest, UnknownOpcodeIsDroppedByTheRealTable) {
  // 1 is in neither direction of the catalogue; nothing must crash or linger.
  tcp.Arrive("\x01\x01x\x03\x01\xff\x03"s);
  ReceiveMessages();
  EXPECT_EQ(session.streamBuffer.Pending(), "");
}

TEST_F(ReceiveMessagesTest, FullReadFollowedByNothingEndsThePoll) {
  std::string block(RECEIVE_BLOCK, 'x');
  // The frame fills one block exactly. A full read suggests that more may follow, so the poll has
  // to look before reading again; a second read here would block.
  block[0] = '\x01';
  block[1] = '\x0b';
  block.back() = '\x03';
  tcp.Arrive(block);
  Messages got = Poll();
  ASSERT_EQ(got.size(), 1u);
  // The whole frame arrived; a handler reads at most FIELD_TEXT_LIMIT of it.
  EXPECT_EQ(got[0].second, std::string(FIELD_TEXT_LIMIT, 'x'));
  EXPECT_EQ(tcp.reads, 1);
}

TEST_F(ReceiveMessagesTest, OnePollReadsAtMost101BlocksAndPausesAfterEach) {
  const std::string message =
      "\x01\x0b"
      "ab\x03"s;  // 5 bytes
  std::string stream;
  while (stream.size() < 150u * RECEIVE_BLOCK) stream += message;
  tcp.Arrive(stream);
  const size_t total = stream.size();

  Messages first = Poll();
  EXPECT_EQ(tcp.reads, MAX_READS_PER_POLL);
  // The clock moves by one millisecond per read, which is the pause after each block.
  EXPECT_EQ(clock.now, static_cast<uint32_t>(MAX_READS_PER_POLL));
  EXPECT_EQ(tcp.Waiting(), total - MAX_READS_PER_POLL * RECEIVE_BLOCK);
  // The division rounds down: a message cut by the last block is not counted here but is completed
  // in the second poll, so the two counts add up to the total.
  EXPECT_EQ(first.size(), MAX_READS_PER_POLL * RECEIVE_BLOCK / message.size());

  Messages second = Poll();
  EXPECT_EQ(first.size() + second.size(), total / message.size());
  EXPECT_EQ(tcp.Waiting(), 0u);
  for (const auto& m : second) ASSERT_EQ(m, (Received{11, "ab"}));
}

TEST_F(ReceiveMessagesTest, ReadErrorEndsTheConnection) {
  tcp.failNextRead = true;
  tcp.Arrive("\x01\x0bx\x03"s);
  EXPECT_TRUE(Poll().empty());
  EXPECT_EQ(tcp.reads, 1);
  // A handle of 0 means no connection, so the next poll leaves the waiting bytes alone.
  EXPECT_EQ(session.serverConnection, 0);
  EXPECT_TRUE(Poll().empty()) << "nothing is read from a connection that failed";
}

TEST_F(ReceiveMessagesTest, NoConnectionMeansNoRead) {
  session.serverConnection = 0;
  tcp.Arrive("\x01\x0bx\x03"s);
  EXPECT_TRUE(Poll().empty());
  EXPECT_EQ(tcp.reads, 0);
}

TEST_F(ReceiveMessagesTest, EndlessUnterminatedStreamIsDropped) {
  const std::string block(RECEIVE_BLOCK, 'x');
  // The frame is started but not ended, and this first piece fills a whole block so that the ones
  // after it line up with the reads.
  tcp.Arrive("\x01\x0b"s + std::string(RECEIVE_BLOCK - 2, 'x'));
  while (tcp.Waiting() < 2 * SERVER_MESSAGE_LIMIT) tcp.Arrive(block);
  tcp.Arrive("rest\x03\x01\x0bnext\x03"s);
  Messages handled;
  while (tcp.Waiting() > 0) {
    for (auto& m : Poll()) handled.push_back(m);
    EXPECT_LE(session.streamBuffer.Pending().size(), SERVER_MESSAGE_LIMIT);
  }
  // The end byte after "rest" closes the dropped frame and must not deliver any of it; the first
  // message handled is the one behind it.
  EXPECT_EQ(handled, (Messages{{11, "next"}}));
}

// Handlers that act on the dispatch itself.
void StopHere(const Fields& fields) {
  RecordedMessages().emplace_back(83, std::string(fields.Raw()));
  StopDispatch();
}
void PollAgain(const Fields& fields) {
  RecordedMessages().emplace_back(50, std::string(fields.Raw()));
  ReceiveMessages(RecordingDispatch());
}

TEST_F(ReceiveMessagesTest, HandlerThatEndsTheProgramStopsTheDispatch) {
  // A copy, so that replacing one handler leaves the shared recording table unchanged.
  DispatchTable table = RecordingDispatch();
  table[83] = &StopHere;
  tcp.Arrive(
      "\x01\x0b"
      "a\x03\x01\x53\x03\x01\x0b"
      "b\x03"s);
  RecordedMessages().clear();
  ReceiveMessages(table);
  EXPECT_EQ(RecordedMessages(), (Messages{{11, "a"}, {83, ""}}));
  // The later message is still there, not lost.
  EXPECT_EQ(Poll(), (Messages{{11, "b"}}));
}

TEST_F(ReceiveMessagesTest, PollFromInsideAHandlerDoesNothing) {
  DispatchTable table = RecordingDispatch();
  table[50] = &PollAgain;
  tcp.Arrive("\x01\x32x\x03\x01\x0by\x03"s);
  RecordedMessages().clear();
  // Code 50 is the byte 0x32. Its handler polls again while the outer poll is still at work; that
  // inner call returns without effect and the outer one goes on to "y".
  ReceiveMessages(table);
  EXPECT_EQ(RecordedMessages(), (Messages{{50, "x"}, {11, "y"}}));
}

}  // namespace
}  // namespace arx::test
