#include "common/preload.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "common/ogg_io.h"
#include "common/png_io.h"

namespace arx {

namespace {

constexpr int WORKER_NICENESS = 10;

struct Job {
  std::string path;
  bool cut = false;  // a sheet: cut into cells, the picture itself dropped
  bool started = false, done = false, taken = false, ok = false;
  Image image;
  Pcm pcm;
  CellTable cells;
  int width = 0, height = 0;
};

bool IsOgg(const std::string& path) {
  return path.size() >= 4 && path.compare(path.size() - 4, 4, ".ogg") == 0;
}

void Decode(Job& job) {
  job.ok = IsOgg(job.path) ? LoadOgg(job.path, job.pcm) : LoadPng(job.path, job.image);
  if (job.ok && job.cut) {
    CutInto(job.image, job.cells);
    job.width = job.image.width();
    job.height = job.image.height();
    job.image = Image();
  }
}

class Preloader {
 public:
  ~Preloader() { Forget(); }

  void Start(const std::vector<std::string>& paths, const std::vector<std::string>& sheets) {
    Forget();
    {
      std::lock_guard lock(mutex_);
      for (const std::string& path : paths)
        jobs_.push_back(Job{path, std::find(sheets.begin(), sheets.end(), path) != sheets.end()});
    }
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t threads = std::min<size_t>(cores, paths.size());
    for (size_t i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
  }

  // The job for the path, finished; null when there is none.
  Job* Finish(const std::string& path) {
    std::unique_lock lock(mutex_);
    auto it = std::find_if(jobs_.begin(), jobs_.end(),
                           [&](const Job& j) { return j.path == path && !j.taken; });
    if (it == jobs_.end()) return nullptr;
    Job& job = *it;
    if (!job.started) {
      // Nobody is on it yet: this thread decodes it rather than wait.
      job.started = true;
      lock.unlock();
      Decode(job);
      lock.lock();
      job.done = true;
    }
    finished_.wait(lock, [&] { return job.done; });
    job.taken = true;
    return &job;
  }

  void Forget() {
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
    std::lock_guard lock(mutex_);
    jobs_.clear();
  }

 private:
  void Work() {
    // Behind the main thread and the display server, which start the window
    // meanwhile on the same cores: the decoding fills the gaps of their
    // round trips, and whoever waits for a picture lets it run.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), WORKER_NICENESS);
    std::unique_lock lock(mutex_);
    for (;;) {
      auto it = std::find_if(jobs_.begin(), jobs_.end(), [](const Job& j) { return !j.started; });
      if (it == jobs_.end()) return;
      Job& job = *it;
      job.started = true;
      lock.unlock();
      Decode(job);
      lock.lock();
      job.done = true;
      finished_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable finished_;
  std::deque<Job> jobs_;
  std::vector<std::thread> workers_;
};

Preloader& ThePreloader() {
  static Preloader preloader;
  return preloader;
}

}  // namespace

void PreloadFiles(const std::vector<std::string>& paths, const std::vector<std::string>& sheets) {
  ThePreloader().Start(paths, sheets);
}

bool LoadPngPreloaded(const std::string& path, Image& out) {
  Job* job = ThePreloader().Finish(path);
  if (!job) return LoadPng(path, out);
  if (job->ok) out = std::move(job->image);
  return job->ok;
}

bool LoadOggPreloaded(const std::string& path, Pcm& out) {
  Job* job = ThePreloader().Finish(path);
  if (!job) return LoadOgg(path, out);
  if (job->ok) out = std::move(job->pcm);
  return job->ok;
}

bool LoadCellsPreloaded(const std::string& path, CellTable& cells, int& width, int& height) {
  Job* job = ThePreloader().Finish(path);
  if (job && job->ok && job->cut) {
    cells = std::move(job->cells);
    width = job->width;
    height = job->height;
    return true;
  }
  // Preloaded as a plain picture, or not at all.
  Image sheet;
  if (job && job->ok)
    sheet = std::move(job->image);
  else if (job || !LoadPng(path, sheet))
    return false;
  CutInto(sheet, cells);
  width = sheet.width();
  height = sheet.height();
  return true;
}

void ForgetPreloaded() { ThePreloader().Forget(); }

}  // namespace arx
