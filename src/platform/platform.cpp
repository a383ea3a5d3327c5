/*
 * Keeps a copy of the given table; the services stay the caller's.
 */
#include "platform/platform.h"

namespace arx {

namespace {
Platform current;
}

Platform& Plat() { return current; }
void SetPlatform(const Platform& platform) { current = platform; }

}  // namespace arx
