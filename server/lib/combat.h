// Fighting: a player's melee attack, damage taken by players, training of
// attributes by use, and death.
#pragma once

#include <string_view>

#include "lib/game.h"
#include "lib/world.h"

namespace arx::server {

// ATTACK: direction 0..3, or -1 for the way the player faces.
void HandleAttack(Game& game, Player& player, std::string_view payload);

// Armour softens the blow; the player sees the damage and its health. At
// zero health the player dies and starts again at the start point.
void HurtPlayer(Game& game, Player& player, int damage);

// Attribute letters as the client reads them.
enum class Trait { STRENGTH, ENDURANCE, AGILITY, WISDOM };

// One point of progress: FLOAT_TEXT_GAIN now, ATTRIBUTE_PROGRESS when the
// attribute reaches the next step and what it needs grows.
void Train(Player& player, Trait trait);

// Sum of the power of the equipped items in the given places.
int EquippedPower(const Player& player, int place);
int ArmourOf(const Player& player);

}  // namespace arx::server
