// Hostile server streams: arbitrary bytes, cut into reads of a size the input
// chooses, go through ReceiveMessages and every handler of the dispatch table;
// the same bytes are also offered to the server side's body decoder.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/Crypt.h"
#include "common/framing.h"
#include "core/ClientGlobals.h"
#include "net/PacketConstants.h"
#include "net/packets.h"
#include "platform/headless/headless.h"
#include "support/fake_tcp.h"

namespace {

// The banned log-in result and KICKED end the process by design; everything
// else runs as the client would run it.
void LoginResultThatStays(const arx::Fields& fields) {
  if (fields.Text(1) != "5") arx::HandleLoginResult(fields);
}

arx::DispatchTable FuzzDispatch() {
  arx::DispatchTable table = arx::ServerDispatch();
  table[static_cast<uint8_t>(arx::FromServer::LOGIN_RESULT)] = &LoginResultThatStays;
  table[static_cast<uint8_t>(arx::FromServer::KICKED)] = nullptr;
  return table;
}

struct Harness {
  std::unique_ptr<arx::HeadlessBackend> backend = arx::CreateHeadless();
  arx::test::FakeTcp tcp;
  arx::DispatchTable table = FuzzDispatch();

  Harness() {
    backend->Init();
    // Nobody answers the server's questions here: without a display they are
    // declined at once instead of waiting for a user.
    backend->SetDisplay(false);
    arx::Platform platform = backend->platform();
    platform.tcp = &tcp;
    arx::SetPlatform(platform);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness harness;
  arx::ResetClientState();
  harness.tcp = arx::test::FakeTcp{};
  arx::session.serverConnection = arx::test::FakeTcp::HANDLE;

  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string decoded;
  arx::CryptDecode(bytes, decoded);
  arx::ClientMessage message;
  arx::DecodeClientBody(size > 0 ? data[0] : 0, bytes, message);
  if (size == 0) return 0;

  // The first byte picks the size of each read, so frames split everywhere.
  const size_t piece = data[0] == 0 ? arx::RECEIVE_BLOCK : data[0];
  std::string_view stream = bytes.substr(1);
  for (size_t at = 0; at < stream.size(); at += piece) harness.tcp.Arrive(stream.substr(at, piece));
  while (harness.tcp.Waiting() > 0) arx::ReceiveMessages(harness.table);
  arx::ReceiveMessages(harness.table);
  return 0;
}
