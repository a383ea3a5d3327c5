#pragma once
// Small helpers on the world records and on 8-bit (Latin-1) text, used
// throughout the client.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/ClientGlobals.h"

namespace arx {

// World pixel of the top-left corner of a being standing on the tile.
constexpr int TileToPixelX(int x) { return x * TILE_SIZE; }
constexpr int TileToPixelY(int y) { return y * TILE_SIZE - 16; }

// Kind of the current map's cell; 1 (blocked) outside 0..MAP_SIZE-1.
int CellKind(int x, int y);

constexpr int Smaller(int a, int b) { return a < b ? a : b; }
constexpr int Larger(int a, int b) { return a > b ? a : b; }

// The first character whose name equals `session.userName` ignoring letter
// case; stores its index in `world.playerIndex` (-1 when there is none).
Character* FindOwnCharacter();

// The n-th field (counted from 1) of `text` split at `separator`; "" when
// there are fewer fields.
std::string Field(std::string_view text, char separator, int n);

// Leading blanks and tabs, an optional sign, then decimal digits up to the
// first other character; 0 without digits. Values beyond 32 bits saturate.
int32_t ReadNumber(std::string_view text);

// A..Z and the Latin-1 capitals 192..222 to and from their code plus 32.
std::string LowerCase(std::string_view text);
std::string UpperCase(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// Without the spaces at both ends.
std::string Trim(std::string_view text);

}  // namespace arx
