#include "lib/creature_kinds.h"

namespace arx::server {
namespace {

// Sprite rows and item pictures are those of the sample world's sheets.
// Rats are a newcomer's first fight: their bite takes one point at most, so
// even a mage can stand beside one for half a minute.
constexpr CreatureKind KINDS[] = {
    {21, "Green Slime", 2, 900, false, 7, 35, 3},  {22, "Blue Slime", 3, 900, false, 8, 35, 4},
    {23, "Rat", 1, 400, false, 31, 25, 2},         {24, "Bat", 3, 300, true, 45, 20, 3},
    {25, "Wolf", 4, 350, true, 33, 30, 5},         {26, "Spider", 4, 500, true, 27, 25, 5},
    {28, "Snake", 3, 600, true, 47, 25, 4},        {29, "Skeleton", 5, 500, true, 19, 25, 8},
    {30, "Ghost", 6, 600, true, 26, 20, 10},       {31, "Goblin", 4, 400, true, 3, 30, 8},
    {33, "Boar", 5, 450, false, 33, 40, 4},        {37, "Fox", 2, 350, false, 45, 20, 2},
    {38, "Red Slime", 6, 800, true, 28, 30, 8},    {39, "Dark Knight", 9, 500, true, 13, 50, 30},
    {40, "Cave Troll", 10, 700, true, 14, 50, 40}, {41, "Zombie", 5, 900, true, 46, 30, 6},
    {44, "Wraith", 7, 450, true, 11, 35, 15},      {45, "Frog", 1, 500, false, 46, 20, 1},
    {46, "Crab", 3, 700, false, 34, 30, 3},        {47, "Scarab", 3, 500, true, 35, 20, 6},
};

constexpr CreatureKind PLAIN = {0, "Creature", 3, 600, false, -1, 0, 2};

}  // namespace

const CreatureKind& CreatureKindOf(int sprite) {
  for (const CreatureKind& kind : KINDS)
    if (kind.sprite == sprite) return kind;
  return PLAIN;
}

}  // namespace arx::server
