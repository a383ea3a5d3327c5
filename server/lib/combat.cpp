/*
 * Resolves a player's swing and the wounds players take. HandleAttack checks the pace, shows the
 * swing, then looks at the one tile ahead: a creature there goes to DamageCreature, a player to
 * StrikePlayer, a door to OpenDoor. HurtPlayer serves StrikePlayer and the creatures' attacks
 * alike, takes armour off the blow and ends in Train or Die.
 */
#include "lib/combat.h"

#include <algorithm>

#include "lib/cell_rules.h"
#include "lib/connection.h"
#include "lib/creatures.h"
#include "lib/doors.h"
#include "lib/item_catalogue.h"
#include "lib/log.h"
#include "lib/messages.h"
#include "lib/presence.h"

namespace arx::server {
namespace {

constexpr int64_t ATTACK_EVERY_MS = 400;
constexpr int NEEDED_GROWTH = 20;
constexpr int DANGEROUS_ZONE = 2;

Attribute& AttributeOf(SavedCharacter& c, Trait trait) {
  switch (trait) {
    case Trait::STRENGTH:
      return c.strength;
    case Trait::ENDURANCE:
      return c.endurance;
    case Trait::AGILITY:
      return c.agility;
    case Trait::WISDOM:
      return c.wisdom;
  }
  return c.strength;
}

// Indexed by the Trait value, so the letters must keep the order of that enum: AGILITY is 2 and
// gives A.
constexpr char LETTERS[] = "SEAW";

// Refills health and blood first, so the player is restored even when no start map or landing is
// found; it then stays where it fell. The death is announced before EnterMap, while the player is
// still on the old map.
void Die(Game& game, Player& player) {
  MapInstance* map = player.map;
  SavedCharacter& c = player.character();
  if (map) {
    std::string& frame = game.scratch();
    AppendFrame(frame, ServerOp::CHARACTER_DIED, {player.id});
    SendToMap(*map, &player, frame);
  }
  c.hp = c.maxHp;
  c.blood = c.maxBlood;
  ARX_LOG_INFO("%s died", player.name().c_str());
  MapInstance* start = game.world().FindMap(game.options().startMap);
  int x = 0, y = 0;
  if (start &&
      FindLanding(*start, game.options().startX, game.options().startY, player.kind(), &x, &y)) {
    EnterMap(game, player, *start, x, y);
  }
  if (!player.connection) return;
  std::string& out = player.connection->output();
  AppendFrame(out, ServerOp::HP, {c.hp});
  AppendFrame(out, ServerOp::BLOOD, {c.blood});
  // The notice fades within seconds; the chat line stays to be read back.
  static constexpr const char* DIED = "You have died. You wake up in town.";
  AppendFrame(out, ServerOp::NOTICE, {DIED});
  AppendFrame(out, ServerOp::INFO_LINE, {DIED});
}

// Uses the attacker's map and connection unchecked, since HandleAttack has tested both. The
// attacker sees the roll before armour, the target the damage after it, so the two numbers may
// differ. With weapon power 5 the roll is from 1 to 7.
void StrikePlayer(Game& game, Player& attacker, Player& target) {
  if (attacker.map->file.header.zone != DANGEROUS_ZONE) {
    AppendFrame(attacker.connection->output(), ServerOp::ERROR_LINE,
                {"You cannot attack other players here."});
    return;
  }
  int damage = game.Roll(1, 2 + EquippedPower(attacker, PLACE_WEAPON));
  AppendFrame(attacker.connection->output(), ServerOp::FLOAT_TEXT_AHEAD, {damage});
  HurtPlayer(game, target, damage);
}

}  // namespace

int EquippedPower(const Player& player, int place) {
  const SavedCharacter& c = player.character();
  int slot = c.equipped[place];
  // The place holds an inventory slot number; one out of range or naming an empty slot counts as
  // nothing worn.
  if (slot < 0 || slot >= INVENTORY_SLOTS || !c.inventory[slot].present) return 0;
  return ItemInfoOf(c.inventory[slot].graphic).power;
}

int ArmourOf(const Player& player) {
  return EquippedPower(player, PLACE_ARMOUR) + EquippedPower(player, PLACE_SHIELD) +
         EquippedPower(player, PLACE_HELMET) + EquippedPower(player, PLACE_TRINKET);
}

void Train(Player& player, Trait trait) {
  Attribute& attribute = AttributeOf(player.character(), trait);
  ++attribute.progress;
  if (!player.connection) return;
  std::string& out = player.connection->output();
  char letter = LETTERS[static_cast<int>(trait)];
  std::string gain = std::string("1") + letter;
  AppendFrame(out, ServerOp::FLOAT_TEXT_GAIN, {gain});
  // With 40 needed, the 40th point sets progress back to 0 and needed to 60. Without a connection
  // the return above leaves the point counted, and the step waits for a later call.
  if (attribute.progress < attribute.needed) return;
  attribute.progress = 0;
  attribute.needed += NEEDED_GROWTH;
  AppendFrame(out, ServerOp::ATTRIBUTE_PROGRESS,
              {std::string_view(&letter, 1), attribute.progress, attribute.needed});
  SavedCharacter& c = player.character();
  // A trained body holds more: endurance raises health, wisdom blood.
  if (trait == Trait::ENDURANCE) {
    c.maxHp += 2;
    AppendFrame(out, ServerOp::MAX_HP, {c.maxHp});
  } else if (trait == Trait::WISDOM) {
    c.maxBlood += 2;
    AppendFrame(out, ServerOp::MAX_BLOOD, {c.maxBlood});
  }
  AppendFrame(out, ServerOp::INFO_LINE, {"You feel stronger."});
}

void HurtPlayer(Game& game, Player& player, int damage) {
  SavedCharacter& c = player.character();
  if (c.hp <= 0) return;
  int armour = ArmourOf(player);
  // With armour 4 and a roll of 3, a blow of 6 costs 3 health and a blow of 2 costs 0 rather than
  // healing.
  damage = std::max(0, damage - (armour > 0 ? game.Roll(0, armour) : 0));
  c.hp = std::max(0, c.hp - damage);
  if (player.connection) {
    std::string& out = player.connection->output();
    AppendFrame(out, ServerOp::FLOAT_TEXT_SELF, {damage});
    AppendFrame(out, ServerOp::HP, {c.hp});
  }
  if (player.map) {
    std::string& frame = game.scratch();
    AppendFrame(frame, ServerOp::CHARACTER_HEALTH, {player.id, c.hp, c.maxHp});
    SendToMap(*player.map, &player, frame);
  }
  // A blow fully absorbed trains nothing, nor does a fatal one. Die comes last because it refills
  // health, and the frames above must still show the zero.
  if (damage > 0 && c.hp > 0) Train(player, Trait::ENDURANCE);
  if (c.hp == 0) Die(game, player);
}

void HandleAttack(Game& game, Player& player, std::string_view payload) {
  if (!player.map || !player.connection) return;
  SavedCharacter& c = player.character();
  int d = ParseNumber(NthField(payload, 1));
  if (d < -1 || d > 3) return;
  if (d == -1) d = c.direction;
  ARX_LOG_DEBUG("%s: ATTACK %d from %d,%d", player.name().c_str(), d, c.x, c.y);
  // The client paces its attack key; faster ones are swings that miss.
  if (game.now() < player.nextAttackMs) return;
  // A swing at 1000 allows the next at 1400; one at 1399 is dropped above without turning the
  // player or moving this deadline.
  player.nextAttackMs = game.now() + ATTACK_EVERY_MS;
  MapInstance& map = *player.map;
  if (d != c.direction) {
    c.direction = d;
    std::string& frame = game.scratch();
    AppendFrame(frame, ServerOp::CHARACTER_FACE, {player.id, d});
    SendToMap(map, &player, frame);
  }
  std::string& frame = game.scratch();
  AppendFrame(frame, ServerOp::CHARACTER_ATTACK, {player.id});
  // The attacker too: its own swing is drawn only from this message.
  SendToMap(map, nullptr, frame);

  int tx = c.x + STEP_X[d], ty = c.y + STEP_Y[d];
  if (Creature* creature = CreatureAt(map, tx, ty)) {
    int damage = game.Roll(1, 2 + EquippedPower(player, PLACE_WEAPON)) + c.strength.progress / 25;
    AppendFrame(player.connection->output(), ServerOp::FLOAT_TEXT_AHEAD, {damage});
    Train(player, Trait::STRENGTH);
    DamageCreature(game, map, *creature, damage, &player);
    return;
  }
  for (Player* other : map.players) {
    const SavedCharacter& o = other->character();
    // Leaves the loop at once: a killed target may be taken to another map, which can change
    // map.players while it is being walked.
    if (other != &player && o.x == tx && o.y == ty) return StrikePlayer(game, player, *other);
  }
  if (map.Cell(tx, ty).kind == CELL_KIND_DOOR) OpenDoor(game, player, map, tx, ty);
}

}  // namespace arx::server
