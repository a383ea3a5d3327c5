// What an item does, by its picture: the server keeps only the picture and
// the name of what a player carries, and looks the rest up here.
#pragma once

namespace arx::server {

enum class ItemUse {
  kNothing,  // kept, sold or shown, but not used
  kEquip,    // worn or wielded in `place`
  kRestore,  // eaten or drunk: restores `power` health and `blood` blood
  kSilver,   // picked up as `power` silver, never carried
};

// Equipment places, in the order of EQUIPPED_SLOTS.
enum EquipPlace { kPlaceWeapon = 0, kPlaceArmour, kPlaceShield, kPlaceHelmet, kPlaceTrinket };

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
