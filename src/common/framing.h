#pragma once
// The game protocol's frame: 0x01, one opcode byte, a body, 0x03. Server
// bodies are plain fields joined by 0x02; client bodies are the CryptEncode of
// the payload, which (except for opcodes 5, 6 and 7) starts with a sequence
// number and 0x02. Shared by the client and the stand-in server; needs no
// client state.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace arx {

constexpr char FRAME_START = '\x01';
constexpr char FIELD_SEPARATOR = '\x02';
constexpr char FRAME_END = '\x03';
constexpr int SERVER_PORT = 12184;
// The longest server message the client keeps: far beyond any real one (a
// full text window is a few KB), small enough that a hostile server cannot
// make the client hold much.
constexpr size_t SERVER_MESSAGE_LIMIT = size_t{64} << 10;

// The lenient number reader of the protocol: leading blanks and tabs are
// skipped, then an optional sign and decimal digits up to the first other
// character. No digits reads as 0; values beyond 32 bits saturate.
int32_t ParseNumber(std::string_view text);

// Field n (counted from 1) of `text` cut at `separator`; "" when missing.
std::string_view NthField(std::string_view text, int n, char separator = FIELD_SEPARATOR);

// Opcodes 5 (LOGIN), 6 and 7 (CREATE_ACCOUNT) carry no sequence number.
constexpr bool IsSequenced(uint8_t opcode) { return opcode < 5 || opcode > 7; }

// 0x01, opcode, body, 0x03 — the frame both directions use.
std::string BuildFrame(uint8_t opcode, std::string_view body);

// A complete client frame for `payload`. Sequenced opcodes first increment
// `sendSequence` and carry its new value.
std::string BuildClientFrame(uint8_t opcode, std::string_view payload, int32_t& sendSequence);

// What a server learns from one client frame.
struct ClientMessage {
  uint8_t opcode = 0;
  bool sequenced = false;
  int32_t sequence = 0;  // 0 for unsequenced opcodes
  std::string payload;
};

// Decodes the body of a client frame. False when the body is not a valid
// encoding, or a sequenced body has no separator after its number.
bool DecodeClientBody(uint8_t opcode, std::string_view body, ClientMessage& out);

// One cut frame: opcode 0 when the frame has only its start byte. The payload
// is a view into the stream, valid until the next Append or Compact.
struct Frame {
  uint8_t opcode = 0;
  std::string_view payload;
};

// The receiving side of a connection: bytes go in as they arrive, complete
// frames come out in order. Every byte is searched for the end byte once and a
// consumed frame is not copied, so cutting costs time proportional to the
// bytes received; Compact (once per poll) moves the unfinished tail to the
// front.
class FrameStream {
 public:
  // A frame that grows beyond this without an end byte is discarded, together
  // with the rest of it up to its end byte, so a peer cannot make us hold an
  // endless stream.
  static constexpr size_t MAX_FRAME = size_t{1} << 20;

  explicit FrameStream(size_t maxFrame = MAX_FRAME) : maxFrame_(maxFrame) {}

  void Append(std::string_view bytes);
  // Cuts the next complete frame. Frames that do not start with 0x01, and
  // overlong frames, are dropped whole. False when no complete frame is left.
  bool Next(Frame& frame);
  void Compact();

  // Bytes received but not yet cut into frames.
  std::string_view Pending() const { return std::string_view(buffer_).substr(read_); }
  // Frames dropped so far (no start byte, or overlong).
  size_t DroppedFrames() const { return dropped_; }

 private:
  size_t maxFrame_;
  std::string buffer_;
  size_t read_ = 0;  // start of the first uncut frame
  size_t scan_ = 0;  // bytes before this hold no end byte past read_
  bool discarding_ = false;
  size_t dropped_ = 0;
};

}  // namespace arx
