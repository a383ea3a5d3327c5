#pragma once
// The date and time of day, for names and stamps the player reads (screenshot
// names). A session journal answers it from its record so that a replay
// shows the same.

#include <ctime>

namespace arx {

std::time_t WallTime();

// nullptr restores the system's clock.
void SetWallTimeSource(std::time_t (*source)());

}  // namespace arx
