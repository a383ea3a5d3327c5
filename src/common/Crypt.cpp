/*
 * Base64 in both directions, and the message body encoding built from two rounds of it with a
 * shift by one in between. Decoding runs the same steps backwards and stops at the first round
 * that fails. The reverse table is computed from the alphabet at compile time, so the two cannot
 * drift apart.
 */
#include "common/Crypt.h"

#include <array>
#include <cstdint>

namespace arx {
namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeReverse() {
  std::array<int8_t, 256> table{};
  // -1 marks bytes outside the alphabet, "=" among them.
  for (auto& v : table) v = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(ALPHABET[i])] = static_cast<int8_t>(i);
  return table;
}
constexpr std::array<int8_t, 256> REVERSE = MakeReverse();

void AppendBase64(std::string_view bytes, std::string& out) {
  // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  out.reserve(out.size() + (bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Three bytes form 24 bits, cut into four 6-bit indexes: "Man" is 0x4D616E, giving 19, 22, 5,
    // 46 and so "TWFu".
    uint32_t v = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) |
                 uint8_t(bytes[i + 2]);
    out += ALPHABET[(v >> 18) & 63];
    out += ALPHABET[(v >> 12) & 63];
    out += ALPHABET[(v >> 6) & 63];
    out += ALPHABET[v & 63];
  }
  size_t rest = bytes.size() - i;
  if (rest == 0) return;
  // One or two bytes are left; the missing bits are zero: "M" gives "TQ==" and "Ma" gives "TWE=".
  uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
  if (rest == 2) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
  out += ALPHABET[(v >> 18) & 63];
  out += ALPHABET[(v >> 12) & 63];
  out += rest == 2 ? ALPHABET[(v >> 6) & 63] : '=';
  out += '=';
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  AppendBase64(bytes, out);
  return out;
}

bool Base64Decode(std::string_view text, std::string& out) {
  out.clear();
  if (text.size() % 4 != 0) return false;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    int pad = 0;
    // Padding counts only in the last group, and "=" in the third place only if the fourth has it
    // too. Elsewhere it is looked up like any character and fails.
    if (last) pad = (text[i + 3] == '=') + (text[i + 3] == '=' && text[i + 2] == '=');
    uint32_t v = 0;
    for (int k = 0; k < 4 - pad; ++k) {
      // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
      int8_t d = REVERSE[uint8_t(text[i + k])];
      if (d < 0) return false;
      v |= uint32_t(d) << (18 - 6 * k);
    }
    out += char((v >> 16) & 0xFF);
    if (pad < 2) out += char((v >> 8) & 0xFF);
    if (pad < 1) out += char(v & 0xFF);
  }
  return true;
}

std::string CryptEncode(std::string_view text) {
  std::string inner = Base64Encode(text);
  // "A" becomes "QQ==", then "RR>>", and the second round returns "UlI+Pg==".
  for (char& c : inner) c = static_cast<char>(c + 1);
  return Base64Encode(inner);
}

bool CryptDecode(std::string_view body, std::string& out) {
  std::string inner;
  if (!Base64Decode(body, inner)) return false;
  for (char& c : inner) c = static_cast<char>(c - 1);
  return Base64Decode(inner, out);
}

}  // namespace arx
