/*
 * Answers with the clock and the file system unless a replacement function is set, which then
 * answers alone.
 */
#include "core/outside_facts.h"

#include <sys/stat.h>

namespace arx {

namespace {
OutsideFacts sources;
}  // namespace

std::time_t WallTime() {
  return sources.wallTime != nullptr ? sources.wallTime() : std::time(nullptr);
}

bool FileExists(const std::string& path) {
  if (sources.fileExists != nullptr) return sources.fileExists(path);
  // stat follows symbolic links, so a dangling link counts as absent and a directory as present.
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

void SetOutsideFacts(const OutsideFacts& facts) { sources = facts; }

}  // namespace arx
