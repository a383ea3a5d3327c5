#pragma once
// The parts of the System service that are plain POSIX, shared by both
// backends.

#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace arx {

// Started without a shell (posix_spawn, searching PATH only when `path` has no
// slash); argv[0] is `path`. The child inherits our environment plus the
// "NAME=value" entries of `environment`, runs in `workingFolder` ("" keeps
// ours; a relative `path` still counts from ours), and is reaped by a
// detached thread.
bool SpawnProgram(const std::string& path, const std::vector<std::string>& args,
                  const std::vector<std::string>& environment = {},
                  const std::string& workingFolder = "");
// The file-system id of the file system holding the current folder.
uint32_t CurrentVolumeSerial();
// $HOME, else the password database's home folder, else ".".
std::string HomeFolder();
// Birth time where the file system records it, else the modification time;
// 0 when the file cannot be examined.
int64_t FileBirthTime(const std::string& path);
// Every thread the program starts comes from here: each gets its own
// alternate signal stack, so that the crash handler can still run after a
// stack overflow on it.
void StartDetachedThread(std::function<void()> body);
// Gives the calling thread an alternate signal stack for as long as it runs
// (the main thread calls it once; StartDetachedThread does it for the rest).
void UseAlternateSignalStack();

// A random source usable from any thread.
class RandomSource {
 public:
  RandomSource();
  explicit RandomSource(uint32_t seed) : engine_(seed) {}
  int Below(int bound);  // 0 .. bound - 1; 0 when bound < 1
  void Seed(uint32_t seed);

 private:
  std::mutex mutex_;
  std::mt19937 engine_;
};

}  // namespace arx
