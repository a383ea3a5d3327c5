#include "net/packets.h"

#include <cstring>

#include "common/framing.h"
#include "core/ClientGlobals.h"
#include "core/connection.h"
#include "platform/platform.h"

namespace arx {
namespace {

// Why the connection ended during a poll; handled once its messages are.
const char* lostDuringPoll = nullptr;

uint32_t Now() { return Plat().clock != nullptr ? Plat().clock->Ticks() : 0; }

// The stream is handed to the handlers while a poll runs, so a loss noticed
// then (a send from a handler) waits for the end of the poll.
void Lose(const char* reason) {
  if (session.dispatching)
    lostDuringPoll = reason;
  else
    ConnectionLost(reason, Now());
}

// Appends up to MAX_READS_PER_POLL blocks to the stream. Each read is made only
// when the connection says bytes are waiting, so the main thread never blocks.
// Returns why the connection ended, or null while it lives.
const char* ReadAvailable(Tcp& tcp, int connection, FrameStream& stream) {
  char block[RECEIVE_BLOCK];
  size_t pollBytes = 0;
  for (int reads = 0; reads < MAX_READS_PER_POLL; ++reads) {
    const int waiting = tcp.BytesWaiting(connection);
    if (waiting < 0) return "the server closed the connection";
    if (waiting == 0) break;
    int got = tcp.Receive(connection, block, RECEIVE_BLOCK);
    if (got == 0) return "the server closed the connection";
    if (got < 0) return "the connection failed";
    NoteServerBytes(Now());
    // The wire is text: a zero byte ends what this read contributes.
    size_t length = strnlen(block, static_cast<size_t>(got));
    stream.Append(std::string_view(block, length));
    pollBytes += length;
    std::string_view pending = stream.Pending();
    PacketLogHook(pending.substr(pending.size() - pollBytes));
    if (Plat().clock != nullptr) Plat().clock->Sleep(1);
    if (got < RECEIVE_BLOCK) break;
  }
  return nullptr;
}

}  // namespace

void SendPacket(std::string_view message) {
  if (message.empty()) return;
  SendPacket(static_cast<ToServer>(static_cast<uint8_t>(message[0])), message.substr(1));
}

void SendPacket(ToServer opcode, std::string_view payload) {
  std::string frame = BuildClientFrame(static_cast<uint8_t>(opcode), payload, session.sendSequence);
  if (session.serverConnection > 0 && Plat().tcp != nullptr &&
      !Plat().tcp->Send(session.serverConnection, frame))
    Lose("could not send to the server");
}

void ReceiveMessages(const DispatchTable& handlers) {
  if (session.dispatching) return;
  session.dispatching = true;
  session.dispatchStopped = false;
  lostDuringPoll = nullptr;
  FrameStream& stream = session.streamBuffer;
  if (session.serverConnection > 0 && Plat().tcp != nullptr)
    lostDuringPoll = ReadAvailable(*Plat().tcp, session.serverConnection, stream);
  // What arrived before the end is still handled (a KICKED, a last chat line).
  Frame frame;
  while (!session.dispatchStopped && stream.Next(frame)) {
    if (MessageHandler handler = handlers[frame.opcode]) handler(Fields(frame.payload));
  }
  stream.Compact();
  session.dispatching = false;
  if (lostDuringPoll != nullptr) ConnectionLost(lostDuringPoll, Now());
  lostDuringPoll = nullptr;
}

void StopDispatch() { session.dispatchStopped = true; }

void PacketLogHook(std::string_view) {}

}  // namespace arx
