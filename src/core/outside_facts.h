#pragma once
// Facts from outside the platform that the player sees in the game: the date
// and time of day (screenshot names) and whether a file is there already (a
// screenshot taken twice in a second). A session journal answers them from
// its record so that a replay shows the same.

#include <ctime>
#include <string>

namespace arx {

std::time_t WallTime();
bool FileExists(const std::string& path);

struct OutsideFacts {
  std::time_t (*wallTime)() = nullptr;
  bool (*fileExists)(const std::string& path) = nullptr;
};
// Null members restore the system's answers.
void SetOutsideFacts(const OutsideFacts& facts);

}  // namespace arx
