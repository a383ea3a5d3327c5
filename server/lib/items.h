// What a player does with items: picking up, dropping, using, equipping,
// destroying and rearranging them.
#pragma once

#include <string_view>

#include "lib/game.h"
#include "lib/world.h"

namespace arx::server {

// Empties the slot (taking it off first), telling the client.
void RemoveFromInventory(Player& player, int slot);
// The first empty inventory slot, or -1.
int FreeSlot(const SavedCharacter& c);

void HandleUseObject(Game& game, Player& player, std::string_view payload);
// One field: the slot, dropped at the feet; three: slot, tile x, tile y.
void HandleDropItem(Game& game, Player& player, std::string_view payload);
void HandleUseItem(Game& game, Player& player, std::string_view payload);
void HandleDestroyItem(Game& game, Player& player, std::string_view payload);
// Target slot, then the dragged slot.
void HandleMoveItem(Game& game, Player& player, std::string_view payload);

}  // namespace arx::server
