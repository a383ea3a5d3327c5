#pragma once
// The game connection: sending framed, sequenced and encoded messages, and
// receiving, cutting and dispatching the server's messages.

#include <string_view>

#include "net/PacketConstants.h"

namespace arx {

// At most this many reads of RECEIVE_BLOCK bytes per poll.
constexpr int RECEIVE_BLOCK = 4096;
constexpr int MAX_READS_PER_POLL = 101;

// `message` is the opcode byte followed by the payload. Frames it (numbering
// every opcode but 5, 6 and 7) and sends it in one piece on
// `session.serverConnection`. A failed send ends the connection
// (ConnectionLost); the sequence number is used up all the same.
void SendPacket(std::string_view message);
void SendPacket(ToServer opcode, std::string_view payload);

// Reads what has arrived without ever waiting, keeps the unfinished tail in
// `session.streamBuffer`, and hands every complete message, in order, to its
// handler in `handlers`. An end of stream or a failed read ends the connection
// (ConnectionLost) once the messages before it are handled. A call made from
// inside a handler does nothing.
void ReceiveMessages(const DispatchTable& handlers = ServerDispatch());

// For handlers that end the program: no later message of this poll is
// handled; they stay in the stream.
void StopDispatch();

// Sees the bytes of each poll as they accumulate; keeps nothing and writes no
// file.
void PacketLogHook(std::string_view chunk);

}  // namespace arx
