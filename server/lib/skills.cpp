/*
 * Casts the three skills in a fixed table and tells clients what to draw for them. A request is
 * looked up, checked, paid for in blood, and then passed by kind to one of three cast functions.
 * These work on the caster's map and saved character: they send effect frames and hurt creatures
 * through the combat code, or restore the caster's own health. One time kept per player gates all
 * the skills together. The same table supplies the list for clients, so a changed row alters both
 * what is offered and what a cast does.
 */
#include "lib/skills.h"

#include <algorithm>
#include <cstdlib>

#include "lib/cell_rules.h"
#include "lib/combat.h"
#include "lib/connection.h"
#include "lib/creatures.h"
#include "lib/log.h"
#include "lib/messages.h"
#include "lib/presence.h"

namespace arx::server {
namespace {

enum class SkillKind { MISSILE, HEAL, AREA };

struct Skill {
  int number;
  const char* name;
  SkillKind kind;
  int bloodCost;
  int effectRow;  // row of the effect sheet
  // For damage this bounds the roll only; the wisdom bonus in Damage comes on top.
  int power;      // most damage, or health restored
  // Points "x,y|" in 30-pixel steps, as the client draws and compares them.
  const char* gesture;
};

// Effect rows: 0 fireball, 4 heal, 5 explosion. The three gestures are a
// stroke to the right, a stroke upwards and a "U", which the client tells
// apart at once.
constexpr Skill SKILLS[] = {
    {1, "Fire Bolt", SkillKind::MISSILE, 3, 0, 8, "0,0|30,0|60,0|90,0|120,0|"},
    {2, "Heal", SkillKind::HEAL, 4, 4, 12, "0,120|0,90|0,60|0,30|0,0|"},
    {3, "Quake", SkillKind::AREA, 6, 5, 6, "0,0|0,30|0,60|30,60|60,60|60,30|60,0|"},
};

constexpr int MISSILE_RANGE = 8;
constexpr int MISSILE_MS_PER_TILE = 120;
constexpr int EFFECT_MS = 800;
// Shared by all skills: after a Quake at 10000 ms, a Heal is refused too until 10800.
constexpr int64_t CAST_EVERY_MS = 800;

const Skill* FindSkill(int number) {
  for (const Skill& skill : SKILLS)
    if (skill.number == number) return &skill;
  return nullptr;
}

void Refuse(Player& player, const char* why) { Tell(player, ServerOp::ERROR_LINE, why); }

// Effects that stay on their tile pass 0 for both msPerTile and d.
void SendEffect(Game& game, MapInstance& map, int row, int durationMs, int msPerTile, int d, int x,
                int y, bool stops) {
  std::string& frame = game.scratch();
  AppendFrame(frame, ServerOp::EFFECT, {row, durationMs, msPerTile, d, x, y, stops ? 1 : 0});
  SendToMap(map, nullptr, frame);
}

// Power 8 rolls between 4 and 8, and a wisdom progress of 50 adds 2, so a hit can exceed the
// skill's power.
int Damage(Game& game, const Player& player, const Skill& skill) {
  return game.Roll(skill.power / 2, skill.power) + player.character().wisdom.progress / 25;
}

// The bolt flies from the caster's tile the way it faces until it meets a
// blocking cell, a being, or the end of its range; a creature there is hurt.
void CastMissile(Game& game, Player& player, const Skill& skill) {
  MapInstance& map = *player.map;
  const SavedCharacter& c = player.character();
  int d = c.direction;
  int tiles = 0;
  Creature* hit = nullptr;
  for (int step = 1; step <= MISSILE_RANGE; ++step) {
    int nx = c.x + STEP_X[d] * step, ny = c.y + STEP_Y[d] * step;
    // Inside comes first, so Cell is not asked about a tile off the map.
    if (!MapInstance::Inside(nx, ny) || CellBlocks(map.Cell(nx, ny), CREATURE_KIND)) break;
    tiles = step;
    // Any being ends the flight, but CreatureAt may still give null, and then nobody is hurt.
    if (map.BeingsAt(nx, ny) > 0) {
      hit = CreatureAt(map, nx, ny);
      break;
    }
  }
  // A bolt stopped at its first step has tiles 0 but is still drawn for one tile, 120 ms; a full
  // flight takes 960 ms. The damage below does not wait for the drawn flight to end.
  SendEffect(game, map, skill.effectRow, std::max(1, tiles) * MISSILE_MS_PER_TILE,
             MISSILE_MS_PER_TILE, d, c.x, c.y, true);
  if (hit) DamageCreature(game, map, *hit, Damage(game, player, skill), &player);
}

void CastHeal(Game& game, Player& player, const Skill& skill) {
  SavedCharacter& c = player.character();
  // Capped at the maximum: 45 of 50 health plus 12 gives 50, not 57.
  c.hp = std::min(c.maxHp, c.hp + skill.power);
  SendEffect(game, *player.map, skill.effectRow, EFFECT_MS, 0, 0, c.x, c.y, false);
  AppendFrame(player.connection->output(), ServerOp::HP, {c.hp});
  std::string& frame = game.scratch();
  AppendFrame(frame, ServerOp::CHARACTER_HEALTH, {player.id, c.hp, c.maxHp});
  SendToMap(*player.map, &player, frame);
}

// Shakes the eight tiles around the caster; every creature there is hurt.
void CastArea(Game& game, Player& player, const Skill& skill) {
  MapInstance& map = *player.map;
  const SavedCharacter& c = player.character();
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      int x = c.x + dx, y = c.y + dy;
      // In a corner of the map only three of the eight tiles remain. Unlike the bolt, this does
      // not test for blocking cells, so walls do not stop it.
      if ((dx == 0 && dy == 0) || !MapInstance::Inside(x, y)) continue;
      SendEffect(game, map, skill.effectRow, EFFECT_MS, 0, 0, x, y, false);
      if (Creature* creature = CreatureAt(map, x, y))
        DamageCreature(game, map, *creature, Damage(game, player, skill), &player);
    }
  }
}

}  // namespace

