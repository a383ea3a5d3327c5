#include "lib/item_catalogue.h"

namespace arx::server {
namespace {

using enum ItemUse;

// Pictures are those of the sample world's object sheet.
constexpr ItemInfo kItems[] = {
    {1, "Short Sword", kEquip, 4, 0, kPlaceWeapon},
    {2, "Oak Staff", kEquip, 2, 0, kPlaceWeapon},
    {3, "Dagger", kEquip, 3, 0, kPlaceWeapon},
    {4, "Mace", kEquip, 4, 0, kPlaceWeapon},
    {5, "Leather Vest", kEquip, 1, 0, kPlaceArmour},
    {6, "Wooden Shield", kEquip, 1, 0, kPlaceShield},
    {7, "Health Potion", kRestore, 15, 0, 0},
    {8, "Blood Potion", kRestore, 0, 10, 0},
    {9, "Silver Coin", kSilver, 5, 0, 0},
    {10, "Pile of Coins", kSilver, 25, 0, 0},
    {11, "Gold Key", kNothing, 0, 0, 0},
    {12, "Iron Key", kNothing, 0, 0, 0},
    {13, "Long Sword", kEquip, 7, 0, kPlaceWeapon},
    {14, "Battle Axe", kEquip, 9, 0, kPlaceWeapon},
    {15, "Spear", kEquip, 6, 0, kPlaceWeapon},
    {16, "Hunting Bow", kEquip, 5, 0, kPlaceWeapon},
    {18, "Wand", kEquip, 3, 0, kPlaceWeapon},
    {19, "Iron Helmet", kEquip, 2, 0, kPlaceHelmet},
    {20, "Chain Mail", kEquip, 3, 0, kPlaceArmour},
    {21, "Plate Armour", kEquip, 5, 0, kPlaceArmour},
    {22, "Leather Boots", kEquip, 1, 0, kPlaceTrinket},
    {23, "Gloves", kEquip, 1, 0, kPlaceTrinket},
    {24, "Iron Shield", kEquip, 3, 0, kPlaceShield},
    {25, "Ring", kEquip, 1, 0, kPlaceTrinket},
    {26, "Amulet", kEquip, 1, 0, kPlaceTrinket},
    {27, "Antidote", kRestore, 5, 0, 0},
    {28, "Elixir", kRestore, 30, 20, 0},
    {31, "Bread", kRestore, 5, 0, 0},
    {32, "Apple", kRestore, 4, 0, 0},
    {33, "Meat", kRestore, 8, 0, 0},
    {34, "Fish", kRestore, 6, 0, 0},
    {43, "Cloak", kEquip, 1, 0, kPlaceTrinket},
    {46, "Mushroom", kRestore, 3, 2, 0},
    {47, "Herb", kRestore, 3, 3, 0},
    {0, "Bag", kNothing, 0, 0, 0},
    {17, "Arrows", kNothing, 0, 0, 0},
    {29, "Scroll", kNothing, 0, 0, 0},
    {30, "Book", kNothing, 0, 0, 0},
    {35, "Ruby", kNothing, 0, 0, 0},
    {36, "Sapphire", kNothing, 0, 0, 0},
    {37, "Emerald", kNothing, 0, 0, 0},
    {38, "Bone", kNothing, 0, 0, 0},
    {39, "Torch", kNothing, 0, 0, 0},
    {44, "Crown", kNothing, 0, 0, 0},
    {45, "Feather", kNothing, 0, 0, 0},
};

constexpr ItemInfo kPlainThing = {-1, "Thing", kNothing, 0, 0, 0};

}  // namespace

const ItemInfo& ItemInfoOf(int graphic) {
  for (const ItemInfo& item : kItems)
    if (item.graphic == graphic) return item;
  return kPlainThing;
}

}  // namespace arx::server
