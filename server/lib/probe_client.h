// A small client that speaks the game protocol over loopback, for the
// server's integration tests, load benchmark and smoke checks.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "common/framing.h"
#include "lib/messages.h"
#include "lib/opcodes.h"

namespace arx::server {

struct Received {
  uint8_t code = 0;
  std::string payload;

  ServerOp op() const { return static_cast<ServerOp>(code); }
  std::string_view Text(int n) const { return NthField(payload, n); }
  int32_t Number(int n) const { return ParseNumber(NthField(payload, n)); }
};

class ProbeClient {
 public:
  ProbeClient() = default;
  ~ProbeClient();
  ProbeClient(const ProbeClient&) = delete;
  ProbeClient& operator=(const ProbeClient&) = delete;

  // `from`, when given, is the local address to connect from.
  bool Connect(int port, const char* host = "127.0.0.1", const char* from = nullptr);
  void Disconnect();
  bool connected() const { return fd_ >= 0; }

  // Builds the client frame as the real client does, sequence number included.
  void Send(ClientOp op, std::initializer_list<Field> fields);
  void SendPayload(ClientOp op, std::string_view payload);
  // Raw bytes, for malformed input.
  void SendBytes(std::string_view bytes);

  // Reads what has arrived, waiting up to timeoutMs for the first byte.
  // False once the server has closed the connection.
  bool Pump(int timeoutMs);
  // The first queued message with the code, waiting up to timeoutMs for it.
  // Messages before it stay queued.
  std::optional<Received> Expect(ServerOp op, int timeoutMs = 3000);
  // Reads for timeoutMs and reports whether a message with the code came.
  bool Receives(ServerOp op, int timeoutMs);
  // Everything queued, oldest first.
  std::deque<Received> TakeAll();
  // True when the server closes the connection within timeoutMs.
  bool WaitClosed(int timeoutMs);

  int32_t sequence = 0;
  uint64_t bytesReceived = 0;

 private:
  std::optional<Received> TakeFirst(ServerOp op);

  int fd_ = -1;
  bool peerClosed_ = false;
  FrameStream stream_;
  std::deque<Received> queue_;
};

}  // namespace arx::server
