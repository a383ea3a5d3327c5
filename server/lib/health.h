// Figures about the server's health, counted where things happen and
// reported by the event loop (a status line, and a file when asked).
#pragma once

#include <atomic>
#include <cstdint>

namespace arx::server {

struct Health {
  std::atomic<uint64_t> droppedFrames{0};       // undecodable or out of sequence
  std::atomic<uint64_t> refusedConnections{0};  // over a connection limit
  std::atomic<uint64_t> saveFailures{0};        // saves that did not commit
  std::atomic<uint64_t> loginsDelayed{0};       // attempts held back after failures
  std::atomic<uint64_t> authQueueFull{0};       // attempts refused, the queue full
  std::atomic<uint64_t> creationsRefused{0};    // over the creations per hour
};

// One per process: the server is one per process too.
Health& TheHealth();

}  // namespace arx::server
