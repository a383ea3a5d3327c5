#include "net/net_fixture.h"

#include <utility>

namespace arx::test {
namespace {

template <int CODE>
void Record(const Fields& fields) {
  RecordedMessages().emplace_back(CODE, std::string(fields.Raw()));
}

template <int... CODES>
constexpr DispatchTable MakeRecordingTable(std::integer_sequence<int, CODES...>) {
  return DispatchTable{&Record<CODES>...};
}

}  // namespace

std::vector<Received>& RecordedMessages() {
  static std::vector<Received> messages;
  return messages;
}

const DispatchTable& RecordingDispatch() {
  static constexpr DispatchTable table = MakeRecordingTable(std::make_integer_sequence<int, 256>{});
  return table;
}

void NetTest::SetUp() {
  saved_ = Plat();
  ResetClientState();
  Platform platform = saved_;
  platform.tcp = &tcp;
  platform.clock = &clock;
  SetPlatform(platform);
  session.serverConnection = FakeTcp::HANDLE;
  RecordedMessages().clear();
}

void NetTest::TearDown() {
  SetPlatform(saved_);
  ResetClientState();
  RecordedMessages().clear();
}

std::vector<ClientMessage> NetTest::Sent() {
  std::vector<ClientMessage> out;
  for (const std::string& frame : tcp.sent) {
    ClientMessage message;
    bool framed = frame.size() >= 3 && frame.front() == FRAME_START && frame.back() == FRAME_END;
    EXPECT_TRUE(framed) << "not a frame";
    if (!framed) continue;
    EXPECT_TRUE(DecodeClientBody(static_cast<uint8_t>(frame[1]),
                                 std::string_view(frame).substr(2, frame.size() - 3), message))
        << "body does not decode";
    out.push_back(message);
  }
  return out;
}

}  // namespace arx::test
