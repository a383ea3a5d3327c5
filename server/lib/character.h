// What the server keeps of a player's character between sessions.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace arx::server {

inline constexpr int INVENTORY_SLOTS = 33;
inline constexpr int EQUIP_PLACES = 5;
inline constexpr int NO_SLOT = -1;

struct InventoryItem {
  bool present = false;
  int graphic = 0;
  std::string name;
};

struct Attribute {
  int progress = 0;
  int needed = 100;
};

// Where a character stands with one quest of the world.
enum class QuestState { OFFERED = 0, TAKEN = 1, DONE = 2 };
inline constexpr int MAX_QUESTS = 8;

struct QuestProgress {
  QuestState state = QuestState::OFFERED;
  int count = 0;  // creatures slain so far, for the quests that count
};

struct SavedCharacter {
  int sprite = 0;
  int map = 1;
  int x = 10;
  int y = 10;
  int direction = 0;
  int hp = 1;
  int maxHp = 1;
  int blood = 0;
  int maxBlood = 0;
  Attribute strength, endurance, agility, wisdom;
  int64_t silver = 0;
  std::array<InventoryItem, INVENTORY_SLOTS> inventory{};
  std::array<int, EQUIP_PLACES> equipped{NO_SLOT, NO_SLOT, NO_SLOT, NO_SLOT, NO_SLOT};
  std::array<QuestProgress, MAX_QUESTS> quests{};
  // Set once the first log-in has greeted the player.
  bool greeted = false;
};

struct Account {
  int64_t id = 0;
  std::string name;
  std::string passwordHash;
  int classIndex = 0;
  std::string machineId;
  int64_t createdAt = 0;
  bool gameMaster = false;
  bool banned = false;
  SavedCharacter character;
};

}  // namespace arx::server
