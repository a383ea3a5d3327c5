/*
 * Builds the identifier text for a new account: either the volume serial alone, or a random number
 * joined to a file's creation time written as UTC digits.
 */
#include "net/machine_id.h"

#include <cstdio>
#include <ctime>

#include "platform/platform.h"

namespace arx {

std::string FormatCreationTime(int64_t secondsSinceEpoch) {
  const time_t when = static_cast<time_t>(secondsSinceEpoch);
  std::tm parts{};
  // gmtime_r gives null when the year does not fit an int; second 0 does convert, so this
  // recursion goes one level deep at most.
  if (gmtime_r(&when, &parts) == nullptr) return FormatCreationTime(0);
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", parts.tm_year + 1900,
                parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
  return text;
}

std::string MachineIdentifier(bool alternative) {
  System& system = *Plat().system;
  if (!alternative) return std::to_string(system.VolumeSerial());
  const int random = system.Random(1000000000);
  std::string folder = system.ProfileFolder();
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  const int64_t created = system.FileCreationTime(folder + PROFILE_STAND_IN_FILE);
  return std::to_string(static_cast<uint32_t>(random)) + FormatCreationTime(created);
}

}  // namespace arx
