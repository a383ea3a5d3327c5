#include "lib/auth_queue.h"

#include <sodium.h>

namespace arx::server {

AuthResult RunAuthJob(AuthJob& job) {
  AuthResult result;
  if (job.kind == AuthJob::Kind::HASH) {
    result.hash = HashFingerprint(job.fingerprint, job.cost);
  } else {
    result.verified = VerifyFingerprint(job.storedHash, job.fingerprint);
  }
  // The fingerprint logs in; it is not kept a moment longer than needed.
  sodium_memzero(job.fingerprint.data(), job.fingerprint.size());
  job.fingerprint.clear();
  return result;
}

AuthWorker::AuthWorker(std::function<void()> wake)
    : wake_(std::move(wake)), thread_([this] { Work(); }) {}

AuthWorker::~AuthWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  ready_.notify_all();
  thread_.join();
}

void AuthWorker::Submit(AuthJob job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  ready_.notify_one();
}

std::vector<std::pair<AuthJob, AuthResult>> AuthWorker::TakeFinished() {
  std::lock_guard lock(mutex_);
  std::vector<std::pair<AuthJob, AuthResult>> out;
  out.swap(finished_);
  return out;
}

void AuthWorker::Work() {
  while (true) {
    AuthJob job;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    AuthResult result = RunAuthJob(job);
    {
      std::lock_guard lock(mutex_);
      finished_.emplace_back(std::move(job), std::move(result));
    }
    wake_();
  }
}

}  // namespace arx::server
