// Limits that keep one machine from crowding out the others: connections per
// address with slots kept for newcomers, growing waits after failed log-ins,
// creations per hour, and a hashing queue that is bounded and takes
// addresses in turn. Other loopback addresses (127.0.0.2, ...) stand for
// other machines.
#include "lib/limits.h"

#include <gtest/gtest.h>

#include <chrono>

#include "lib/auth_queue.h"
#include "lib/health.h"
#include "server/server_fixture.h"

namespace arx::server::testing {
namespace {

TEST(AddressLimitsTest, ConnectionsPerAddressAndTheReservedSlots) {
  LimitSettings settings;
  settings.maxConnections = 10;
  settings.connectionsPerAddress = 8;
  settings.reservedSlots = 3;
  AddressLimits limits(settings);
  size_t open = 0;
  // One address fills what is not reserved (7), then is refused.
  while (limits.AdmitConnection("10.0.0.1", open)) ++open;
  EXPECT_EQ(open, 7u);
  // Newcomers get the reserved slots, one each, until the table is full.
  EXPECT_TRUE(limits.AdmitConnection("10.0.0.2", open++));
  EXPECT_FALSE(limits.AdmitConnection("10.0.0.2", open)) << "only one reserved slot each";
  EXPECT_TRUE(limits.AdmitConnection("10.0.0.3", open++));
  EXPECT_TRUE(limits.AdmitConnection("10.0.0.4", open++));
  EXPECT_FALSE(limits.AdmitConnection("10.0.0.5", open)) << "the table is full";
  limits.ConnectionClosed("10.0.0.1");
  EXPECT_EQ(limits.ConnectionsFrom("10.0.0.1"), 6u);
  EXPECT_EQ(limits.ConnectionsFrom("10.0.0.5"), 0u);

  settings.maxConnections = 100;
  AddressLimits perAddress(settings);
  for (size_t i = 0; i < 8; ++i) EXPECT_TRUE(perAddress.AdmitConnection("10.0.0.1", i));
  EXPECT_FALSE(perAddress.AdmitConnection("10.0.0.1", 8)) << "the per-address cap";
  EXPECT_TRUE(perAddress.AdmitConnection("10.0.0.2", 8));
}

TEST(AddressLimitsTest, FailedLogInsWaitLongerPerAddressAndPerAccountUntilASuccess) {
  LimitSettings settings;
  settings.loginBackoffMs = 100;
  settings.loginBackoffMaxMs = 1000;
  AddressLimits limits(settings);
  int64_t now = 0;
  EXPECT_EQ(limits.LoginSlot("a", "Alice", now), now) << "no wait before any failure";
  struct Step {
    int64_t wait;  // after this many failures
  };
  const Step steps[] = {{100}, {200}, {400}, {800}, {1000}, {1000}};
  for (const Step& step : steps) {
    limits.LoginFailed("a", "Alice", now);
    EXPECT_EQ(limits.LoginSlot("a", "bob", now) - now, step.wait) << "same address";
    EXPECT_EQ(limits.LoginSlot("b", "ALICE", now) - now, step.wait) << "same account";
    now += 5000;
  }
  EXPECT_EQ(limits.LoginSlot("c", "carol", now), now) << "another address and account";

  // Attempts queued together are spaced out, not let through at once.
  limits.LoginFailed("d", "dave", now);
  int64_t first = limits.LoginSlot("d", "dave", now);
  int64_t second = limits.LoginSlot("d", "dave", now);
  EXPECT_EQ(first - now, 100);
  EXPECT_EQ(second - first, 100);

  limits.LoginSucceeded("a", "alice");
  now += 5000;
  EXPECT_EQ(limits.LoginSlot("a", "Alice", now), now);
  limits.LoginFailed("a", "Alice", now);
  EXPECT_EQ(limits.LoginSlot("a", "Alice", now) - now, 100) << "counting starts again";
}

TEST(AddressLimitsTest, CreationsPerHourPerAddress) {
  LimitSettings settings;
  settings.creationsPerHour = 3;
  AddressLimits limits(settings);
  const int64_t HOUR = 3600 * 1000;
  for (int64_t t : {0, 10, 20}) EXPECT_TRUE(limits.AdmitCreation("a", t));
  EXPECT_FALSE(limits.AdmitCreation("a", 30));
  EXPECT_TRUE(limits.AdmitCreation("b", 30)) << "another address";
  EXPECT_FALSE(limits.AdmitCreation("a", HOUR - 1));
  EXPECT_TRUE(limits.AdmitCreation("a", HOUR)) << "the first one is an hour old";
}

TEST(AuthWorkerTest, AddressesAreServedInTurnAndTheQueueIsBounded) {
  AuthWorker worker([] {}, AuthQueueLimits{16, 6});
  auto job = [](const std::string& address, uint64_t id) {
    AuthJob j;
    j.kind = AuthJob::Kind::HASH;
    j.cost = HashCost::FAST;
    j.fingerprint = "fingerprint";
    j.address = address;
    j.connectionId = id;
    j.delayMs = 100;  // nothing starts before every job is queued
    return j;
  };
  for (uint64_t id = 1; id <= 6; ++id) ASSERT_TRUE(worker.Submit(job("flood", id)));
  EXPECT_FALSE(worker.Submit(job("flood", 7))) << "the address's share is full";
  ASSERT_TRUE(worker.Submit(job("honest", 100)));
  ASSERT_TRUE(worker.Submit(job("gone", 200)));
  worker.Cancel(200);
  std::vector<uint64_t> order;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (order.size() < 7 && std::chrono::steady_clock::now() < deadline) {
    for (auto& [done, result] : worker.TakeFinished()) {
      EXPECT_FALSE(result.hash.empty());
      order.push_back(done.connectionId);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(order.size(), 7u);
  EXPECT_EQ(order[1], 100u) << "the honest job comes second, not after the whole flood";
  EXPECT_EQ(std::count(order.begin(), order.end(), 200u), 0) << "a cancelled job never runs";
  EXPECT_EQ(worker.Waiting(), 0u);
}

class LimitsTest : public ServerTest {
 protected:
  std::unique_ptr<ProbeClient> ConnectFrom(const char* address) {
    auto client = std::make_unique<ProbeClient>();
    EXPECT_TRUE(client->Connect(server->port(), "127.0.0.1", address)) << address;
    return client;
  }
  // Whether the connection is served: it answers a class-list request.
  static bool Served(ProbeClient& client) {
    client.Send(ClientOp::CLASS_LIST_REQUEST, {});
    return client.Expect(ServerOp::CLASS_LIST, 5000).has_value();
  }
};

TEST_F(LimitsTest, OneAddressCannotTakeEverySlotAndANewcomerStillLogsIn) {
  struct Case {
    const char* what;
    size_t maxConnections, perAddress, reserved;
    size_t floodKept;
  };
  const Case cases[] = {
      {"the per-address cap", 100, 6, 10, 6},
      {"the reserved slots", 12, 50, 4, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    options.limits.maxConnections = c.maxConnections;
    options.limits.connectionsPerAddress = c.perAddress;
    options.limits.reservedSlots = c.reserved;
    StartServer();
    Create("Honest");
    std::vector<std::unique_ptr<ProbeClient>> flood;
    for (size_t i = 0; i < c.floodKept; ++i) {
      flood.push_back(ConnectFrom("127.0.0.2"));
      ASSERT_TRUE(Served(*flood.back())) << i;
    }
    auto refused = ConnectFrom("127.0.0.2");
    EXPECT_TRUE(refused->WaitClosed(5000));
    auto honest = ConnectFrom("127.0.0.3");
    EXPECT_EQ(Login(*honest, "Honest"), 1);
  }
}

TEST_F(LimitsTest, WrongPasswordsWaitLongerEachTimeAndASuccessClearsTheCount) {
  options.limits.loginBackoffMs = 150;
  StartServer();
  Create("Alice", "right-print");
  auto client = ConnectFrom("127.0.0.2");
  using Clock = std::chrono::steady_clock;
  int64_t expectedWait = 0;
  for (int attempt = 0; attempt < 4; ++attempt) {
    auto sent = Clock::now();
    EXPECT_EQ(Login(*client, "Alice", "wrong-print"), 0);
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count();
    // The wait runs from the failure, a moment before the next attempt left.
    EXPECT_GE(took, expectedWait * 9 / 10) << "attempt " << attempt;
    expectedWait = expectedWait ? expectedWait * 2 : 150;
  }
  // Another machine trying the same account waits as well.
  uint64_t delayed = TheHealth().loginsDelayed;
  auto other = ConnectFrom("127.0.0.3");
  EXPECT_EQ(Login(*other, "Alice", "right-print"), 1);
  EXPECT_EQ(TheHealth().loginsDelayed, delayed + 1);
  other.reset();
  // The success cleared the account's count: the next failure is not held.
  auto again = ConnectFrom("127.0.0.4");
  EXPECT_EQ(Login(*again, "Alice", "wrong-print"), 0);
  EXPECT_EQ(TheHealth().loginsDelayed, delayed + 1);
}

TEST_F(LimitsTest, AFloodOfLogInsFromOneAddressLeavesRoomForAnother) {
  options.limits.connectionsPerAddress = 100;
  options.limits.loginBackoffMs = 1000;
  options.authQueue.perAddress = 4;
  StartServer();
  Create("Victim", "victim-print");
  Create("Honest", "honest-print");
  // One failure first, so that every attempt of the flood waits its second
  // in the queue instead of racing a fast hash: the queue's bound, not the
  // machine's pace, decides how many are turned away.
  auto first = ConnectFrom("127.0.0.2");
  ASSERT_EQ(Login(*first, "Victim", "first-guess"), 0);
  uint64_t full = TheHealth().authQueueFull;
  std::vector<std::unique_ptr<ProbeClient>> flood;
  for (int i = 0; i < 40; ++i) {
    flood.push_back(ConnectFrom("127.0.0.2"));
    flood.back()->Send(ClientOp::LOGIN, {"Victim", "guess" + std::to_string(i), "0.90.2SP"});
  }
  auto honest = ConnectFrom("127.0.0.3");
  EXPECT_EQ(Login(*honest, "Honest", "honest-print"), 1);
  int wrong = 0, busy = 0;
  for (auto& c : flood) {
    auto answer = c->Expect(ServerOp::LOGIN_RESULT, 60000);
    ASSERT_TRUE(answer);
    (answer->Number(1) == 0 ? wrong : busy) += 1;
  }
  EXPECT_EQ(wrong + busy, 40);
  // Four wait; a machine so slow that the flood takes seconds to send lets
  // one more in for each second it takes.
  EXPECT_GE(busy, 30) << "only a few wait in the queue at once";
  EXPECT_EQ(TheHealth().authQueueFull - full, static_cast<uint64_t>(busy));
}

TEST_F(LimitsTest, AccountCreationsPerHourPerAddress) {
  options.limits.creationsPerHour = 2;
  StartServer();
  auto create = [&](const char* from, const std::string& name) {
    auto client = ConnectFrom(from);
    client->Send(ClientOp::CREATE_ACCOUNT, {name, "print1234", 0, "0.90.2SP", "pc-" + name});
    auto result = client->Expect(ServerOp::CREATE_RESULT);
    return result ? result->Number(1) : -1;
  };
  EXPECT_EQ(create("127.0.0.2", "First"), 1);
  EXPECT_EQ(create("127.0.0.2", "Second"), 1);
  EXPECT_EQ(create("127.0.0.2", "Third"), 3) << "the machine-limit answer";
  EXPECT_EQ(create("127.0.0.3", "Fourth"), 1) << "another address";
}

TEST_F(LimitsTest, AConnectionThatNeverLogsInIsClosed) {
  options.loginTimeoutMs = 300;
  StartServer();
  auto idle = ConnectFrom("127.0.0.2");
  EXPECT_TRUE(idle->WaitClosed(10000));
  auto player = Enter("Stayer");
  EXPECT_FALSE(player->WaitClosed(1500)) << "a player is not held to it";
}

}  // namespace
}  // namespace arx::server::testing
