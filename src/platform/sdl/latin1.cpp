/*
 * Converts both ways between one-byte Latin-1 and UTF-8, where codes up to U+00FF need at most two
 * bytes.
 */
#include "platform/sdl/latin1.h"

namespace arx {

std::string Latin1ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // The top two bits go into the lead byte, the low six into the next: 0xE9 gives 0xC3 0xA9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string Utf8ToLatin1(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = text[i];
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    const int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : -1;
    if (extra < 0 || i + extra >= text.size()) {
      ++i;
      continue;
    }
    unsigned code = c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char n = text[i + k];
      if ((n & 0xC0) != 0x80) ok = false;
      code = (code << 6) | (n & 0x3F);
    }
    // A bad sequence skips just its lead byte, so a valid character right after it is still found.
    i += ok ? extra + 1 : 1;
    if (ok && code <= 0xFF) out += static_cast<char>(code);
  }
  return out;
}

}  // namespace arx
