/*
 * Submit files a job under its address, the worker's TakeDue picks one, RunAuthJob runs it
 * unlocked, and the result waits in finished_ for TakeFinished. mutex_ guards everything the
 * threads share. Whenever it is released, an address stands once in turns_ if it has waiting jobs
 * and not at all otherwise, and queued_ equals the number of jobs in jobs_.
 */
#include "lib/auth_queue.h"

#include <sodium.h>

#include <chrono>

namespace arx::server {
namespace {

int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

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

// The thread starts last because thread_ is declared last; Work can use every other member at
// once.
AuthWorker::AuthWorker(std::function<void()> wake, AuthQueueLimits limits)
    : wake_(std::move(wake)), limits_(limits), thread_([this] { Work(); }) {}

AuthWorker::~AuthWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  ready_.notify_all();
  // Waits out a hash already running; jobs still queued are dropped without a result.
  thread_.join();
}

bool AuthWorker::Submit(AuthJob job) {
  {
    std::lock_guard lock(mutex_);
    auto& mine = jobs_[job.address];
    if (queued_ >= limits_.total || mine.size() >= limits_.perAddress) {
      // The lookup above made an empty queue for a new address; it must go, or refused addresses
      // would pile up in jobs_.
      if (mine.empty()) jobs_.erase(job.address);
      return false;
    }
    if (mine.empty()) turns_.push_back(job.address);
    // Read before the job is moved from. A negative delay counts as none.
    int64_t readyAt = SteadyMs() + std::max<int64_t>(0, job.delayMs);
    mine.push_back({std::move(job), readyAt});
    ++queued_;
  }
  ready_.notify_one();
  return true;
}

// A job the worker has already taken is not stopped; its result still reaches finished_.
void AuthWorker::Cancel(uint64_t connectionId) {
  std::lock_guard lock(mutex_);
  for (auto it = turns_.begin(); it != turns_.end();) {
    auto& mine = jobs_[*it];
    size_t before = mine.size();
    std::erase_if(mine,
                  [connectionId](const Queued& q) { return q.job.connectionId == connectionId; });
    queued_ -= before - mine.size();
    if (mine.empty()) {
      jobs_.erase(*it);
      it = turns_.erase(it);
    } else {
      ++it;
    }
  }
}

size_t AuthWorker::Waiting() {
  std::lock_guard lock(mutex_);
  return queued_ + (working_ ? 1 : 0);
}

std::vector<std::pair<AuthJob, AuthResult>> AuthWorker::TakeFinished() {
  std::lock_guard lock(mutex_);
  std::vector<std::pair<AuthJob, AuthResult>> out;
  out.swap(finished_);
  return out;
}

// The caller holds mutex_. A delayed job does not block others: with A's only job due at 500 and
// B's at 100, a call at 200 takes B's.
bool AuthWorker::TakeDue(int64_t now, AuthJob* job, int64_t* wakeAtMs) {
  *wakeAtMs = -1;
  for (auto it = turns_.begin(); it != turns_.end(); ++it) {
    auto& mine = jobs_[*it];
    for (auto q = mine.begin(); q != mine.end(); ++q) {
      if (q->readyAtMs > now) {
        if (*wakeAtMs < 0 || q->readyAtMs < *wakeAtMs) *wakeAtMs = q->readyAtMs;
        continue;
      }
      *job = std::move(q->job);
      mine.erase(q);
      --queued_;
      // This address goes to the back of the line.
      std::string address = std::move(*it);
      turns_.erase(it);
      if (mine.empty())
        jobs_.erase(address);
      else
        turns_.push_back(std::move(address));
      return true;
    }
  }
  return false;
}

void AuthWorker::Work() {
  while (true) {
    AuthJob job;
    {
      std::unique_lock lock(mutex_);
      while (true) {
        if (stopping_) return;
        int64_t wakeAt = -1;
        if (TakeDue(SteadyMs(), &job, &wakeAt)) break;
        // With nothing queued only a notify can help; otherwise sleep until the earliest due time.
        // Each wake-up checks again, so an early one does no harm.
        if (wakeAt < 0)
          ready_.wait(lock);
        else
          ready_.wait_for(lock, std::chrono::milliseconds(wakeAt - SteadyMs()));
      }
      // Set under the same lock that took the job, so Waiting never misses it in between.
      working_ = true;
    }
    AuthResult result = RunAuthJob(job);
    {
      std::lock_guard lock(mutex_);
      working_ = false;
      finished_.emplace_back(std::move(job), std::move(result));
    }
    // Called after the lock is released, so the callback may itself call TakeFinished.
    wake_();
  }
}

}  // namespace arx::server
