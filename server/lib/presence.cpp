/*
 * Moves players between maps and writes the frames that tell clients about it. What concerns a
 * single player is appended to that connection's output buffer, while news for a whole map goes
 * through the map's outbox. EnterMap first runs LeaveMap, then places the player, describes the
 * new map to it and announces it to the others. SendOwnState covers the private side: vitals,
 * attributes, belongings, skills and quests.
 */
#include "lib/presence.h"

#include "lib/connection.h"
#include "lib/creatures.h"
#include "lib/daylight.h"
#include "lib/doors.h"
#include "lib/ground_objects.h"
#include "lib/log.h"
#include "lib/messages.h"
#include "lib/quests.h"
#include "lib/skills.h"
#include "lib/townsfolk.h"

namespace arx::server {
namespace {

// Same order as the attributes array in SendOwnState: strength, endurance, agility, wisdom.
constexpr const char* ATTRIBUTE_LETTERS = "SEAW";

}  // namespace

void SendTo(Player& player, std::string_view frame) {
  if (player.connection) player.connection->Send(frame);
}

void Tell(Player& player, ServerOp op, std::string_view text) {
  if (player.connection) AppendFrame(player.connection->output(), op, {text});
}

void AppendEquippedSlots(std::string& out, const SavedCharacter& c) {
  AppendFrame(out, ServerOp::EQUIPPED_SLOTS,
              {c.equipped[0], c.equipped[1], c.equipped[2], c.equipped[3], c.equipped[4]});
}

void SendToMap(MapInstance& map, const Player* except, std::string_view frame) {
  // A null except leaves nobody out.
  map.outbox.Post(frame, except ? except->connection : nullptr);
}

void SendToAll(World& world, std::string_view frame) {
  // Players not on a map are passed over.
  for (const auto& player : world.players())
    if (player->map) SendTo(*player, frame);
}

// Example: Ann in the guild Wolves, while away, becomes "Ann <Wolves> (away)".
std::string TitleOf(const Player& player) {
  std::string title = player.name();
  if (!player.guildName.empty()) title += " <" + player.guildName + ">";
  if (player.afk) title += " (away)";
  return title;
}

void AppendCharacterInfo(std::string& out, const Player& player) {
  const SavedCharacter& c = player.character();
  AppendFrame(out, ServerOp::CHARACTER_INFO,
              {TitleOf(player), player.name(), player.kind(), player.shownSprite(), c.x, c.y,
               c.direction, player.msPerTile, player.id});
}

void LeaveMap(Game& game, Player& player) {
  // Held in a local because the map is still needed for the notice after Unplace. A player on no
  // map is left as it is, which lets EnterMap call this for a first entry too.
  MapInstance* map = player.map;
  if (!map) return;
  game.world().Unplace(player);
  std::string& frame = game.scratch();
  AppendFrame(frame, ServerOp::CHARACTER_REMOVE, {player.id});
  SendToMap(*map, &player, frame);
}

void EnterMap(Game& game, Player& player, MapInstance& map, int x, int y) {
  LeaveMap(game, player);
  game.world().Place(player, map, x, y);
  player.msPerTile = player.baseMsPerTile;

  // Used without a null check, so the player must have a connection here.
  std::string& own = player.connection->output();
  AppendFrame(own, ServerOp::MAP_CHANGE, {map.number, 0, 0, 0, 0});
  AppendFrame(own, ServerOp::CHARACTERS_CLEAR, {});
  AppendFrame(own, ServerOp::OBJECTS_CLEAR, {});
  // The player has been placed already, so its own record is among these.
  for (const Player* being : map.players) AppendCharacterInfo(own, *being);
  // The client's record of the own character, and what it wears, is new with
  // every map.
  AppendEquippedSlots(own, player.character());
  // Dead creatures are left out of the picture sent to the newcomer.
  for (const Creature& creature : map.life.creatures)
    if (creature.alive) AppendCreatureInfo(own, creature);
  AppendTownsfolkInfo(own, map);
  AppendGroundObjects(own, map);
  AppendOpenDoors(own, map);
  ShowDarkness(game, player, true);

  std::string& frame = game.scratch();
  AppendCharacterInfo(frame, player);
  SendToMap(map, &player, frame);
  ARX_LOG_INFO("%s entered map %d at %d,%d", player.name().c_str(), map.number, x, y);
  // Comes last, so that the lines of a quest completed by this visit follow the whole entry
  // sequence in the player's output.
  QuestMapEntered(game, player, map.number);
}

void SendOwnState(Game& game, Player& player) {
  if (!player.connection) return;
  std::string& out = player.connection->output();
  const SavedCharacter& c = player.character();
  AppendFrame(out, ServerOp::MAX_HP, {c.maxHp});
  AppendFrame(out, ServerOp::HP, {c.hp});
  AppendFrame(out, ServerOp::MAX_BLOOD, {c.maxBlood});
  AppendFrame(out, ServerOp::BLOOD, {c.blood});
  const Attribute* attributes[] = {&c.strength, &c.endurance, &c.agility, &c.wisdom};
  for (int i = 0; i < 4; ++i) {
    // The letter is sent as a one-character view, since ATTRIBUTE_LETTERS holds all four: i = 2
    // sends "A" with the agility figures.
    AppendFrame(out, ServerOp::ATTRIBUTE_PROGRESS,
                {std::string_view(&ATTRIBUTE_LETTERS[i], 1), attributes[i]->progress,
                 attributes[i]->needed});
  }
  for (int slot = 0; slot < INVENTORY_SLOTS; ++slot) {
    const InventoryItem& item = c.inventory[slot];
    // Empty slots send nothing.
    if (item.present) AppendFrame(out, ServerOp::INVENTORY_SET, {item.graphic, item.name, slot});
  }
  AppendEquippedSlots(out, c);
  AppendRawFrame(out, ServerOp::SKILL_LIST, SkillListPayload());
  if (!player.character().greeted) {
    // Set only past the connection check above, so the greeting is not used up while nobody can
    // read it.
    player.character().greeted = true;
    AppendFrame(out, ServerOp::INFO_LINE,
                {"Welcome to Arx, " + player.name() +
                 "! Type /help for the commands. Elder Maren, by the town's fountain, has work "
                 "for newcomers: walk up to her to talk."});
  }
  AppendQuestList(out, player);
}

}  // namespace arx::server
