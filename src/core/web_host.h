#pragma once
// The maker's web host, the one configuration value of the web side channels.

#include <string>
#include <string_view>

namespace arx {

// Read from the environment variable below; DEFAULT_WEB_HOST when it is unset
// or empty. It may carry a port ("host:port") so that a local web host can run
// without privileges.
constexpr const char* WEB_HOST_VARIABLE = "ARX_WEB_HOST";
constexpr const char* DEFAULT_WEB_HOST = "www.arx.example";
constexpr int DEFAULT_WEB_PORT = 80;

std::string WebHost();

struct WebEndpoint {
  std::string host;
  int port = DEFAULT_WEB_PORT;  // 0 when the value names no usable port
};
// "name", "name:port", "[v6 address]:port"; port 80 when absent.
WebEndpoint ParseWebHost(std::string_view value);

// Every byte but the unreserved ones (letters, digits, "-._~") as %XX, so a
// value can never change the address it is put into.
std::string PercentEncode(std::string_view value);

}  // namespace arx
