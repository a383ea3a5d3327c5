/*
 * Gives network tests a platform on the fake TCP and clock, and a 256-entry dispatch table whose
 * entry n appends n and the raw payload to one shared list.
 */
#include "net/net_fixture.h"

#include <utility>

namespace arx::test {
namespace {

// A handler is passed the fields but not the opcode, so each code gets its own instantiation.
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
  platform_.emplace([this](Platform& p) {
    p.tcp = &tcp;
    p.clock = &clock;
  });
  session.serverConnection = FakeTcp::HANDLE;
  // The list outlives a single test, so it is emptied at both ends.
  RecordedMessages().clear();
}

void NetTest::TearDown() {
  platform_.reset();
  RecordedMessages().clear();
}

std::vector<ClientMessage> NetTest::Sent() { return DecodeSentFrames(tcp.sent); }

}  // namespace arx::test
