// 500, 1000 and 2000 clients on loopback walking and chatting against one
// server thread: messages handled per second, the server thread's share of
// one core, and that share per thousand clients, which stays flat when the
// cost follows the activity.
//
// The clients are plain non-blocking sockets driven from this one thread by
// epoll, each sending its step (and now and then a line of chat) in one send
// at its own moment of the round, so the server sees players that are not in
// step with each other. Between steps it waits in epoll at least a
// millisecond, so that the load it makes does not spin the core the server
// and the kernel's network work need. The figures count only when the
// clients kept up: every step went out within half a pace of its time and,
// when the steps stop, what was still on its way is less than one round's
// worth.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/cell_kinds.h"
#include "common/framing.h"
#include "common/map_file.h"
#include "lib/accounts.h"
#include "lib/classes.h"
#include "lib/messages.h"
#include "lib/password_hash.h"
#include "lib/server.h"

namespace {

using namespace arx;
using namespace arx::server;
using Clock = std::chrono::steady_clock;

constexpr int PER_MAP = 50;
constexpr int PER_ROW = 10;
constexpr auto WARM_UP = std::chrono::seconds(2);
constexpr auto WINDOW = std::chrono::seconds(5);
constexpr auto DRAIN = std::chrono::seconds(2);
constexpr int SAY_EVERY_NTH_STEP = 16;
constexpr int EVENT_BATCH = 512;

double ThreadCpuSeconds(pthread_t thread) {
  clockid_t clock;
  timespec ts{};
  if (pthread_getcpuclockid(thread, &clock) != 0 || clock_gettime(clock, &ts) != 0) return 0;
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The run time of the kernel's softirq threads (ksoftirqd/N), machine-wide:
// loopback delivery that the sending thread leaves to them is not in its own
// CPU time, so it is shown beside it.
double SoftirqThreadSeconds() {
  double total = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    std::ifstream comm(entry.path() / "comm");
    std::string name;
    if (!std::getline(comm, name) || !name.starts_with("ksoftirqd/")) continue;
    std::ifstream schedstat(entry.path() / "schedstat");
    double ns = 0;
    if (schedstat >> ns) total += ns * 1e-9;
  }
  return total;
}

void RaiseFileLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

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

// What the walkers have seen, by phase of the run.
struct Tally {
  uint64_t moves = 0;
  uint64_t says = 0;
  uint64_t refused = 0;  // a refused step is answered with the walker's own record
  uint64_t bytes = 0;
};

// Each walker paces up and down between two cells of its own, fifty to a map.
struct Walker {
  int fd = -1;
  int32_t sequence = 0;
  int stepsTaken = 0;
  bool loggedIn = false;
  FrameStream in;
  std::string out;
};

class Walkers {
 public:
  explicit Walkers(int count) : walkers_(count), epollFd_(::epoll_create1(EPOLL_CLOEXEC)) {}
  ~Walkers() {
    for (Walker& w : walkers_)
      if (w.fd >= 0) ::close(w.fd);
    ::close(epollFd_);
  }

