/*
 * Answers questions about the shared world state and handles 8-bit text. Lower-casing and
 * comparing fold each byte by the same rule, so the search for the own character matches names
 * just as other text is matched. The folding is plain arithmetic on byte codes and does not depend
 * on the locale.
 */
#include "core/ClientUtil.h"

#include "common/framing.h"

namespace arx {

namespace {

unsigned char LowerChar(unsigned char c) {
  // Code 201 becomes 233, for example. The upper range is taken whole, so 215 also turns into 247,
  // while 223 and 255 stay as they are.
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
  // Cleared first, so a search without a match does not leave the index of an earlier list.
  world.playerIndex = -1;
  for (size_t i = 0; i < world.characters.size(); ++i) {
    if (EqualsIgnoringCase(world.characters[i].name, session.userName)) {
      world.playerIndex = static_cast<int>(i);
      break;
    }
  }
  return world.player();
}

// The protocol's readers are the one home of these rules; the client's
// versions hand back an owned string so a field never outlives its message.
std::string Field(std::string_view text, char separator, int n) {
  return std::string(NthField(text, n, separator));
}

int32_t ReadNumber(std::string_view text) { return ParseNumber(text); }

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
  // Text of spaces only must end here, since substr throws when it starts at npos.
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace arx
