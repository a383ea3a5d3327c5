#pragma once
// The maker's web host, the one configuration value of the web side channels.

#include <string>

namespace arx {

// Read from the environment variable below; DEFAULT_WEB_HOST when it is unset
// or empty.
constexpr const char* WEB_HOST_VARIABLE = "ARX_WEB_HOST";
constexpr const char* DEFAULT_WEB_HOST = "www.arx.example";

std::string WebHost();

}  // namespace arx
