// What an item does, by its picture: the server keeps only the picture and
// the name of what a player carries, and looks the rest up here.
#pragma once

namespace arx::server {

enum class ItemUse {
  NOTHING,  // kept, sold or shown, but not used
  EQUIP,    // worn or wielded in `place`
  RESTORE,  // eaten or drunk: restores `power` health and `blood` blood
  SILVER,   // picked up as `power` silver, never carried
};

// Equipment places, in the order of EQUIPPED_SLOTS. The client's equipment
// box draws them left (hand), centre (body), top (head), right (shield) and
// bottom (feet), so the numbers follow that order.
enum EquipPlace { PLACE_WEAPON = 0, PLACE_ARMOUR, PLACE_HELMET, PLACE_SHIELD, PLACE_TRINKET };

struct ItemInfo {
  int graphic;
  const char* name;
  ItemUse use;
  int power;  // weapon damage, armour protection, health restored, silver
  int blood;  // blood restored
  int place;
};

// The entry for a picture; unknown pictures are plain, unusable things.
const ItemInfo& ItemInfoOf(int graphic);

}  // namespace arx::server
