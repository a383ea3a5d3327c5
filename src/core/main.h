#pragma once
// Program entry, start-up sequence, main loop and shutdown.

#include "platform/backend.h"

namespace arx {

// Runs the whole client on the given backend; returns the process exit code.
int RunClient(Backend& backend, int argc, char** argv);

}  // namespace arx
