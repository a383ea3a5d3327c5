/*
 * Wraps payloads into frames and cuts a received byte stream back into them. BuildClientFrame
 * numbers and encodes a payload before BuildFrame adds the markers; on the way in, FrameStream
 * finds the frames and DecodeClientBody reverses the encoding and splits off the number. Nothing
 * is escaped, so a body must not contain FRAME_END: Next cuts at the first one it meets.
 */
#include "common/framing.h"

#include <cstring>
#include <limits>

#include "common/Crypt.h"

namespace arx {

int32_t ParseNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  // One past the largest int32, so that -2147483648 stays reachable; a positive value at the limit
  // is lowered by one on return.
  constexpr int64_t LIMIT = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Clamping after every digit keeps the next multiplication by ten well inside 64 bits, however
    // long the number is.
    if (value > LIMIT) value = LIMIT;
  }
  if (negative) return static_cast<int32_t>(-value);
  return static_cast<int32_t>(value == LIMIT ? LIMIT - 1 : value);
}

std::string_view NthField(std::string_view text, int n, char separator) {
  if (n < 1) return {};
  size_t start = 0;
  for (int field = 1; field < n; ++field) {
    size_t sep = text.find(separator, start);
    if (sep == std::string_view::npos) return {};
    start = sep + 1;
  }
  size_t end = text.find(separator, start);
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::string BuildFrame(uint8_t opcode, std::string_view body) {
  std::string frame;
  frame.reserve(body.size() + 3);
  frame += FRAME_START;
  frame += static_cast<char>(opcode);
  frame += body;
  frame += FRAME_END;
  return frame;
}

std::string BuildClientFrame(uint8_t opcode, std::string_view payload, int32_t& sendSequence) {
  if (!IsSequenced(opcode)) return BuildFrame(opcode, CryptEncode(payload));
  ++sendSequence;
  std::string plain = std::to_string(sendSequence);
  plain += FIELD_SEPARATOR;
  plain += payload;
  return BuildFrame(opcode, CryptEncode(plain));
}

bool DecodeClientBody(uint8_t opcode, std::string_view body, ClientMessage& out) {
  out = ClientMessage{};
  out.opcode = opcode;
  std::string plain;
  if (!CryptDecode(body, plain)) return false;
  if (!IsSequenced(opcode)) {
    out.payload = std::move(plain);
    return true;
  }
  // Only the first separator ends the number; later ones belong to the payload's own fields.
  size_t sep = plain.find(FIELD_SEPARATOR);
  if (sep == std::string::npos) return false;
  out.sequenced = true;
  out.sequence = ParseNumber(std::string_view(plain).substr(0, sep));
  out.payload = plain.substr(sep + 1);
  return true;
}

void FrameStream::Append(std::string_view bytes) { buffer_.append(bytes); }

bool FrameStream::Next(Frame& frame) {
  while (true) {
    const char* base = buffer_.data();
    const void* hit = std::memchr(base + scan_, FRAME_END, buffer_.size() - scan_);
    if (hit == nullptr) {
      // The next call searches only bytes appended after this point.
      scan_ = buffer_.size();
      // Once discarding, each further piece without an end byte is dropped at once, whatever its
      // size.
      if (discarding_ || scan_ - read_ > maxFrame_) {
        // Give up on this frame; whatever of it still arrives is dropped too.
        if (!discarding_) ++dropped_;
        discarding_ = true;
        buffer_.resize(read_);
        scan_ = read_;
      }
      return false;
    }
    size_t end = static_cast<const char*>(hit) - base;
    std::string_view text(base + read_, end - read_);
    // Stepping past the end byte before the checks lets a rejected frame be skipped by a plain
    // continue.
    read_ = scan_ = end + 1;
    // This is the tail of a frame already counted as dropped, so it only ends the discarding.
    if (discarding_) {
      discarding_ = false;
      continue;
    }
    if (text.size() > maxFrame_ || text.empty() || text[0] != FRAME_START) {
      ++dropped_;
      continue;
    }
    frame.opcode = text.size() > 1 ? static_cast<uint8_t>(text[1]) : 0;
    frame.payload = text.size() > 2 ? text.substr(2) : std::string_view{};
    return true;
  }
}

void FrameStream::Compact() {
  if (read_ == 0) return;
  buffer_.erase(0, read_);
  // scan_ is never below read_, so this cannot wrap, and bytes already searched stay marked as
  // such.
  scan_ -= read_;
  read_ = 0;
}

}  // namespace arx
