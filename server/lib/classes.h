// The character classes offered at account creation.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "lib/character.h"

namespace arx::server {

// Every new character's pack: quick items in slots 0-3, the class's weapon
// (worn) in slot 4, and silver for bread and a potion.
inline constexpr int START_QUICK_SLOTS = 4;
inline constexpr int START_WEAPON_SLOT = 4;
inline constexpr int64_t START_SILVER = 50;

struct StartingItem {
  int graphic;
  const char* name;
};

struct ClassInfo {
  const char* name;
  int sprite;
  int health;
  int blood;
  int strength;
  int endurance;
  int wisdom;
  int agility;
  const char* description;
  int msPerTile;
  std::span<const StartingItem> items;
};

std::span<const ClassInfo> Classes();

// The CLASS_LIST payload: one "|"-separated entry per class, entries joined by 0x02.
std::string ClassListPayload();

// A fresh character of the class, standing at the given start.
SavedCharacter NewCharacter(const ClassInfo& info, int map, int x, int y);

}  // namespace arx::server
