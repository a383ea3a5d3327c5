#include "core/ClientUtil.h"

#include <limits>

namespace arx {

namespace {

unsigned char LowerChar(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 192 && c <= 222)) return static_cast<unsigned char>(c + 32);
  return c;
}

unsigned char UpperChar(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 224 && c <= 254)) return static_cast<unsigned char>(c - 32);
  return c;
}

}  // namespace

int CellKind(int x, int y) {
  if (x < 0 || x >= MAP_SIZE || y < 0 || y >= MAP_SIZE) return 1;
  return world.mapCells[x][y].kind;
}

Character* FindOwnCharacter() {
  world.playerIndex = -1;
  for (size_t i = 0; i < world.characters.size(); ++i) {
    if (EqualsIgnoringCase(world.characters[i].name, session.userName)) {
      world.playerIndex = static_cast<int>(i);
      break;
    }
  }
  return world.player();
}

std::string Field(std::string_view text, char separator, int n) {
  if (n < 1) return {};
  size_t start = 0;
  for (int field = 1; field < n; ++field) {
    size_t cut = text.find(separator, start);
    if (cut == std::string_view::npos) return {};
    start = cut + 1;
  }
  size_t end = text.find(separator, start);
  return std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
}

int32_t ReadNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  // Accumulate in 64 bits and stop growing once past the 32-bit range, so a
  // long run of digits saturates instead of overflowing.
  constexpr int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (value <= limit) value = value * 10 + (text[i] - '0');
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(LowerChar(static_cast<unsigned char>(c)));
  return out;
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(UpperChar(static_cast<unsigned char>(c)));
  return out;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerChar(static_cast<unsigned char>(a[i])) != LowerChar(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

std::string Trim(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace arx
