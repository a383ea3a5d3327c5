/*
 * Appends frames to a caller's buffer and strips text from peers. Neither append function looks
 * for control bytes in its text, so peer text must pass CleanText first.
 */
#include "lib/messages.h"

#include <charconv>

#include "common/framing.h"

namespace arx::server {

void Field::AppendTo(std::string& out) const {
  if (!isNumber_) {
    out.append(text_);
    return;
  }
  // The longest int64_t takes 20 characters with its sign, so to_chars has room.
  char digits[24];
  auto result = std::to_chars(digits, digits + sizeof digits, number_);
  out.append(digits, result.ptr);
}

void AppendFrame(std::string& out, ServerOp op, std::initializer_list<Field> fields) {
  out += FRAME_START;
  out += static_cast<char>(op);
  bool first = true;
  for (const Field& field : fields) {
    if (!first) out += FIELD_SEPARATOR;
    first = false;
    field.AppendTo(out);
  }
  out += FRAME_END;
}

void AppendRawFrame(std::string& out, ServerOp op, std::string_view payload) {
  out += FRAME_START;
  out += static_cast<char>(op);
  out.append(payload);
  out += FRAME_END;
}

std::string CleanText(std::string_view text, size_t maxLength) {
  std::string out;
  out.reserve(std::min(text.size(), maxLength));
  for (char c : text) {
    // The cap counts kept bytes, not those read.
    if (out.size() >= maxLength) break;
    if (static_cast<unsigned char>(c) > 0x03) out += c;
  }
  return out;
}

}  // namespace arx::server
