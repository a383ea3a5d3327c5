/*
 * Exercises the TCP layer through its integer handles, where 0 means that no connection was made.
 * The data tests adopt one end of a local socket pair and work the other end directly, so they
 * need no network. The connect tests use a real listener on a loopback port, covering blocking
 * connects, started ones that are polled until they settle, and one that hangs until it is closed.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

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
  // A test that closes the peer itself sets it to -1, so that the descriptor is not closed twice.
  void TearDown() override {
    if (peer >= 0) close(peer);
  }
  // Blocks until n bytes have come, since a stream may deliver them in pieces. At the end of the
  // stream or on an error it returns the shorter string it has.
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
  // Reading less than what waits leaves the rest queued: 5 - 3 = 2.
  EXPECT_EQ(tcp.BytesWaiting(handle), 2);
  EXPECT_EQ(tcp.Receive(handle, buf, 16), 2);
  EXPECT_EQ(tcp.BytesWaiting(handle), 0);
}

TEST_F(TcpPair, SendDeliversEverythingEvenWhenLarge) {
  const std::string big(1 << 20, 'x');
  std::string got;
  // A megabyte is more than a socket buffer normally holds, so someone has to read while Send
  // runs, or it could not finish. The join comes before the comparison because the thread writes
  // the string.
  std::thread reader([&] { got = ReadPeer(big.size()); });
  EXPECT_TRUE(tcp.Send(handle, big));
  reader.join();
  EXPECT_EQ(got, big);
}

TEST_F(TcpPair, AClosedPeerReadsAsMinusOneAfterItsData) {
  ASSERT_EQ(write(peer, "bye", 3), 3);
  close(peer);
  peer = -1;
  // Data that arrived before the close is still counted and readable. Only when it is used up does
  // BytesWaiting turn to -1 and Receive to 0, the usual sign of an orderly end.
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
  // Closing a handle a second time must do no harm.
  tcp.Close(handle);
  EXPECT_EQ(tcp.BytesWaiting(12345), -1);
  EXPECT_EQ(tcp.Adopt(-1), 0);
}

// A listener on a loopback port of its own; `backlog` 0 with its queue filled
// drops further connects the way a host that drops packets does.
class Listener {
 public:
  // The port is left at 0 for bind, so the system picks a free one and getsockname reads it back.
  // If a step fails, port() stays 0, which the tests check before they go on.
  explicit Listener(int backlog) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(fd_, backlog) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      return;
    port_ = ntohs(addr.sin_port);
  }
  ~Listener() {
    for (int fd : fillers_) close(fd);
    if (fd_ >= 0) close(fd_);
  }
  int port() const { return port_; }
  int fd() const { return fd_; }
  // Connects never accepted, until one no longer gets through at once.
  void FillQueue() {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port_));
    for (int i = 0; i < 16; ++i) {
      // Non-blocking, so that a connect which gets no answer returns with EINPROGRESS instead of
      // holding up the test.
      const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      fillers_.push_back(fd);
      if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 &&
          errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        // A socket turns writable once its connect succeeds, and a refusal wakes poll as well.
        // Silence for 200 ms therefore means that the attempt hangs. At most 16 are tried, and
        // their descriptors stay open to keep the queue full.
        if (poll(&p, 1, 200) == 0) return;  // this one hangs: the queue is full
      }
    }
  }

 private:
  int fd_ = -1, port_ = 0;
  std::vector<int> fillers_;
};

// Waits (real time, generously) until the connect is no longer pending.
Tcp::Progress Settled(PosixTcp& tcp, int handle) {
  // Gives up after about ten seconds (1000 waits of 10 ms) and then returns PENDING, which fails
  // the caller's comparison.
  Tcp::Progress progress = tcp.ConnectProgress(handle);
  for (int i = 0; i < 1000 && progress == Tcp::Progress::PENDING; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    progress = tcp.ConnectProgress(handle);
  }
  return progress;
}

// The server side accepts the connection and "ping" sent through it arrives.
void ExpectPingArrives(PosixTcp& tcp, int handle, int listener) {
  // Blocks until a connection is there, so the handle must already be connected when this is
  // called.
  const int server = accept(listener, nullptr, nullptr);
  ASSERT_GE(server, 0);
  EXPECT_TRUE(tcp.Send(handle, "ping"));
  char buf[4];
  ASSERT_EQ(read(server, buf, 4), 4);
  EXPECT_EQ(std::string(buf, 4), "ping");
  close(server);
}

TEST(Tcp, ConnectsOverLoopbackAndFailsCleanly) {
  int port = 0;
  PosixTcp tcp(2000);
  {
    Listener listener(1);
    ASSERT_GT(listener.port(), 0);
    // Kept beyond the block: the listener closes at its end, and the same port then serves as one
    // that refuses connections.
    port = listener.port();
    const int handle = tcp.Connect("127.0.0.1", port);
    ASSERT_GT(handle, 0);
    ExpectPingArrives(tcp, handle, listener.fd());
    tcp.Close(handle);
  }

  // Nothing listens there any more.
  EXPECT_EQ(tcp.Connect("127.0.0.1", port), 0);
  EXPECT_EQ(tcp.Connect("127.0.0.1", 0), 0);
  // Names under .invalid are reserved and never resolve, so this fails in the name lookup.
  EXPECT_EQ(tcp.Connect("no-such-host.invalid", 12184), 0);
}

TEST(Tcp, AStartedConnectComesThroughOrFailsWithoutHoldingUpTheCaller) {
  Listener listener(1);
  ASSERT_GT(listener.port(), 0);
  PosixTcp tcp(2000);
  const int handle = tcp.StartConnect("localhost", listener.port());
  ASSERT_GT(handle, 0);
  ASSERT_EQ(Settled(tcp, handle), Tcp::Progress::CONNECTED);
  EXPECT_EQ(tcp.ConnectProgress(handle), Tcp::Progress::CONNECTED) << "it stays connected";
  ExpectPingArrives(tcp, handle, listener.fd());
  tcp.Close(handle);

  struct Case {
    const char* host;
    int port;
  };
  // The temporary listener is destroyed at the end of this statement, leaving just its port
  // number.
  const int nobody = Listener(1).port();  // nothing listens there any more
  for (const Case& c : {Case{"127.0.0.1", nobody}, Case{"no-such-host.invalid", 12184}}) {
    SCOPED_TRACE(c.host);
    const int failing = tcp.StartConnect(c.host, c.port);
    // Even an unknown host gets a handle at first; the failure shows later through
    // ConnectProgress. Port 0, below, is turned down at once.
    ASSERT_GT(failing, 0);
    EXPECT_EQ(Settled(tcp, failing), Tcp::Progress::FAILED);
    EXPECT_EQ(tcp.BytesWaiting(failing), -1) << "a failed attempt is gone";
  }
  EXPECT_EQ(tcp.StartConnect("127.0.0.1", 0), 0);
}

TEST(Tcp, ClosingAConnectThatHangsGivesItUp) {
  Listener listener(0);
  ASSERT_GT(listener.port(), 0);
  // Has to come before the connect, which would otherwise get through over loopback and not stay
  // pending.
  listener.FillQueue();
  PosixTcp tcp(30000);
  const int handle = tcp.StartConnect("127.0.0.1", listener.port());
  ASSERT_GT(handle, 0);
  EXPECT_EQ(tcp.ConnectProgress(handle), Tcp::Progress::PENDING);
  tcp.Close(handle);
  // A handle given up reads as FAILED, not as PENDING, so a caller that polls it comes to an end.
  EXPECT_EQ(tcp.ConnectProgress(handle), Tcp::Progress::FAILED);
  EXPECT_EQ(tcp.BytesWaiting(handle), -1);
}

}  // namespace
}  // namespace arx
