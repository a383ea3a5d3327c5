#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "platform/tcp_posix.h"

namespace arx {
namespace {

class TcpPair : public ::testing::Test {
 protected:
  void SetUp() override {
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    handle = tcp.Adopt(fds[0]);
    peer = fds[1];
    ASSERT_GT(handle, 0);
  }
  void TearDown() override {
    if (peer >= 0) close(peer);
  }
  std::string ReadPeer(size_t n) {
    std::string out(n, '\0');
    size_t got = 0;
    while (got < n) {
      const ssize_t r = read(peer, out.data() + got, n - got);
      if (r <= 0) break;
      got += static_cast<size_t>(r);
    }
    out.resize(got);
    return out;
  }
  PosixTcp tcp;
  int handle = 0, peer = -1;
};

TEST_F(TcpPair, BytesWaitingNeverBlocksAndCountsWhatArrived) {
  EXPECT_EQ(tcp.BytesWaiting(handle), 0);
  ASSERT_EQ(write(peer, "hello", 5), 5);
  EXPECT_EQ(tcp.BytesWaiting(handle), 5);
  char buf[16];
  EXPECT_EQ(tcp.Receive(handle, buf, 3), 3);
  EXPECT_EQ(std::string(buf, 3), "hel");
  EXPECT_EQ(tcp.BytesWaiting(handle), 2);
  EXPECT_EQ(tcp.Receive(handle, buf, 16), 2);
  EXPECT_EQ(tcp.BytesWaiting(handle), 0);
}

TEST_F(TcpPair, SendDeliversEverythingEvenWhenLarge) {
  const std::string big(1 << 20, 'x');
  std::string got;
  std::thread reader([&] { got = ReadPeer(big.size()); });
  EXPECT_TRUE(tcp.Send(handle, big));
  reader.join();
  EXPECT_EQ(got, big);
}

TEST_F(TcpPair, AClosedPeerReadsAsMinusOneAfterItsData) {
  ASSERT_EQ(write(peer, "bye", 3), 3);
  close(peer);
  peer = -1;
  EXPECT_EQ(tcp.BytesWaiting(handle), 3);
  char buf[8];
  EXPECT_EQ(tcp.Receive(handle, buf, 8), 3);
  EXPECT_EQ(tcp.BytesWaiting(handle), -1);
  EXPECT_EQ(tcp.Receive(handle, buf, 8), 0);
  EXPECT_FALSE(tcp.Send(handle, "x"));  // no SIGPIPE either
}

TEST_F(TcpPair, ClosedAndUnknownHandlesAreRefused) {
  tcp.Close(handle);
  EXPECT_EQ(tcp.BytesWaiting(handle), -1);
  char buf[4];
  EXPECT_EQ(tcp.Receive(handle, buf, 4), -1);
  EXPECT_FALSE(tcp.Send(handle, "x"));
  tcp.Close(handle);
  EXPECT_EQ(tcp.BytesWaiting(12345), -1);
  EXPECT_EQ(tcp.Adopt(-1), 0);
}

TEST(Tcp, ConnectsOverLoopbackAndFailsCleanly) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(listen(listener, 1), 0);
  socklen_t len = sizeof addr;
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  const int port = ntohs(addr.sin_port);

  PosixTcp tcp(2000);
  const int handle = tcp.Connect("127.0.0.1", port);
  ASSERT_GT(handle, 0);
  const int server = accept(listener, nullptr, nullptr);
  ASSERT_GE(server, 0);
  EXPECT_TRUE(tcp.Send(handle, "ping"));
  char buf[4];
  ASSERT_EQ(read(server, buf, 4), 4);
  EXPECT_EQ(std::string(buf, 4), "ping");
  close(server);
  close(listener);
  tcp.Close(handle);

  // Nothing listens there any more.
  EXPECT_EQ(tcp.Connect("127.0.0.1", port), 0);
  EXPECT_EQ(tcp.Connect("127.0.0.1", 0), 0);
  EXPECT_EQ(tcp.Connect("no-such-host.invalid", 12184), 0);
}

}  // namespace
}  // namespace arx