std::string SkillListPayload() {
  std::string out;
  for (const Skill& skill : SKILLS) {
    // Only the very first field has no separator before it, so the list neither begins nor ends
    // with one.
    if (!out.empty()) out += FIELD_SEPARATOR;
    out += skill.name;
    out += FIELD_SEPARATOR;
    out += std::to_string(skill.number);
    out += FIELD_SEPARATOR;
    out += skill.gesture;
  }
  return out;
}

void HandleUseSkill(Game& game, Player& player, std::string_view payload) {
  if (!player.map || !player.connection) return;
  const Skill* skill = FindSkill(ParseNumber(NthField(payload, 1)));
  SavedCharacter& c = player.character();
  // Every refusal comes before the first change to the player, so a refused cast costs no blood
  // and does not start the wait. The null test must stay ahead of the lines that read the skill.
  if (!skill) return Refuse(player, "You do not know that skill.");
  if (game.now() < player.nextSkillMs) return Refuse(player, "You are not ready to cast again.");
  if (c.blood < skill->bloodCost) return Refuse(player, "You do not have enough blood.");
  if (skill->kind == SkillKind::HEAL && c.hp >= c.maxHp) return Refuse(player, "You are not hurt.");
  ARX_LOG_DEBUG("%s: %s", player.name().c_str(), skill->name);
  player.nextSkillMs = game.now() + CAST_EVERY_MS;
  c.blood -= skill->bloodCost;
  AppendFrame(player.connection->output(), ServerOp::BLOOD, {c.blood});
  switch (skill->kind) {
    case SkillKind::MISSILE:
      CastMissile(game, player, *skill);
      break;
    case SkillKind::HEAL:
      CastHeal(game, player, *skill);
      break;
    case SkillKind::AREA:
      CastArea(game, player, *skill);
      break;
  }
  // Trains even when nothing was hit. Coming last, it leaves this cast's damage to the progress
  // the player had before.
  Train(player, Trait::WISDOM);
}

}  // namespace arx::server
