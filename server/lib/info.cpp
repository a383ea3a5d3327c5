/*
 * Lets a player rest and answers its questions about its own figures, its belongings and other
 * players. The handlers read the live character and reply straight to the asking player, as text
 * lines or as frames that fill a panel. Of the code here only HandleRest changes a character, and
 * it does so in memory without saving. An inspected name that fits no player on a map is offered
 * to TalkTo before it is refused.
 */
#include "lib/info.h"

#include <algorithm>
#include <cstdlib>

#include "lib/classes.h"
#include "lib/combat.h"
#include "lib/connection.h"
#include "lib/creatures.h"
#include "lib/guilds.h"
#include "lib/item_catalogue.h"
#include "lib/messages.h"
#include "lib/presence.h"
#include "lib/townsfolk.h"

namespace arx::server {
namespace {

constexpr int64_t REST_EVERY_MS = 15000;

// Looks at a square of five by five tiles around the character, corners included. From (10, 10) a
// living creature at (12, 8) counts and one at (13, 10) does not.
bool EnemyNear(MapInstance& map, const SavedCharacter& c) {
  for (const Creature& creature : map.life.creatures)
    if (creature.alive && std::abs(creature.x - c.x) <= 2 && std::abs(creature.y - c.y) <= 2)
      return true;
  return false;
}

// What the player information panel says about a player: its class and what
// it has achieved.
std::string Describe(const Player& player, const ClassInfo& info) {
  int done = 0;
  for (const QuestProgress& quest : player.character().quests)
    if (quest.state == QuestState::DONE) ++done;
  std::string text = std::string(info.name) + ". " + info.description;
  if (done > 0)
    text += " Has completed " + std::to_string(done) + (done == 1 ? " quest." : " quests.");
  if (player.afk) text += " Away from the keyboard.";
  return text;
}

// Gives for example "Strength 30/100": the progress made and the amount needed.
std::string Progress(const char* name, const Attribute& a) {
  return std::string(name) + " " + std::to_string(a.progress) + "/" + std::to_string(a.needed);
}

}  // namespace

void HandleRest(Game& game, Player& player, std::string_view) {
  if (!player.map || !player.connection) return;
  SavedCharacter& c = player.character();
  if (EnemyNear(*player.map, c))
    return Tell(player, ServerOp::ERROR_LINE, "You cannot rest with enemies nearby.");
  if (game.now() < player.nextRestMs)
    return Tell(player, ServerOp::ERROR_LINE, "You have rested only a moment ago.");
  // Being short of either health or blood is enough to be allowed a rest.
  if (c.hp >= c.maxHp && c.blood >= c.maxBlood)
    return Tell(player, ServerOp::INFO_LINE, "You are fully rested.");
  // Set only after all the refusals above, so a refused attempt does not prolong the wait.
  player.nextRestMs = game.now() + REST_EVERY_MS;
  // A quarter of the maximum, rounded down but at least 1, so that a maximum below 4 still
  // recovers. With a maximum of 90 the gain is 22; from 80 that would make 102, and the cap below
  // holds it at 90.
  int hp = std::max(1, c.maxHp / 4), blood = std::max(1, c.maxBlood / 4);
  c.hp = std::min(c.maxHp, c.hp + hp);
  c.blood = std::min(c.maxBlood, c.blood + blood);
  AppendFrame(player.connection->output(), ServerOp::HP, {c.hp});
  AppendFrame(player.connection->output(), ServerOp::BLOOD, {c.blood});
  Tell(player, ServerOp::INFO_LINE, "You rest for a while and feel better.");
}

void HandleStats(Game&, Player& player, std::string_view) {
  const SavedCharacter& c = player.character();
  Tell(player, ServerOp::INFO_LINE,
       "Health " + std::to_string(c.hp) + "/" + std::to_string(c.maxHp) + ", blood " +
           std::to_string(c.blood) + "/" + std::to_string(c.maxBlood) + ", weapon " +
           std::to_string(EquippedPower(player, PLACE_WEAPON)) + ", armour " +
           std::to_string(ArmourOf(player)) + ".");
}

void HandleExp(Game&, Player& player, std::string_view) {
  const SavedCharacter& c = player.character();
  Tell(player, ServerOp::INFO_LINE,
       Progress("Strength", c.strength) + ", " + Progress("endurance", c.endurance) + ", " +
           Progress("agility", c.agility) + ", " + Progress("wisdom", c.wisdom) + ".");
}

void HandlePurse(Game&, Player& player, std::string_view) {
  Tell(player, ServerOp::INFO_LINE,
       "You carry " + std::to_string(player.character().silver) + " silver.");
}

void HandleInventory(Game&, Player& player, std::string_view) {
  if (!player.connection) return;
  const SavedCharacter& c = player.character();
  int count = 0;
  for (int slot = 0; slot < INVENTORY_SLOTS; ++slot) {
    const InventoryItem& item = c.inventory[slot];
    // Empty slots get no frame, so the answer never tells the client to clear one.
    if (!item.present) continue;
    ++count;
    AppendFrame(player.connection->output(), ServerOp::INVENTORY_SET,
                {item.graphic, item.name, slot});
  }
  Tell(player, ServerOp::INFO_LINE,
       "You carry " + std::to_string(count) + " of " + std::to_string(INVENTORY_SLOTS) +
           " items and " + std::to_string(c.silver) + " silver.");
}

// The answer to a right click on another player: who it is, its look and the
// pictures of what it wears.
void HandleInspect(Game& game, Player& player, std::string_view payload) {
  if (!player.connection) return;
  const std::string_view name = NthField(payload, 1);
  Player* other = game.world().FindByName(name);
  // A player who is known but on no map counts as absent, and TalkTo gets its turn at the name
  // first; when it takes the name, nothing more is sent from here.
  if ((!other || !other->map) && TalkTo(game, player, name)) return;
  if (!other || !other->map)
    return Tell(player, ServerOp::ERROR_LINE, "Nobody by that name is here.");
  const SavedCharacter& c = other->character();
  int items[EQUIP_PLACES];
  for (int place = 0; place < EQUIP_PLACES; ++place) {
    const int slot = c.equipped[place];
    // `equipped` holds an inventory slot, not an item. The range is tested before the slot is
    // read, and a place that points nowhere or at an emptied slot is sent as -1.
    const bool worn = slot >= 0 && slot < INVENTORY_SLOTS && c.inventory[slot].present;
    items[place] = worn ? c.inventory[slot].graphic : -1;
  }
  // An index past the end of the list falls back to the last class. The list must not be empty, or
  // size() - 1 would wrap round.
  const ClassInfo& info =
      Classes()[std::clamp<size_t>(other->account.classIndex, 0, Classes().size() - 1)];
  // The five places are written out one by one, so a change to EQUIP_PLACES has to be matched
  // here.
  AppendFrame(player.connection->output(), ServerOp::PLAYER_INFO,
              {other->name(), GuildNameOf(game, *other), Describe(*other, info),
               other->shownSprite(), items[0], items[1], items[2], items[3], items[4]});
}

}  // namespace arx::server
