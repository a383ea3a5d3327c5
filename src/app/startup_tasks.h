#pragma once
// The six periodic tasks registered once at start-up.

namespace arx {

// Registers, in order: map animation (500 ms), keep-alive (10000 ms), step
// report (10000 ms), notice expiry (3000 ms), anti-tamper guard (1000 ms) and
// the anti-tamper slot (10 ms).
void RegisterStartupTasks();

// The anti-tamper tasks. They check nothing in this client.
void AntiTamperGuard();
void AntiTamperSlot();

}  // namespace arx
