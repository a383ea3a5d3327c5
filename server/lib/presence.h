// Who sees whom: entering and leaving maps, and the messages that describe a
// player to itself and to the others.
#pragma once

#include <string>
#include <string_view>

#include "lib/game.h"
#include "lib/opcodes.h"
#include "lib/world.h"

namespace arx::server {

void SendTo(Player& player, std::string_view frame);
void SendToMap(MapInstance& map, const Player* except, std::string_view frame);
void SendToAll(World& world, std::string_view frame);

// One line of text to the player (ERROR_LINE, INFO_LINE and the like), when
// it is connected.
void Tell(Player& player, ServerOp op, std::string_view text);

// EQUIPPED_SLOTS: the inventory slots of the five worn places.
void AppendEquippedSlots(std::string& out, const SavedCharacter& c);

std::string TitleOf(const Player& player);
void AppendCharacterInfo(std::string& out, const Player& player);

// Puts the player on (x, y) of the map and sends the map-entry sequence:
// MAP_CHANGE, CHARACTERS_CLEAR, OBJECTS_CLEAR and CHARACTER_INFO of every
// being there. The old map's players see CHARACTER_REMOVE; the new map's
// players see the newcomer's CHARACTER_INFO.
void EnterMap(Game& game, Player& player, MapInstance& map, int x, int y);

// Vitals, attribute progress, inventory, equipped slots, skills and quests;
// on the first log-in a greeting before the quests.
void SendOwnState(Game& game, Player& player);

// Takes the player off its map; the others there see CHARACTER_REMOVE.
void LeaveMap(Game& game, Player& player);

}  // namespace arx::server
