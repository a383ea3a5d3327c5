// The server process: one thread, one epoll loop over non-blocking sockets.
#pragma once

#include <sys/epoll.h>

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "lib/accounts.h"
#include "lib/auth_queue.h"
#include "lib/connection.h"
#include "lib/game.h"
#include "lib/options.h"
#include "lib/socket_batch.h"

namespace arx::server {

class Server {
 public:
  explicit Server(ServerOptions options);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Opens the database, loads the maps and starts listening. False, with the
  // reason logged, when any of them fails.
  bool Start();
  // The bound port (useful when the options asked for port 0).
  int port() const { return port_; }

  // Serves until Stop; then saves every player and closes every connection.
  void Run();
  // Safe from another thread and from a signal handler.
  void Stop();
  // Asks for a status line (and the status file) on the next loop pass;
  // safe from a signal handler.
  void RequestStatus();
  // The health figures as "name value" pairs on one line; from the loop's
  // thread or while it is stopped.
  std::string StatusText();

  // For tests and benchmarks, read only while the loop is stopped or from
  // the loop's own thread.
  Game& game() { return game_; }
  size_t connectionCount() const { return connections_.size(); }
  // With ServerOptions::manualClock, moves the game clock on and returns once
  // the loop has run its timed work at the new time; from another thread.
  void AdvanceClock(int64_t ms);
  // Loop passes and the messages handled, readable from any thread.
  uint64_t messagesHandled() const { return messagesHandled_.load(); }

 private:
  void AcceptAll();
  void ReadPeers();
  // The first read of each ready peer in one system call, when the kernel
  // allows: event i's result in firstReads_[i] (NOT_READ if none), its bytes
  // in slot i of readSlots_. False when the peers are to be read one by one.
  bool ReadOnceEach(const epoll_event* events, int count);
  // Reads what the connection has (after the batch's `first` read, whose
  // bytes are at `firstBytes`) and handles its messages.
  static constexpr ssize_t NOT_READ = std::numeric_limits<ssize_t>::min();
  void ReadFrom(Connection& connection, const char* firstBytes = nullptr, ssize_t first = NOT_READ);
  void Flush(Connection& connection);
  void WatchWrites(Connection& connection, bool on);
  // Removes the connections that are closing; only those, not a scan.
  void CloseClosing();
  // Sends what the connections on the output list have queued.
  void FlushListed();
  void Finish(Connection& connection);
  void CheckIdle(int64_t now);
  void ShutDown();
  void FinishAuthJobs();
  void RestoreGroundItems();
  void ReportStatus();
  void WriteStatusFile(const std::string& text);
  // Interrupts the loop's wait; safe from any thread.
  void Wake();
  Connection* FindConnection(uint64_t id);
  int64_t ClockMs() const;

  ServerOptions options_;
  AccountStore accounts_;
  Game game_;
  int listenFd_ = -1;
  int epollFd_ = -1;
  int peersFd_ = -1;  // the connections' own epoll set, ready as one in epollFd_
  int wakeFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopRequested_{false};
  std::atomic<bool> statusRequested_{false};
  std::atomic<uint64_t> messagesHandled_{0};
  std::atomic<int64_t> manualNowMs_{0};
  std::atomic<int64_t> tickedNowMs_{-1};
  uint64_t nextConnectionId_ = 1;
  std::unordered_map<int, std::unique_ptr<Connection>> connections_;
  // Connections with output or a close to see to (Connection::Touch, Close).
  Connection::WorkLists work_;
  std::unordered_map<uint64_t, Connection*> byId_;
  std::vector<epoll_event> peerEvents_;
  std::unique_ptr<char[]> readSlots_;
  std::vector<ssize_t> firstReads_;
  std::vector<int> readQueued_;
  // A tick's sends, and a pass's first reads, each in one system call when
  // the kernel allows.
  SocketBatch socketBatch_;
  // When queued output may next leave (wall clock, also under a manual one).
  int64_t nextFlushMs_ = 0;
  std::unique_ptr<AuthWorker> authWorker_;
  int64_t lastIdleCheckMs_ = 0;
  int64_t lastSaveMs_ = 0;
  int64_t lastStatusMs_ = 0;
  int64_t lastForgetMs_ = 0;
};

}  // namespace arx::server
