#pragma once
// Per-frame movement update.

namespace arx {

void UpdateFrame();

}  // namespace arx
