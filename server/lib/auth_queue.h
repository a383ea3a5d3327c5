// Password hashing off the event loop. A slow hash takes most of a second by
// design; done on the loop it would freeze every other player meanwhile.
// The queue is bounded and served in turn between addresses, so a flood of
// attempts from one machine delays another's log-in by a hash or two at most.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "lib/password_hash.h"

namespace arx::server {

class Connection;

struct AuthResult {
  bool verified = false;  // verify jobs
  std::string hash;       // hash jobs; empty on failure
};

struct AuthJob {
  enum class Kind { HASH, VERIFY } kind = Kind::HASH;
  uint64_t connectionId = 0;
  std::string address;  // the peer's, for serving addresses in turn
  int64_t delayMs = 0;  // checked no sooner than this long after submitting
  std::string fingerprint;
  std::string storedHash;  // verify jobs
  HashCost cost = HashCost::INTERACTIVE;
  // Runs on the loop's thread, only if the connection is still open.
  std::function<void(Connection&, const AuthResult&)> done;
};

AuthResult RunAuthJob(AuthJob& job);

class AuthQueue {
 public:
  virtual ~AuthQueue() = default;
  // False, with the job dropped, when the queue is full.
  virtual bool Submit(AuthJob job) = 0;
  // Drops the waiting jobs of a connection that has gone.
  virtual void Cancel(uint64_t connectionId) {}
  // Jobs submitted and not yet finished.
  virtual size_t Waiting() { return 0; }
};

struct AuthQueueLimits {
  size_t total = 256;
  size_t perAddress = 8;
};

// One worker thread. Finished jobs wait until the loop collects them;
// `wake` is called (from the worker) after each one.
class AuthWorker : public AuthQueue {
 public:
  AuthWorker(std::function<void()> wake, AuthQueueLimits limits = {});
  ~AuthWorker() override;

  bool Submit(AuthJob job) override;
  void Cancel(uint64_t connectionId) override;
  size_t Waiting() override;
  // Finished jobs with their results, oldest first.
  std::vector<std::pair<AuthJob, AuthResult>> TakeFinished();

 private:
  struct Queued {
    AuthJob job;
    int64_t readyAtMs = 0;
  };
  void Work();
  // The next job due, taking addresses in turn; false when none is due yet
  // (*wakeAtMs is then the earliest due time, or -1).
  bool TakeDue(int64_t now, AuthJob* job, int64_t* wakeAtMs);

  std::function<void()> wake_;
  AuthQueueLimits limits_;
  std::mutex mutex_;
  std::condition_variable ready_;
  // Per address, oldest first; `turns_` is the order addresses are served in.
  std::unordered_map<std::string, std::deque<Queued>> jobs_;
  std::list<std::string> turns_;
  size_t queued_ = 0;
  bool working_ = false;
  std::vector<std::pair<AuthJob, AuthResult>> finished_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace arx::server
