/*
 * Builds the counters on the first call and returns the same object afterwards.
 */
#include "lib/health.h"

namespace arx::server {

Health& TheHealth() {
  static Health health;
  return health;
}

}  // namespace arx::server
