// 500, 1000 and 2000 clients on loopback walking and chatting against one
// server thread: messages handled per second, the server thread's share of
// one core, and that share per thousand clients, which stays flat when the
// cost follows the activity.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/cell_kinds.h"
#include "common/map_file.h"
#include "lib/accounts.h"
#include "lib/classes.h"
#include "lib/password_hash.h"
#include "lib/probe_client.h"
#include "lib/server.h"

namespace {

using namespace arx;
using namespace arx::server;

constexpr int PER_MAP = 50;
constexpr int PER_ROW = 10;
constexpr auto WINDOW = std::chrono::seconds(5);
constexpr int SAY_EVERY_NTH_STEP = 16;

double ThreadCpuSeconds(pthread_t thread) {
  clockid_t clock;
  timespec ts{};
  if (pthread_getcpuclockid(thread, &clock) != 0 || clock_gettime(clock, &ts) != 0) return 0;
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void RaiseFileLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

// Each walker paces up and down between two cells of its own, fifty to a map.
struct Walker {
  std::unique_ptr<ProbeClient> client;
  std::string name;
  int stepsTaken = 0;
};

void WriteWorld(const std::string& folder, int clients) {
  const int maps = clients / PER_MAP;
  std::filesystem::create_directories(folder + "/maps");
  MapFile map;
  for (auto& column : map.cells)
    for (MapCell& cell : column) cell.kind = CELL_KIND_FREE;
  for (int m = 1; m <= maps; ++m) WriteMapFile(folder + "/maps/" + std::to_string(m) + ".map", map);
  InitPasswordHashing();
  AccountStore store;
  store.Open(folder + "/accounts.db");
  store.Begin();
  for (int i = 0; i < clients; ++i) {
    int k = i / maps;
    Account a;
    a.name = "walker" + std::to_string(i);
    a.passwordHash = HashFingerprint("fp" + std::to_string(i), HashCost::FAST);
    a.machineId = "bench";
    a.character =
        NewCharacter(Classes()[0], 1 + i % maps, (k % PER_ROW) * 2, (k / PER_ROW) * 4 + 1);
    store.Create(&a);
  }
  store.Commit();
}

void BM_ServerWalkAndChat(benchmark::State& state) {
  RaiseFileLimit();
  const int CLIENTS = static_cast<int>(state.range(0));
  char pattern[] = "/tmp/arx-server-bench-XXXXXX";
  std::string folder = mkdtemp(pattern);
  WriteWorld(folder, CLIENTS);

  ServerOptions options;
  options.port = 0;
  options.mapsDir = folder + "/maps";
  options.databasePath = folder + "/accounts.db";
  options.logLevel = LogLevel::ERROR;
  options.hashCost = HashCost::FAST;
  // Every simulated player comes from 127.0.0.1.
  options.limits.connectionsPerAddress = options.limits.maxConnections;
  options.limits.creationsPerHour = 0;
  options.authQueue.perAddress = options.authQueue.total = 4096;
  Server server(options);
  if (!server.Start()) {
    state.SkipWithError("server did not start");
    return;
  }
  std::thread loop([&] { server.Run(); });

  std::vector<Walker> walkers(CLIENTS);
  for (int i = 0; i < CLIENTS; ++i) {
    auto& w = walkers[i];
    w.client = std::make_unique<ProbeClient>();
    w.name = "walker" + std::to_string(i);
    w.client->Connect(server.port());
    w.client->Send(ClientOp::LOGIN, {w.name, "fp" + std::to_string(i), "0.90.2SP"});
  }
  int entered = 0;
  for (auto& w : walkers)
    if (auto r = w.client->Expect(ServerOp::LOGIN_RESULT, 10000); r && r->Number(1) == 1) ++entered;
  if (entered != CLIENTS) {
    state.SkipWithError("not every walker could log in");
  }

  const int pace = Classes()[0].msPerTile + 20;
  for (auto& w : walkers) {
    w.client->Pump(200);
    w.client->TakeAll();  // the entry messages
  }
  uint64_t refused = 0;  // a refused step is answered with the walker's own record
  uint64_t handledBefore = 0, handledAfter = 0;
  double cpuBefore = 0, cpuAfter = 0;
  double seconds = 0;
  for (auto _ : state) {
    handledBefore = server.messagesHandled();
    cpuBefore = ThreadCpuSeconds(loop.native_handle());
    auto start = std::chrono::steady_clock::now();
    auto nextTick = start;
    while (std::chrono::steady_clock::now() - start < WINDOW) {
      for (int i = 0; i < CLIENTS; ++i) {
        Walker& w = walkers[i];
        w.client->Send(ClientOp::MOVE, {w.stepsTaken % 2 == 0 ? 0 : 1, pace});
        if ((w.stepsTaken + i) % SAY_EVERY_NTH_STEP == 0)
          w.client->Send(ClientOp::SAY, {"the road goes ever on"});
        ++w.stepsTaken;
      }
      nextTick += std::chrono::milliseconds(pace);
      // Read what the server sends while waiting for the next round of steps.
      while (std::chrono::steady_clock::now() < nextTick) {
        for (auto& w : walkers) {
          w.client->Pump(0);
          for (const Received& r : w.client->TakeAll())
            if (r.op() == ServerOp::CHARACTER_INFO && r.Text(2) == w.name) ++refused;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    handledAfter = server.messagesHandled();
    cpuAfter = ThreadCpuSeconds(loop.native_handle());
  }
  uint64_t received = 0;
  for (auto& w : walkers) received += w.client->bytesReceived;
  state.counters["clients"] = entered;
  state.counters["msgs_per_s"] = static_cast<double>(handledAfter - handledBefore) / seconds;
  state.counters["server_cpu_pct_of_core"] = 100.0 * (cpuAfter - cpuBefore) / seconds;
  state.counters["cpu_pct_per_1000_clients"] =
      100.0 * (cpuAfter - cpuBefore) / seconds * 1000.0 / std::max(entered, 1);
  state.counters["bytes_out_total"] = static_cast<double>(received);
  state.counters["steps_refused"] = static_cast<double>(refused);

  walkers.clear();
  server.Stop();
  loop.join();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

BENCHMARK(BM_ServerWalkAndChat)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
