/*
 * Starts the backend and shuts it down, returning 1 when Init fails.
 */
#include "core/main.h"

namespace arx {

int RunClient(Backend& backend, int argc, char** argv) {
  if (!backend.Init()) return 1;
  backend.Shutdown();
  return 0;
}

}  // namespace arx
