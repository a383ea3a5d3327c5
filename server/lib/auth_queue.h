// Password hashing off the event loop. A slow hash takes most of a second by
// design; done on the loop it would freeze every other player meanwhile.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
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
  virtual void Submit(AuthJob job) = 0;
};

// One worker thread. Finished jobs wait until the loop collects them;
// `wake` is called (from the worker) after each one.
class AuthWorker : public AuthQueue {
 public:
  explicit AuthWorker(std::function<void()> wake);
  ~AuthWorker() override;

  void Submit(AuthJob job) override;
  // Finished jobs with their results, oldest first.
  std::vector<std::pair<AuthJob, AuthResult>> TakeFinished();

 private:
  void Work();

  std::function<void()> wake_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<AuthJob> jobs_;
  std::vector<std::pair<AuthJob, AuthResult>> finished_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace arx::server
