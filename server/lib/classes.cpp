#include "lib/classes.h"

#include "lib/item_catalogue.h"

namespace arx::server {
namespace {

// The client binds quick items 1-4 to slots 0-3 by default, so those hold
// what a newcomer reaches for in a fight; the class's own things follow,
// worn from the start.
constexpr StartingItem QUICK_ITEMS[START_QUICK_SLOTS] = {
    {7, "Health Potion"}, {7, "Health Potion"}, {8, "Blood Potion"}, {31, "Bread"}};
constexpr StartingItem WARRIOR_ITEMS[] = {{1, "Short Sword"}, {5, "Leather Vest"}};
constexpr StartingItem MAGE_ITEMS[] = {{2, "Oak Staff"}, {8, "Blood Potion"}};
constexpr StartingItem ROGUE_ITEMS[] = {{3, "Dagger"}, {22, "Leather Boots"}};
constexpr StartingItem CLERIC_ITEMS[] = {{4, "Mace"}, {23, "Gloves"}};
constexpr StartingItem RANGER_ITEMS[] = {{16, "Hunting Bow"}, {17, "Arrows"}};

// Sprite rows and item pictures are those of the sample world's sheets
// (sprite row 0 is never drawn).
constexpr ClassInfo CLASSES[] = {
    {"Warrior", 1, 30, 5, 8, 7, 2, 4, "A hardy fighter who trusts steel over spells.", 300,
     WARRIOR_ITEMS},
    {"Mage", 2, 18, 20, 2, 3, 9, 5, "A scholar of blood magic, frail but dangerous.", 300,
     MAGE_ITEMS},
    {"Rogue", 3, 22, 8, 5, 4, 4, 9, "Quick on the feet and quicker with a blade.", 250,
     ROGUE_ITEMS},
    {"Cleric", 4, 25, 15, 5, 6, 7, 3, "A healer who can hold the line when needed.", 300,
     CLERIC_ITEMS},
    {"Ranger", 5, 24, 10, 5, 5, 4, 7, "A tracker of the wilds who strikes from afar.", 275,
     RANGER_ITEMS},
};

}  // namespace

std::span<const ClassInfo> Classes() { return CLASSES; }

std::string ClassListPayload() {
  std::string out;
  for (const ClassInfo& c : CLASSES) {
    if (!out.empty()) out += '\x02';
    out += c.name;
    for (int value : {c.sprite, c.health, c.blood, c.strength, c.endurance, c.wisdom, c.agility}) {
      out += '|';
      out += std::to_string(value);
    }
    out += '|';
    out += c.description;
  }
  return out;
}

SavedCharacter NewCharacter(const ClassInfo& info, int map, int x, int y) {
  SavedCharacter c;
  c.sprite = info.sprite;
  c.map = map;
  c.x = x;
  c.y = y;
  c.hp = c.maxHp = info.health;
  c.blood = c.maxBlood = info.blood;
  c.strength.progress = info.strength;
  c.endurance.progress = info.endurance;
  c.agility.progress = info.agility;
  c.wisdom.progress = info.wisdom;
  c.silver = START_SILVER;
  int slot = 0;
  for (const StartingItem& item : QUICK_ITEMS)
    c.inventory[slot++] = {true, item.graphic, item.name};
  for (const StartingItem& item : info.items) {
    const ItemInfo& what = ItemInfoOf(item.graphic);
    if (what.use == ItemUse::EQUIP && c.equipped[what.place] == NO_SLOT)
      c.equipped[what.place] = slot;
    c.inventory[slot++] = {true, item.graphic, item.name};
  }
  return c;
}

}  // namespace arx::server
