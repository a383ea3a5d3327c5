/*
 * Starts programs and threads and answers small questions about the user, the files and chance by
 * way of POSIX calls. SpawnProgram launches a child and hands its pid to a detached thread that
 * waits for it, so the caller is not held up and no zombie stays behind. That thread, like others
 * begun through StartDetachedThread, first takes an alternate signal stack, which is released when
 * the thread ends. Failures come back as plain values such as false, 0 or ".", not as exceptions
 * or error codes.
 */
#include "platform/system_posix.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

extern char** environ;

namespace arx {

bool SpawnProgram(const std::string& path, const std::vector<std::string>& args,
                  const std::vector<std::string>& environment, const std::string& workingFolder) {
  if (path.empty()) return false;
  const bool search = path.find('/') == std::string::npos;
  // The child changes folder before it looks for the program, so a relative
  // path is made whole from ours first.
  std::string program = path;
  // A bare name is left alone, since it is looked up in PATH. With our folder at /home/a,
  // "bin/tool" becomes "/home/a/bin/tool", while argv[0] keeps the path as given.
  if (!workingFolder.empty() && !search && path.front() != '/') {
    char here[PATH_MAX];
    if (getcwd(here, sizeof here) == nullptr) return false;
    program = std::string(here) + "/" + path;
  }
  std::vector<std::string> owned;
  owned.reserve(args.size() + 1);
  owned.push_back(path);
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // Pointers are taken only once the vector is complete: growing it could move the strings and
  // leave argv dangling.
  for (std::string& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> extra = environment;
  std::vector<char*> envp;
  // An added entry replaces an inherited one of the same name.
  auto replaced = [&extra](std::string_view inherited) {
    const size_t equals = inherited.find('=');
    if (equals == std::string_view::npos) return false;
    // The name keeps its '=', so an added "PATH=x" replaces "PATH=..." but not "PATHS=...".
    const std::string_view name = inherited.substr(0, equals + 1);
    for (const std::string& e : extra)
      if (std::string_view(e).starts_with(name)) return true;
    return false;
  };
  for (char** e = environ; e != nullptr && *e != nullptr; ++e)
    if (!replaced(*e)) envp.push_back(*e);
  for (std::string& e : extra) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  if (!workingFolder.empty() &&
      posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str()) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return false;
  }
  pid_t pid = 0;
  const int rc =
      search ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data())
             : posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  // The pid is captured by value because the thread outlives this call.
  StartDetachedThread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  });
  return true;
}

uint32_t CurrentVolumeSerial() {
  struct statvfs info {};
  if (statvfs(".", &info) != 0) return 0;
  return static_cast<uint32_t>(info.f_fsid);
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // The database's string sits in storage that a later lookup may overwrite; returning std::string
  // copies it. An empty HOME counts as unset.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

int64_t FileBirthTime(const std::string& path) {
  struct statx info {};
  if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &info) != 0) return 0;
  // The mask tells whether the file system supplied a birth time; zero seconds is also taken as
  // not recorded.
  if ((info.stx_mask & STATX_BTIME) && info.stx_btime.tv_sec != 0) return info.stx_btime.tv_sec;
  return info.stx_mtime.tv_sec;
}

namespace {

// Room for the crash handler: its record writer, the unwinder and a fork.
constexpr size_t ALTERNATE_STACK_SIZE = 64 * 1024;

// Owns the calling thread's alternate stack and gives it back when the
// thread ends.
class AlternateStack {
 public:
  AlternateStack() {
    memory_ = mmap(nullptr, ALTERNATE_STACK_SIZE, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory_ == MAP_FAILED) return;
    stack_t stack{};
    stack.ss_sp = memory_;
    stack.ss_size = ALTERNATE_STACK_SIZE;
    if (sigaltstack(&stack, nullptr) != 0) Release();
  }
  ~AlternateStack() {
    if (memory_ == MAP_FAILED) return;
    // The kernel must forget the stack before it is unmapped. The setting is per thread, so this
    // has to run on the thread that made it.
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    sigaltstack(&off, nullptr);
    Release();
  }
  AlternateStack(const AlternateStack&) = delete;
  AlternateStack& operator=(const AlternateStack&) = delete;

 private:
  void Release() {
    munmap(memory_, ALTERNATE_STACK_SIZE);
    memory_ = MAP_FAILED;
  }
  void* memory_ = MAP_FAILED;
};

}  // namespace

// Built on a thread's first call and destroyed at its exit; further calls on that thread change
// nothing.
void UseAlternateSignalStack() { thread_local AlternateStack stack; }

void StartDetachedThread(std::function<void()> body) {
  if (!body) return;
  std::thread([body = std::move(body)] {
    UseAlternateSignalStack();
    body();
  }).detach();
}

RandomSource::RandomSource() : engine_(std::random_device{}()) {}

int RandomSource::Below(int bound) {
  // The distribution needs a range that is not empty. A bound of 6 gives 0 to 5.
  if (bound < 1) return 0;
  std::lock_guard lock(mutex_);
  return std::uniform_int_distribution<int>(0, bound - 1)(engine_);
}

void RandomSource::Seed(uint32_t seed) {
  std::lock_guard lock(mutex_);
  engine_.seed(seed);
}

}  // namespace arx
