#include "platform/system_posix.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

extern char** environ;

namespace arx {

bool SpawnProgram(const std::string& path, const std::vector<std::string>& args,
                  const std::vector<std::string>& environment) {
  if (path.empty()) return false;
  std::vector<std::string> owned;
  owned.reserve(args.size() + 1);
  owned.push_back(path);
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> extra = environment;
  std::vector<char*> envp;
  // An added entry replaces an inherited one of the same name.
  auto replaced = [&extra](std::string_view inherited) {
    const size_t equals = inherited.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string_view name = inherited.substr(0, equals + 1);
    for (const std::string& e : extra)
      if (std::string_view(e).starts_with(name)) return true;
    return false;
  };
  for (char** e = environ; e != nullptr && *e != nullptr; ++e)
    if (!replaced(*e)) envp.push_back(*e);
  for (std::string& e : extra) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  const bool search = path.find('/') == std::string::npos;
  const int rc = search
                     ? posix_spawnp(&pid, path.c_str(), nullptr, nullptr, argv.data(), envp.data())
                     : posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), envp.data());
  if (rc != 0) return false;
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

uint32_t CurrentVolumeSerial() {
  struct statvfs info {};
  if (statvfs(".", &info) != 0) return 0;
  return static_cast<uint32_t>(info.f_fsid);
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

int64_t FileBirthTime(const std::string& path) {
  struct statx info {};
  if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &info) != 0) return 0;
  if ((info.stx_mask & STATX_BTIME) && info.stx_btime.tv_sec != 0) return info.stx_btime.tv_sec;
  return info.stx_mtime.tv_sec;
}

void StartDetachedThread(std::function<void()> body) {
  if (body) std::thread(std::move(body)).detach();
}

RandomSource::RandomSource() : engine_(std::random_device{}()) {}

int RandomSource::Below(int bound) {
  if (bound < 1) return 0;
  std::lock_guard lock(mutex_);
  return std::uniform_int_distribution<int>(0, bound - 1)(engine_);
}

void RandomSource::Seed(uint32_t seed) {
  std::lock_guard lock(mutex_);
  engine_.seed(seed);
}

}  // namespace arx
