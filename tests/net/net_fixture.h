#pragma once
// A client with a scripted connection: the server's bytes are queued on a fake
// TCP, the client's sends are decoded with the real decoder, and incoming
// messages can be recorded instead of handled.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/framing.h"
#include "core/ClientGlobals.h"
#include "net/PacketConstants.h"
#include "support/harness.h"

namespace arx::test {

// A message as a handler saw it.
using Received = std::pair<int, std::string>;

// Messages that reached the recording table, in order.
std::vector<Received>& RecordedMessages();
// A dispatch table whose every code records its message.
const DispatchTable& RecordingDispatch();

class NetTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Every frame the client sent so far, decoded; fails the test on a frame
  // that is not a well-formed client frame.
  std::vector<ClientMessage> Sent();

  FakeTcp tcp;
  FakeClock clock;

 private:
  std::optional<PlatformScope> platform_;
};

}  // namespace arx::test
