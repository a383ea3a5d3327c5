/*
 * Takes the time from a replaceable function, or from the system clock when none is set.
 */
#include "core/wall_clock.h"

namespace arx {

namespace {
std::time_t (*wallTimeSource)() = nullptr;
}  // namespace

std::time_t WallTime() { return wallTimeSource != nullptr ? wallTimeSource() : std::time(nullptr); }

void SetWallTimeSource(std::time_t (*source)()) { wallTimeSource = source; }

}  // namespace arx
