/*
 * Maps a picture number to a fixed entry with name, use, strength and equipment place. The table
 * is not sorted or indexed by picture (0 and 17 come after 47), so ItemInfoOf searches it from the
 * top and falls back to one shared entry for numbers it lacks.
 */
#include "lib/item_catalogue.h"

namespace arx::server {
namespace {

using enum ItemUse;

// Pictures are those of the sample world's object sheet.
constexpr ItemInfo ITEMS[] = {
    {1, "Short Sword", EQUIP, 4, 0, PLACE_WEAPON},
    {2, "Oak Staff", EQUIP, 2, 0, PLACE_WEAPON},
    {3, "Dagger", EQUIP, 3, 0, PLACE_WEAPON},
    {4, "Mace", EQUIP, 4, 0, PLACE_WEAPON},
    {5, "Leather Vest", EQUIP, 1, 0, PLACE_ARMOUR},
    {6, "Wooden Shield", EQUIP, 1, 0, PLACE_SHIELD},
    {7, "Health Potion", RESTORE, 15, 0, 0},
    {8, "Blood Potion", RESTORE, 0, 10, 0},
    {9, "Silver Coin", SILVER, 5, 0, 0},
    {10, "Pile of Coins", SILVER, 25, 0, 0},
    {11, "Gold Key", NOTHING, 0, 0, 0},
    {12, "Iron Key", NOTHING, 0, 0, 0},
    {13, "Long Sword", EQUIP, 7, 0, PLACE_WEAPON},
    {14, "Battle Axe", EQUIP, 9, 0, PLACE_WEAPON},
    {15, "Spear", EQUIP, 6, 0, PLACE_WEAPON},
    {16, "Hunting Bow", EQUIP, 5, 0, PLACE_WEAPON},
    {18, "Wand", EQUIP, 3, 0, PLACE_WEAPON},
    {19, "Iron Helmet", EQUIP, 2, 0, PLACE_HELMET},
    {20, "Chain Mail", EQUIP, 3, 0, PLACE_ARMOUR},
    {21, "Plate Armour", EQUIP, 5, 0, PLACE_ARMOUR},
    {22, "Leather Boots", EQUIP, 1, 0, PLACE_TRINKET},
    {23, "Gloves", EQUIP, 1, 0, PLACE_TRINKET},
    {24, "Iron Shield", EQUIP, 3, 0, PLACE_SHIELD},
    {25, "Ring", EQUIP, 1, 0, PLACE_TRINKET},
    {26, "Amulet", EQUIP, 1, 0, PLACE_TRINKET},
    {27, "Antidote", RESTORE, 5, 0, 0},
    {28, "Elixir", RESTORE, 30, 20, 0},
    {31, "Bread", RESTORE, 5, 0, 0},
    {32, "Apple", RESTORE, 4, 0, 0},
    {33, "Meat", RESTORE, 8, 0, 0},
    {34, "Fish", RESTORE, 6, 0, 0},
    {43, "Cloak", EQUIP, 1, 0, PLACE_TRINKET},
    {46, "Mushroom", RESTORE, 3, 2, 0},
    {47, "Herb", RESTORE, 3, 3, 0},
    {0, "Bag", NOTHING, 0, 0, 0},
    {17, "Arrows", NOTHING, 0, 0, 0},
    {29, "Scroll", NOTHING, 0, 0, 0},
    {30, "Book", NOTHING, 0, 0, 0},
    {35, "Ruby", NOTHING, 0, 0, 0},
    {36, "Sapphire", NOTHING, 0, 0, 0},
    {37, "Emerald", NOTHING, 0, 0, 0},
    {38, "Bone", NOTHING, 0, 0, 0},
    {39, "Torch", NOTHING, 0, 0, 0},
    {44, "Crown", NOTHING, 0, 0, 0},
    {45, "Feather", NOTHING, 0, 0, 0},
};

// Stands in for pictures without an entry, such as 40. Its use is NOTHING, so HandleUseItem
// refuses it, though it can still be carried and dropped.
constexpr ItemInfo PLAIN_THING = {-1, "Thing", NOTHING, 0, 0, 0};

}  // namespace

// The reference points into constant data that lasts as long as the program, so callers may keep
// it or its name. Read `place` only when `use` is EQUIP: the other entries hold 0 there, which is
// also PLACE_WEAPON.
const ItemInfo& ItemInfoOf(int graphic) {
  for (const ItemInfo& item : ITEMS)
    if (item.graphic == graphic) return item;
  return PLAIN_THING;
}

}  // namespace arx::server
