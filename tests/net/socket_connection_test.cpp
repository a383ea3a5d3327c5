// The same paths over a real socket pair and the headless platform's TCP.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/net_fixture.h"
#include "net/packets.h"
#include "net/senders.h"
#include "platform/headless/headless.h"

namespace arx::test {
namespace {

using namespace std::string_literals;
using Messages = std::vector<Received>;

// The test plays the server on one end of a socket pair, while the client's own code reads and
// writes the other end.
class SocketConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    client_.emplace();
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    // The client is handed fds[0] as if it had connected itself; fds[1] stays with the test as the
    // server's end.
    session.serverConnection = client_->backend->AdoptSocket(fds[0]);
    server_ = fds[1];
    RecordedMessages().clear();
  }
  void TearDown() override {
    if (server_ >= 0) close(server_);
    // Must come before the reset, since Plat() is the platform of the client that the reset
    // destroys.
    Plat().tcp->Close(session.serverConnection);
    client_.reset();
  }

  void ServerWrites(const std::string& bytes) {
    ASSERT_EQ(write(server_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  Messages Poll() {
    // Cleared before each read, so the result holds the messages of this poll alone.
    RecordedMessages().clear();
    ReceiveMessages(RecordingDispatch());
    return RecordedMessages();
  }
  // Everything the client has sent so far, cut and decoded as a server would.
  std::vector<ClientMessage> ServerReads() {
    // A new stream on each call keeps no partial frame, so call it when the client has sent whole
    // frames.
    FrameStream stream;
    return ReadSentFrames(server_, stream);
  }

  int server_ = -1;

 private:
  std::optional<HeadlessClient> client_;
};

TEST_F(SocketConnectionTest, ServerMessagesArriveInOrderAcrossPolls) {
  // The literals are split because a hex escape takes every hex digit after it: "\x23" followed
  // directly by 42 would be one escape. The last frame has no end byte yet, so its text must wait
  // for the next write.
  ServerWrites(
      "\x01\x0bhi\x03\x01\x23"
      "42\x03\x01\x0dpart"s);
  EXPECT_EQ(Poll(), (Messages{{11, "hi"}, {35, "42"}}));
  EXPECT_TRUE(Poll().empty());
  ServerWrites(" two\x03"s);
  EXPECT_EQ(Poll(), (Messages{{13, "part two"}}));
}

TEST_F(SocketConnectionTest, ServerDecodesWhatTheClientSends) {
  msg::Login("Bob", "fp");
  msg::Say("hello");
  msg::Move(DIR_LEFT, 300);
  std::vector<ClientMessage> got = ServerReads();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].opcode, static_cast<uint8_t>(ToServer::LOGIN));
  // Login goes out without a number, so the say message after it is the first to be counted and
  // carries 1.
  EXPECT_FALSE(got[0].sequenced);
  EXPECT_EQ(got[0].payload,
            "Bob\x02"
            "fp\x02"
            "0.90.2SP"s);
  EXPECT_EQ(got[1].sequence, 1);
  EXPECT_EQ(got[1].payload, "hello");
  EXPECT_EQ(got[2].sequence, 2);
  EXPECT_EQ(got[2].payload,
            "2\x02"
            "300"s);
}

TEST_F(SocketConnectionTest, ClosedByTheServerEndsTheConnectionAfterItsLastMessages) {
  ServerWrites(
      "\x01\x0b"
      "bye\x03\x01\x0bhal"s);
  close(server_);
  // Tells TearDown that this end is already closed.
  server_ = -1;
  // The data and the end of the stream may be noticed in different polls, so two polls are joined
  // before comparing. "hal" has no end byte and must not show up in either.
  Messages handled = Poll();
  const Messages more = Poll();
  handled.insert(handled.end(), more.begin(), more.end());
  EXPECT_EQ(handled, (Messages{{11, "bye"}}));
  EXPECT_EQ(session.serverConnection, 0);
  EXPECT_EQ(session.streamBuffer.Pending(), "")
      << "the cut-off frame would spoil the next connection";
}

}  // namespace
}  // namespace arx::test
