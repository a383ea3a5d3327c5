// Receiving must cost time proportional to the bytes: the throughput
// (bytes_per_second) stays flat as the amount per poll or per stream grows.
#include <benchmark/benchmark.h>

#include <string>

#include "core/ClientGlobals.h"
#include "net/packets.h"
#include "support/harness.h"

namespace arx {
namespace {

int64_t handled = 0;
void Count(const Fields&) { ++handled; }

DispatchTable CountingTable() {
  DispatchTable table{};
  table.fill(&Count);
  return table;
}

// A fresh client connected to a fake server; restores the platform after.
class Connection {
 public:
  Connection() { session.serverConnection = test::FakeTcp::HANDLE; }
  test::FakeTcp tcp;
  test::FakeClock clock;

 private:
  test::PlatformScope platform_{[this](Platform& p) {
    p.tcp = &tcp;
    p.clock = &clock;
  }};
};

// `count` four-byte messages: start byte, SAY_LINE, one letter, end byte.
std::string SmallMessages(int64_t count) {
  std::string stream;
  stream.reserve(count * 4);
  for (int64_t i = 0; i < count; ++i) stream += "\x01\x0bx\x03";
  return stream;
}

// All messages arrive before one poll (100,000 of them fill 98 of the 101 reads).
void BM_OnePollOfSmallMessages(benchmark::State& state) {
  const DispatchTable table = CountingTable();
  const std::string stream = SmallMessages(state.range(0));
  Connection connection;
  handled = 0;
  for (auto _ : state) {
    state.PauseTiming();
    connection.tcp.Arrive(stream);
    state.ResumeTiming();
    ReceiveMessages(table);
  }
  if (handled != state.range(0) * state.iterations()) state.SkipWithError("messages lost");
  state.SetBytesProcessed(state.iterations() * stream.size());
  state.SetItemsProcessed(handled);
}
BENCHMARK(BM_OnePollOfSmallMessages)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMicrosecond);

// A stream of small messages of the given byte size, polled until drained.
void BM_StreamOfSmallMessages(benchmark::State& state) {
  const DispatchTable table = CountingTable();
  const std::string stream = SmallMessages(state.range(0) / 4);
  Connection connection;
  for (auto _ : state) {
    state.PauseTiming();
    connection.tcp.Arrive(stream);
    state.ResumeTiming();
    while (connection.tcp.Waiting() > 0) ReceiveMessages(table);
  }
  state.SetBytesProcessed(state.iterations() * stream.size());
}
BENCHMARK(BM_StreamOfSmallMessages)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond);

// One long message trickling in 64 bytes per poll: the end byte is searched
// for in the new bytes only, never in the whole waiting tail.
void BM_LongMessageInSmallPolls(benchmark::State& state) {
  const DispatchTable table = CountingTable();
  std::string message = "\x01\x0b" + std::string(state.range(0) - 3, 'x') + "\x03";
  Connection connection;
  handled = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (size_t at = 0; at < message.size(); at += 64)
      connection.tcp.Arrive(std::string_view(message).substr(at, 64));
    state.ResumeTiming();
    while (!connection.tcp.arrivals.empty()) ReceiveMessages(table);
  }
  if (handled != state.iterations()) state.SkipWithError("message lost");
  state.SetBytesProcessed(state.iterations() * message.size());
}
BENCHMARK(BM_LongMessageInSmallPolls)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace arx

BENCHMARK_MAIN();
