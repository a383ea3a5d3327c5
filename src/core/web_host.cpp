#include "core/web_host.h"

#include <cstdlib>

namespace arx {

std::string WebHost() {
  const char* configured = std::getenv(WEB_HOST_VARIABLE);
  return configured != nullptr && *configured != '\0' ? configured : DEFAULT_WEB_HOST;
}

}  // namespace arx
