// The batch over real stream sockets: each socket gets exactly its own bytes,
// a full socket answers at once with a short count, a vanished peer is an
// error rather than a signal, more sends than one submission holds are all
// carried out, and receives in the same batch tell data, nothing and a
// closed peer apart.
#include "lib/socket_batch.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "lib/flush_pace.h"

namespace arx::server::testing {
namespace {

// Connected pairs: the batch sends on `ours`, the test reads `theirs`.
class SocketBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!batch.Open()) GTEST_SKIP() << "io_uring is not available here";
  }
  void TearDown() override {
    for (auto [ours, theirs] : pairs) {
      ::close(ours);
      if (theirs >= 0) ::close(theirs);
    }
  }
  int Pair(int sendBuffer = 0) {
    int fds[2];
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fds), 0);
    if (sendBuffer > 0) ::setsockopt(fds[0], SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
    pairs.push_back({fds[0], fds[1]});
    return static_cast<int>(pairs.size()) - 1;
  }
  std::string ReadAll(int pair) {
    std::string got;
    char buffer[65536];
    ssize_t n;
    while ((n = ::recv(pairs[pair].theirs, buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
      got.append(buffer, static_cast<size_t>(n));
    return got;
  }

  struct Ends {
    int ours;
    int theirs;
  };
  std::vector<Ends> pairs;
  SocketBatch batch;
};

TEST_F(SocketBatchTest, EachSocketGetsItsOwnBytesInOrderAcrossRuns) {
  const std::vector<std::vector<std::string>> runs = {
      {"first for a", "b", ""},
      {"second for a", "", "third only now"},
      {"", "bb", "cc"},
  };
  for (int i = 0; i < 3; ++i) Pair();
  std::vector<std::string> expected(3);
  for (const auto& run : runs) {
    std::vector<int> order;
    for (int p = 0; p < 3; ++p)
      if (!run[p].empty()) order.push_back(p);
    // Added in reverse, so a mix-up between result slots shows.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
      batch.AddSend(pairs[*it].ours, run[*it]);
    const std::vector<ssize_t>& sent = batch.Run();
    ASSERT_EQ(sent.size(), order.size());
    for (size_t k = 0; k < order.size(); ++k)
      EXPECT_EQ(sent[k], static_cast<ssize_t>(run[order[order.size() - 1 - k]].size()));
    for (int p = 0; p < 3; ++p) expected[p] += run[p];
  }
  for (int p = 0; p < 3; ++p) EXPECT_EQ(ReadAll(p), expected[p]) << "socket " << p;
}

TEST_F(SocketBatchTest, AFullSocketAnswersAtOnceWithWhatItTook) {
  int slow = Pair(4096), quick = Pair();
  std::string big(size_t{4} << 20, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 23);
  batch.AddSend(pairs[slow].ours, big);
  batch.AddSend(pairs[quick].ours, "still delivered");
  std::vector<ssize_t> sent = batch.Run();
  ASSERT_EQ(sent.size(), 2u);
  // Nobody reads the slow socket: the send takes what fits and returns.
  ASSERT_GT(sent[0], 0);
  ASSERT_LT(sent[0], static_cast<ssize_t>(big.size()));
  EXPECT_EQ(sent[1], 15);
  EXPECT_EQ(ReadAll(quick), "still delivered");
  // What it took is the start of the output, and the rest follows on.
  std::string got = ReadAll(slow);
  EXPECT_EQ(got, big.substr(0, static_cast<size_t>(sent[0])));
  batch.AddSend(pairs[slow].ours, std::string_view(big).substr(static_cast<size_t>(sent[0])));
  sent = batch.Run();
  ASSERT_GT(sent[0], 0);
  EXPECT_EQ(ReadAll(slow), big.substr(got.size(), static_cast<size_t>(sent[0])));
}

TEST_F(SocketBatchTest, AClosedPeerIsAnErrorNotASignal) {
  int gone = Pair(), there = Pair();
  ::close(pairs[gone].theirs);
  pairs[gone].theirs = -1;
  batch.AddSend(pairs[gone].ours, "lost");
  batch.AddSend(pairs[there].ours, "kept");
  const std::vector<ssize_t>& sent = batch.Run();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], -EPIPE);
  EXPECT_EQ(sent[1], 4);
  EXPECT_EQ(ReadAll(there), "kept");
}

