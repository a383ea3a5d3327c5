/*
 * Carries out item requests against the player's pack, the equipped places and the ground of the
 * map. A handler checks the connection, reads the slot through ReadSlot, changes the character and
 * then sends the client the new state. Equipped places hold slot numbers, not items, so code that
 * empties or swaps slots must adjust them too; RemoveFromInventory does this for dropping, using
 * up and destroying. Only the picture goes to the ground, so an item picked up takes its name from
 * the catalogue.
 */
#include "lib/items.h"

#include <algorithm>
#include <cstdlib>

#include "lib/cell_rules.h"
#include "lib/connection.h"
#include "lib/ground_objects.h"
#include "lib/item_catalogue.h"
#include "lib/log.h"
#include "lib/messages.h"
#include "lib/presence.h"

namespace arx::server {
namespace {

// Needs a live connection; the handlers return early without one.
std::string& Out(Player& player) { return player.connection->output(); }

// The slot of field n when it holds an item; otherwise the player is told.
bool ReadSlot(Player& player, std::string_view payload, int n, int* slot) {
  std::string_view field = NthField(payload, n);
  // A missing field becomes -1 and fails the range test, which must come before the slot is looked
  // up in the inventory.
  int value = field.empty() ? -1 : ParseNumber(field);
  if (value < 0 || value >= INVENTORY_SLOTS || !player.character().inventory[value].present) {
    Tell(player, ServerOp::ERROR_LINE, "There is no item in that slot.");
    return false;
  }
  *slot = value;
  return true;
}

// Sends the whole set of places, not just the one that changed.
void SendEquipped(Player& player) { AppendEquippedSlots(Out(player), player.character()); }

// Unequips the slot if it is worn; true when it was.
bool Unequip(Player& player, int slot) {
  bool changed = false;
  for (int& place : player.character().equipped) {
    if (place == slot) {
      place = NO_SLOT;
      changed = true;
    }
  }
  return changed;
}

// Uses up the item only if it does some good: a Blood Potion is refused at full blood even when
// health is low. An Elixir (30, 20) at 80 of 100 health brings it to 100, not 110, and the surplus
// is lost.
void Restore(Player& player, int slot, const ItemInfo& info) {
  SavedCharacter& c = player.character();
  bool helps = (info.power > 0 && c.hp < c.maxHp) || (info.blood > 0 && c.blood < c.maxBlood);
  if (!helps) return Tell(player, ServerOp::ERROR_LINE, "You do not need that now.");
  // Copied, because RemoveFromInventory blanks the slot before the name is used in the message.
  std::string name = c.inventory[slot].name;
  c.hp = std::min(c.maxHp, c.hp + info.power);
  c.blood = std::min(c.maxBlood, c.blood + info.blood);
  RemoveFromInventory(player, slot);
  AppendFrame(Out(player), ServerOp::HP, {c.hp});
  AppendFrame(Out(player), ServerOp::BLOOD, {c.blood});
  Tell(player, ServerOp::INFO_LINE, "You use the " + name + ".");
}

// Using a worn item takes it off; using another one for the same place simply overwrites the slot
// number. With a Dagger worn from slot 2, using a Mace in slot 5 changes the weapon place from 2
// to 5, and the Dagger stays in the pack.
void ToggleEquip(Player& player, int slot, const ItemInfo& info) {
  SavedCharacter& c = player.character();
  int& place = c.equipped[info.place];
  const std::string& name = c.inventory[slot].name;
  if (place == slot) {
    place = NO_SLOT;
    Tell(player, ServerOp::INFO_LINE, "You take off the " + name + ".");
  } else {
    place = slot;
    Tell(player, ServerOp::INFO_LINE, "You equip the " + name + ".");
  }
  SendEquipped(player);
}

}  // namespace

// Clears the equipped place first, so that none is left pointing at an empty slot. It does not
// commit; the callers do that once the rest of their change is made.
void RemoveFromInventory(Player& player, int slot) {
  if (Unequip(player, slot)) SendEquipped(player);
  player.character().inventory[slot] = InventoryItem{};
  AppendFrame(Out(player), ServerOp::INVENTORY_CLEAR, {slot});
}

int FreeSlot(const SavedCharacter& c) {
  for (int slot = 0; slot < INVENTORY_SLOTS; ++slot)
    if (!c.inventory[slot].present) return slot;
  return -1;
}

void HandleUseObject(Game& game, Player& player, std::string_view) {
  if (!player.map || !player.connection) return;
  MapInstance& map = *player.map;
  SavedCharacter& c = player.character();
  int index = GroundObjectAt(map, c.x, c.y);
  if (index < 0) return Tell(player, ServerOp::ERROR_LINE, "There is nothing here to pick up.");
  // Picture and row id are read before TakeGroundObject changes the ground slot.
  int graphic = map.life.objects[index].graphic;
  int64_t storedId = map.life.objects[index].storedId;
  const ItemInfo& info = ItemInfoOf(graphic);
  // Silver goes straight to the purse, so it is handled before the search for a free slot and can
  // be picked up with a full pack.
  if (info.use == ItemUse::SILVER) {
    TakeGroundObject(game, map, index);
    c.silver += info.power;
    game.CommitNow({&player}, nullptr, storedId);
    return Tell(player, ServerOp::INFO_LINE,
                "You pick up " + std::to_string(info.power) + " silver.");
  }
  int slot = FreeSlot(c);
  // Checked before the object is taken, so with a full pack it stays on the ground.
  if (slot < 0) return Tell(player, ServerOp::ERROR_LINE, "Your inventory is full.");
  TakeGroundObject(game, map, index);
  c.inventory[slot] = {true, graphic, info.name};
  // The item leaves the ground and enters the pack in one commit.
  game.CommitNow({&player}, nullptr, storedId);
  AppendFrame(Out(player), ServerOp::INVENTORY_GAIN, {graphic, info.name, slot});
  Tell(player, ServerOp::INFO_LINE, "You pick up the " + std::string(info.name) + ".");
}

void HandleDropItem(Game& game, Player& player, std::string_view payload) {
  if (!player.map || !player.connection) return;
  int slot = 0;
  if (!ReadSlot(player, payload, 1, &slot)) return;
  MapInstance& map = *player.map;
  SavedCharacter& c = player.character();
  // Without a second field the item falls on the player's own tile, and the reach and ground
  // checks are skipped.
  int x = c.x, y = c.y;
  if (!NthField(payload, 2).empty()) {
    x = ParseNumber(NthField(payload, 2));
    y = ParseNumber(NthField(payload, 3));
    // Within reach (the own tile or one beside it) and on ground that can
    // hold something.
    if (!MapInstance::Inside(x, y) || std::abs(x - c.x) > 1 || std::abs(y - c.y) > 1 ||
        CellBlocks(map.Cell(x, y), player.kind()))
      return Tell(player, ServerOp::ERROR_LINE, "You cannot drop that there.");
  }
  if (GroundObjectAt(map, x, y) >= 0)
    return Tell(player, ServerOp::ERROR_LINE, "Something already lies there.");
  int graphic = c.inventory[slot].graphic;
  // Placed on the ground before it leaves the pack: if the map has no room, the player still holds
  // the item.
  int index = PlaceGroundObject(game, map, graphic, x, y, 0);
  if (index < 0)
    return Tell(player, ServerOp::ERROR_LINE, "There is no room here for more things.");
  std::string name = c.inventory[slot].name;
  RemoveFromInventory(player, slot);
  // The item leaves the pack and lies on the ground in one commit.
  GroundRecord record{0, map.number, x, y, graphic};
  // The row id is known only after a successful commit. HandleUseObject later passes it to the
  // commit that puts the item back in a pack.
  if (game.CommitNow({&player}, &record)) map.life.objects[index].storedId = record.id;
  Tell(player, ServerOp::INFO_LINE, "You drop the " + name + ".");
}

// The catalogue entry decides what happens: equipment is toggled, food and potions are consumed,
// and the rest, silver included, is refused.
void HandleUseItem(Game& game, Player& player, std::string_view payload) {
  if (!player.connection) return;
  int slot = 0;
  if (!ReadSlot(player, payload, 1, &slot)) return;
  const InventoryItem& item = player.character().inventory[slot];
  const ItemInfo& info = ItemInfoOf(item.graphic);
  ARX_LOG_DEBUG("%s: USE_ITEM %d (%s)", player.name().c_str(), slot, item.name.c_str());
  switch (info.use) {
    case ItemUse::EQUIP:
      return ToggleEquip(player, slot, info);
    case ItemUse::RESTORE:
      Restore(player, slot, info);
      game.CommitNow({&player});
      return;
    default:
      return Tell(player, ServerOp::ERROR_LINE, "You cannot use the " + item.name + ".");
  }
}

void HandleDestroyItem(Game& game, Player& player, std::string_view payload) {
  if (!player.connection) return;
  int slot = 0;
  if (!ReadSlot(player, payload, 1, &slot)) return;
  // Copied for the message, as the slot is blank by then.
  std::string name = player.character().inventory[slot].name;
  RemoveFromInventory(player, slot);
  game.CommitNow({&player});
  Tell(player, ServerOp::INFO_LINE, "You destroy the " + name + ".");
}

// Swaps two slots, so the target may be empty but the dragged slot must hold an item.
void HandleMoveItem(Game&, Player& player, std::string_view payload) {
  if (!player.connection) return;
  int target = ParseNumber(NthField(payload, 1));
  int from = 0;
  if (NthField(payload, 1).empty() || target < 0 || target >= INVENTORY_SLOTS)
    return Tell(player, ServerOp::ERROR_LINE, "There is no such slot.");
  if (!ReadSlot(player, payload, 2, &from) || from == target) return;
  SavedCharacter& c = player.character();
  std::swap(c.inventory[target], c.inventory[from]);
  // Equipment follows its item to the new slot.
  for (int& place : c.equipped) {
    // Both directions are needed, as both items may be worn. Moving slot 3 to 7 turns a place
    // holding 3 into 7 and one holding 7 into 3; without the `else`, the first would be turned
    // straight back.
    if (place == from)
      place = target;
    else if (place == target)
      place = from;
  }
  // After a move to an empty slot, the target is sent as set and the old slot as cleared.
  for (int slot : {target, from}) {
    const InventoryItem& item = c.inventory[slot];
    if (item.present)
      AppendFrame(Out(player), ServerOp::INVENTORY_SET, {item.graphic, item.name, slot});
    else
      AppendFrame(Out(player), ServerOp::INVENTORY_CLEAR, {slot});
  }
  SendEquipped(player);
}

}  // namespace arx::server