  bool Connect(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (size_t i = 0; i < walkers_.size(); ++i) {
      Walker& w = walkers_[i];
      w.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (w.fd < 0 || ::connect(w.fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return false;
      int on = 1;
      ::setsockopt(w.fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      epoll_event event{EPOLLIN, {.u64 = i}};
      ::epoll_ctl(epollFd_, EPOLL_CTL_ADD, w.fd, &event);
      std::string payload = "walker" + std::to_string(i);
      payload += FIELD_SEPARATOR;
      payload += "fp" + std::to_string(i);
      payload += FIELD_SEPARATOR;
      payload += "0.90.2SP";
      w.out = BuildClientFrame(static_cast<uint8_t>(ClientOp::LOGIN), payload, w.sequence);
      SendOut(w);
    }
    return true;
  }

  // Reads until every walker has its answer or the deadline passes; the
  // number that entered.
  int AwaitLogins(Clock::duration limit) {
    auto deadline = Clock::now() + limit;
    int entered = 0, answered = 0;
    while (answered < static_cast<int>(walkers_.size()) && Clock::now() < deadline) {
      Poll(10, [&](Walker& w, const Frame& frame) {
        if (frame.opcode != static_cast<uint8_t>(ServerOp::LOGIN_RESULT) || w.loggedIn) return;
        w.loggedIn = true;
        ++answered;
        if (ParseNumber(NthField(frame.payload, 1)) == 1) ++entered;
      });
    }
    return entered;
  }

  // Walks for `length`: each walker steps once a pace, at its own offset in
  // the round. Returns the latest any step left after its time.
  Clock::duration Walk(Clock::duration length, int paceMs, Tally& tally) {
    const auto pace = std::chrono::milliseconds(paceMs);
    const auto start = Clock::now();
    const int64_t count = static_cast<int64_t>(walkers_.size());
    Clock::duration worstLateness{};
    int64_t round = 0;
    int64_t next = 0;  // the next walker to step in this round
    while (Clock::now() - start < length) {
      auto now = Clock::now();
      while (true) {
        auto due = start + pace * round + pace * next / count;
        if (due > now) break;
        worstLateness = std::max(worstLateness, now - due);
        Step(static_cast<int>(next));
        if (++next == count) {
          next = 0;
          ++round;
        }
      }
      auto due = start + pace * round + pace * next / count;
      int waitMs = static_cast<int>(
          std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now()).count());
      Poll(std::clamp(waitMs, 1, 5), [&](Walker&, const Frame& frame) { Count(frame, tally); });
    }
    return worstLateness;
  }

  // Reads until nothing has come for a while, at most `length`.
  void Drain(Clock::duration length, Tally& tally) {
    auto deadline = Clock::now() + length;
    auto quietSince = Clock::now();
    while (Clock::now() < deadline && Clock::now() - quietSince < std::chrono::milliseconds(300)) {
      if (Poll(20, [&](Walker&, const Frame& frame) { Count(frame, tally); }) > 0)
        quietSince = Clock::now();
    }
  }

 private:
  static void Count(const Frame& frame, Tally& tally) {
    switch (static_cast<ServerOp>(frame.opcode)) {
      case ServerOp::CHARACTER_MOVE:
        ++tally.moves;
        break;
      case ServerOp::SAY_LINE:
        ++tally.says;
        break;
      case ServerOp::CHARACTER_INFO:
        ++tally.refused;
        break;
      default:
        break;
    }
    tally.bytes += frame.payload.size() + 3;
  }

  void Step(int i) {
    Walker& w = walkers_[i];
    w.out.clear();
    std::string move = std::to_string(w.stepsTaken % 2 == 0 ? 0 : 1);
    move += FIELD_SEPARATOR;
    move += std::to_string(Classes()[0].msPerTile + 20);
    w.out += BuildClientFrame(static_cast<uint8_t>(ClientOp::MOVE), move, w.sequence);
    if ((w.stepsTaken + i) % SAY_EVERY_NTH_STEP == 0)
      w.out += BuildClientFrame(static_cast<uint8_t>(ClientOp::SAY), "the road goes ever on",
                                w.sequence);
    ++w.stepsTaken;
    SendOut(w);
  }

  static void SendOut(Walker& w) {
    std::string_view bytes = w.out;
    while (!bytes.empty()) {
      ssize_t n = ::send(w.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      bytes.remove_prefix(static_cast<size_t>(n));
    }
  }

  // Reads every walker with data waiting and hands each frame to `seen`;
  // the number of walkers read.
  template <typename Seen>
  int Poll(int timeoutMs, Seen&& seen) {
    epoll_event events[EVENT_BATCH];
    int ready = ::epoll_wait(epollFd_, events, EVENT_BATCH, timeoutMs);
    char buffer[65536];
    for (int e = 0; e < ready; ++e) {
      Walker& w = walkers_[events[e].data.u64];
      while (true) {
        ssize_t n = ::recv(w.fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n <= 0) break;
        w.in.Append(std::string_view(buffer, static_cast<size_t>(n)));
        if (static_cast<size_t>(n) < sizeof buffer) break;
      }
      Frame frame;
      while (w.in.Next(frame)) seen(w, frame);
      w.in.Compact();
    }
    return std::max(ready, 0);
  }

  std::vector<Walker> walkers_;
  int epollFd_;
};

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
  // Another output tick, to see what it costs and saves.
  if (const char* tick = std::getenv("ARX_BENCH_OUTPUT_TICK_MS"))
    options.outputTickMs = std::atoi(tick);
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
  pthread_setname_np(loop.native_handle(), "server-loop");  // apart in a profile

  {
    Walkers walkers(CLIENTS);
    int entered =
        walkers.Connect(server.port()) ? walkers.AwaitLogins(std::chrono::seconds(30)) : 0;
    if (entered != CLIENTS) state.SkipWithError("not every walker could log in");

    const int pace = Classes()[0].msPerTile + 20;
    Tally warmUp, window, drain;
    double serverCpu = 0, clientCpu = 0, softirqCpu = 0, seconds = 0;
    uint64_t handled = 0;
    Clock::duration lateness{};
    for (auto _ : state) {
      walkers.Drain(std::chrono::seconds(2), warmUp);  // the entry messages
      walkers.Walk(WARM_UP, pace, warmUp);
      uint64_t handledBefore = server.messagesHandled();
      double serverBefore = ThreadCpuSeconds(loop.native_handle());
      double clientBefore = ThreadCpuSeconds(pthread_self());
      double softirqBefore = SoftirqThreadSeconds();
      auto start = Clock::now();
      lateness = walkers.Walk(WINDOW, pace, window);
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
      serverCpu = ThreadCpuSeconds(loop.native_handle()) - serverBefore;
      clientCpu = ThreadCpuSeconds(pthread_self()) - clientBefore;
      softirqCpu = SoftirqThreadSeconds() - softirqBefore;
      handled = server.messagesHandled() - handledBefore;
      walkers.Drain(DRAIN, drain);
    }
    // A round's worth of moves: every walker's step seen by the rest of its map.
    const double roundOfMoves = static_cast<double>(CLIENTS) * (PER_MAP - 1);
    const double behindRounds = static_cast<double>(drain.moves) / roundOfMoves;
    const double latenessMs = std::chrono::duration<double, std::milli>(lateness).count();
    const bool keptUp = latenessMs < pace / 2.0 && behindRounds < 1.0;
    state.counters["clients"] = entered;
    state.counters["msgs_per_s"] = static_cast<double>(handled) / seconds;
    state.counters["server_cpu_pct_of_core"] = 100.0 * serverCpu / seconds;
    state.counters["cpu_pct_per_1000_clients"] =
        100.0 * serverCpu / seconds * 1000.0 / std::max(entered, 1);
    state.counters["client_cpu_pct_of_core"] = 100.0 * clientCpu / seconds;
    state.counters["ksoftirqd_cpu_pct_of_core"] = 100.0 * softirqCpu / seconds;
    state.counters["moves_seen_per_s"] = static_cast<double>(window.moves) / seconds;
    state.counters["bytes_out_per_s"] = static_cast<double>(window.bytes) / seconds;
    state.counters["steps_refused"] = static_cast<double>(window.refused);
    state.counters["worst_step_late_ms"] = latenessMs;
    state.counters["behind_rounds_at_end"] = behindRounds;
    state.counters["clients_kept_up"] = keptUp ? 1 : 0;
    state.SetLabel(keptUp ? "clients kept up" : "CLIENTS FELL BEHIND: figures unreliable");
  }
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