TEST_F(SocketBatchTest, MoreSendsThanOneSubmissionHoldsAllGo) {
  // Many more sends than the ring's entries, each of its own length, so a
  // result in the wrong slot or a second submission not waited for shows.
  constexpr int SOCKETS = 40, SENDS = 2600;
  for (int i = 0; i < SOCKETS; ++i) Pair();
  std::vector<std::string> texts(SENDS);
  for (int i = 0; i < SENDS; ++i) {
    texts[i] = std::string(static_cast<size_t>(1 + i % 7), static_cast<char>('a' + i % 26));
    batch.AddSend(pairs[i % SOCKETS].ours, texts[i]);
  }
  const std::vector<ssize_t>& sent = batch.Run();
  ASSERT_EQ(sent.size(), static_cast<size_t>(SENDS));
  std::vector<size_t> perSocket(SOCKETS);
  for (int i = 0; i < SENDS; ++i) {
    EXPECT_EQ(sent[i], static_cast<ssize_t>(texts[i].size())) << "send " << i;
    perSocket[i % SOCKETS] += texts[i].size();
  }
  for (int p = 0; p < SOCKETS; ++p) EXPECT_EQ(ReadAll(p).size(), perSocket[p]);
}

TEST_F(SocketBatchTest, ReceivesTellDataNothingAndAClosedPeerApart) {
  int full = Pair(), empty = Pair(), closed = Pair(), longer = Pair(), sendTo = Pair();
  ASSERT_EQ(::send(pairs[full].theirs, "hello", 5, 0), 5);
  ASSERT_EQ(::send(pairs[longer].theirs, "0123456789", 10, 0), 10);
  ::close(pairs[closed].theirs);
  pairs[closed].theirs = -1;
  char slots[4][8];
  batch.AddReceive(pairs[full].ours, slots[0], sizeof slots[0]);
  batch.AddReceive(pairs[empty].ours, slots[1], sizeof slots[1]);
  batch.AddSend(pairs[sendTo].ours, "between");
  batch.AddReceive(pairs[closed].ours, slots[2], sizeof slots[2]);
  batch.AddReceive(pairs[longer].ours, slots[3], sizeof slots[3]);
  const std::vector<ssize_t>& got = batch.Run();
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0], 5);
  EXPECT_EQ(std::string_view(slots[0], 5), "hello");
  EXPECT_EQ(got[1], -EAGAIN);
  EXPECT_EQ(got[2], 7);
  EXPECT_EQ(got[3], 0);
  // A slot takes what fits; the rest waits in the socket.
  EXPECT_EQ(got[4], 8);
  EXPECT_EQ(std::string_view(slots[3], 8), "01234567");
  char rest[8];
  EXPECT_EQ(::recv(pairs[longer].ours, rest, sizeof rest, MSG_DONTWAIT), 2);
  EXPECT_EQ(ReadAll(sendTo), "between");
}

TEST_F(SocketBatchTest, AKeptSocketWorksAndClosesOnceForgotten) {
  int kept = Pair();
  batch.Keep(pairs[kept].ours);
  ASSERT_EQ(::send(pairs[kept].theirs, "ping", 4, 0), 4);
  char slot[8];
  batch.AddSend(pairs[kept].ours, "pong");
  batch.AddReceive(pairs[kept].ours, slot, sizeof slot);
  const std::vector<ssize_t>& got = batch.Run();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], 4);
  EXPECT_EQ(got[1], 4);
  EXPECT_EQ(std::string_view(slot, 4), "ping");
  EXPECT_EQ(ReadAll(kept), "pong");
  // Closed after Forget, the socket is gone: the peer reads its end.
  batch.Forget(pairs[kept].ours);
  ::close(pairs[kept].ours);
  pairs[kept].ours = ::socket(AF_UNIX, SOCK_STREAM, 0);  // for TearDown
  char byte;
  EXPECT_EQ(::recv(pairs[kept].theirs, &byte, 1, MSG_DONTWAIT), 0);
}

// A quiet loop answers at once; a busy one waits the tick; a crowd waits
// longer, so that its sends per second stay within the budget.
TEST(FlushPace, TheGapFollowsTheCrowdAboveTheBudget) {
  struct Case {
    size_t flushed;
    int tickMs, budget;
    int64_t gapMs;
  } cases[] = {
      {0, 50, 15000, 0},           {BUSY_FLUSH - 1, 50, 15000, 0},
      {BUSY_FLUSH, 50, 15000, 50}, {750, 50, 15000, 50},
      {1000, 50, 15000, 66},       {2000, 50, 15000, 133},
      {2000, 200, 15000, 200},     {2000, 50, 0, 50},
      {2000, 0, 15000, 133},       {100000, 50, 15000, LONGEST_STRETCHED_GAP_MS},
      {100000, 400, 15000, 400},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FlushGapMs(c.flushed, c.tickMs, c.budget), c.gapMs)
        << c.flushed << " flushed, tick " << c.tickMs << ", budget " << c.budget;
}

}  // namespace
}  // namespace arx::server::testing
