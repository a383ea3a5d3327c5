/*
 * Checks how a configured web host string is split into host and port, and how text is escaped for
 * use in a URL. Both are plain functions of their input, so no fixture is needed.
 */
#include "core/web_host.h"

#include <gtest/gtest.h>

namespace arx {
namespace {

TEST(WebHostTest, HostWithOrWithoutPort) {
  struct Case {
    const char* value;
    const char* host;
    int port;  // 0: no usable port
  };
  // Without a colon the port defaults to 80, but a colon followed by a bad or missing number gives
  // 0 and keeps the host. Brackets are stripped from IPv6 hosts.
  const Case cases[] = {
      {"www.arx.example", "www.arx.example", 80},
      {"127.0.0.1:8080", "127.0.0.1", 8080},
      {"localhost:1", "localhost", 1},
      {"web.test:65535", "web.test", 65535},
      {"[::1]:8081", "::1", 8081},
      {"[::1]", "::1", 80},
      {"web.test:", "web.test", 0},
      {"web.test:0", "web.test", 0},
      {"web.test:65536", "web.test", 0},
      {"web.test:80x", "web.test", 0},
      {"web.test:-1", "web.test", 0},
      {":8080", "", 0},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    const WebEndpoint endpoint = ParseWebHost(c.value);
    EXPECT_EQ(endpoint.host, c.host) << c.value;
    EXPECT_EQ(endpoint.port, c.port) << c.value;
  }
}

TEST(WebHostTest, PercentEncodingKeepsOnlyUnreservedBytes) {
  EXPECT_EQ(PercentEncode("Az09-._~"), "Az09-._~");
  EXPECT_EQ(PercentEncode("Bob & Co #1"), "Bob%20%26%20Co%20%231");
  EXPECT_EQ(PercentEncode("a=b?c/d:e+f%"), "a%3Db%3Fc%2Fd%3Ae%2Bf%25");
  // Bytes above 127 become two hex digits, and small values keep their leading zero.
  EXPECT_EQ(PercentEncode("\xE9\n"), "%E9%0A");
}

}  // namespace
}  // namespace arx
