/*
 * Picks the web host from the environment or the default, splits such a value into host and port,
 * and encodes text for use in an address. A port of 0 is how parsing reports failure.
 */
#include "core/web_host.h"

#include <charconv>
#include <cstdlib>

namespace arx {

std::string WebHost() {
  const char* configured = std::getenv(WEB_HOST_VARIABLE);
  return configured != nullptr && *configured != '\0' ? configured : DEFAULT_WEB_HOST;
}

namespace {
// The whole text must be a port from 1 to 65535; "", "80x" and "70000" all give 0.
int ParsePort(std::string_view text) {
  int port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (error != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535)
    return 0;
  return port;
}
}  // namespace

WebEndpoint ParseWebHost(std::string_view value) {
  WebEndpoint endpoint;
  std::string_view rest;
  // An IPv6 address has colons of its own, so it needs the brackets: "[::1]:8080" gives host "::1"
  // and port 8080, while a bare "::1" is cut at its first colon and ends with port 0.
  if (value.starts_with('[')) {
    const size_t close = value.find(']');
    if (close == std::string_view::npos) return {std::string(value), 0};
    endpoint.host = value.substr(1, close - 1);
    rest = value.substr(close + 1);
  } else {
    const size_t colon = value.find(':');
    endpoint.host = value.substr(0, colon);
    if (colon != std::string_view::npos) rest = value.substr(colon);
  }
  // Nothing after the host keeps the default port, but a lone colon ("name:") gives 0.
  if (!rest.empty()) endpoint.port = rest.starts_with(':') ? ParsePort(rest.substr(1)) : 0;
  if (endpoint.host.empty()) endpoint.port = 0;
  return endpoint;
}

std::string PercentEncode(std::string_view value) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (const char c : value) {
    // char may be signed, and a negative value would index outside HEX. The two bytes C3 A9 become
    // "%C3%A9".
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' ||
                            c == '~';
    if (unreserved) {
      out += c;
    } else {
      out += '%';
      out += HEX[byte >> 4];
      out += HEX[byte & 15];
    }
  }
  return out;
}

}  // namespace arx
