/*
 * Applies the server's messages to `world`, the state that the rest of the client works from. A
 * handler reads its numbered fields, looks up the character by id or checks the slot, index or
 * tile, and drops the message when that fails. Characters live in one vector and the own one is
 * known by its index, so code that adds or removes entries must call FindOwnCharacter afterwards,
 * and no Character pointer may be kept across such a change.
 */
#include "net/world_messages.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "common/cell_kinds.h"
#include "common/directions.h"
#include "core/ClientGlobals.h"
#include "core/ClientUtil.h"
#include "core/PreloadGraphics.h"
#include "core/TaskList.h"
#include "core/animations.h"
#include "core/assets.h"
#include "core/chat_log.h"
#include "core/map_store.h"
#include "net/senders.h"
#include "platform/platform.h"

namespace arx {

namespace {

constexpr int ARRIVAL_FREEZE_MS = 300;
constexpr int LAST_GROUND_ITEM_DRAWN = GROUND_ITEM_COUNT - 2;  // entry 50 is never shown

int32_t Now() { return static_cast<int32_t>(Plat().clock->Ticks()); }

// Linear search; the pointer is good only until world.characters next grows or shrinks. Null for
// an unknown id, which the handlers treat as a message to ignore.
Character* CharacterById(int32_t id) {
  for (Character& c : world.characters)
    if (c.id == id) return &c;
  return nullptr;
}

// `c` must point into world.characters, since its index comes from pointer subtraction. Later
// entries move down by one, so callers run FindOwnCharacter next.
void RemoveCharacter(const Character* c) {
  world.characters.erase(world.characters.begin() + (c - world.characters.data()));
}

bool OnMap(int x, int y) { return x >= 0 && y >= 0 && x < MAP_SIZE && y < MAP_SIZE; }

bool ValidSlot(int slot) { return slot >= 0 && slot < INVENTORY_SIZE; }

bool ValidGroundIndex(int index) { return index >= 0 && index < GROUND_ITEM_COUNT; }

// Callers add in 64 bits and bring the sum back here: 2147483647 + 5 stays at 2147483647 instead
// of overflowing.
int32_t Saturate(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Milliseconds per tile of a being that has just entered (x, y).
int32_t MsPerTileOn(int x, int y, const Character& c) {
  // Some kinds of cell set the pace themselves through values[0]. Elsewhere baseMsPerTile applies,
  // so a walker regains its own pace on leaving such a cell.
  return PacesWalker(CellKind(x, y)) ? world.mapCells[x][y].values[0] : c.baseMsPerTile;
}

// A floating text over the own character, `ahead` tiles in its facing direction.
bool AddFloatText(const Fields& f, int kind, bool ahead) {
  const Character* own = world.player();
  if (own == nullptr) return false;
  FloatText t;
  t.x = own->tileX * TILE_SIZE + TILE_SIZE / 2;
  // The text starts 16 pixels above the top edge of the tile, centred across it.
  t.y = own->tileY * TILE_SIZE - 16;
  if (ahead) {
    t.x += WalkStepX(own->direction) * TILE_SIZE;
    t.y += WalkStepY(own->direction) * TILE_SIZE;
  }
  t.text = Trim(f.Raw());
  t.kind = kind;
  // HandleFloatTextSelf and HandleFloatTextGain read floatTexts.back() straight afterwards, so the
  // new text has to end up last.
  AppendBounded(world.floatTexts, std::move(t), FLOAT_TEXT_LIMIT);
  return true;
}

int32_t* AttributeProgress(char letter) {
  switch (letter) {
    case 'S':
      return &world.strength;
    case 'E':
      return &world.endurance;
    case 'A':
      return &world.agility;
    case 'W':
      return &world.wisdom;
    default:
      return nullptr;
  }
}

// Must know the same letters as AttributeProgress: HandleAttributeProgress tests only that
// function's result for null before it writes through both.
int32_t* AttributeNeeded(char letter) {
  switch (letter) {
    case 'S':
      return &world.strengthNeeded;
    case 'E':
      return &world.enduranceNeeded;
    case 'A':
      return &world.agilityNeeded;
    case 'W':
      return &world.wisdomNeeded;
    default:
      return nullptr;
  }
}

// Fields are picture, name, slot. Setting and gaining differ only in the sound.
void SetInventorySlot(const Fields& f, bool gained) {
  const int slot = f.Int(3);
  if (!ValidSlot(slot)) return;
  InventorySlot& s = world.inventory[slot];
  s.present = true;
  s.picture = f.Int(1);
  s.name = std::string(f.Text(2));
  if (gained) PlaySoundEffect(SOUND_NEWITEM);
}

void SetDoor(const Fields& f, bool open) {
  const int x = f.Int(1), y = f.Int(2);
  if (!OnMap(x, y)) return;
  // values[1] holds the door state, 1 for open and 0 for closed. The revision below goes up with
  // each message, even when the state was already the same.
  world.mapCells[x][y].values[1] = open ? 1 : 0;
  if (open) PlaySoundEffect(SOUND_DOOR);
  ++world.cellRevision[x][y];
}

}  // namespace

void EndArrivalFreeze() { world.arrivalFreeze = false; }

void HandleMapChange(const Fields& f) {
  const int32_t map = f.Int(1);
  world.arrivalFreeze = false;
  // Must come before currentMap is overwritten. Entering the same map again keeps its running
  // effects and death animations.
  if (map != world.currentMap) {
    world.effects.clear();
    world.deathAnimations.clear();
  }
  world.mapEnteredAt = Now();
  ui.walkTargetX = ui.walkTargetY = -1;
  world.currentMap = map;
  LoadMap(map);
  world.stepHistory.clear();
  // Taking an error code keeps create_directory from throwing; a folder that exists already or
  // cannot be made does not stop the map change.
  std::error_code ignored;
  std::filesystem::create_directory(LOCAL_MAP_FOLDER, ignored);
  // Switched on last, after the map was loaded, together with the task that ends it.
  world.arrivalFreeze = true;
  AddTask(EndArrivalFreeze, ARRIVAL_FREEZE_MS, true);
}

// Adds a character or updates the one with the same id, so a repeated message makes no duplicate.
// At CHARACTER_LIMIT new ids are dropped while known ones are still updated.
void HandleCharacterInfo(const Fields& f) {
  const int32_t id = f.Int(9);
  Character* c = CharacterById(id);
  if (c == nullptr) {
    if (world.characters.size() >= CHARACTER_LIMIT) return;
    c = &world.characters.emplace_back();
  }
  c->title = std::string(f.Text(1));
  c->name = std::string(f.Text(2));
  c->kind = static_cast<int8_t>(f.Int(3));
  c->sprite = f.Int(4);
  c->tileX = static_cast<int8_t>(f.Int(5));
  c->tileY = static_cast<int8_t>(f.Int(6));
  // Puts the character on its tile at once, whereas HandleCharacterMove changes the tile and
  // leaves the pixel position alone.
  c->pixelX = static_cast<float>(TileToPixelX(c->tileX));
  c->pixelY = static_cast<float>(TileToPixelY(c->tileY));
  c->direction = static_cast<int8_t>(f.Int(7));
  c->msPerTile = c->baseMsPerTile = f.Int(8);
  c->id = id;
  if (EqualsIgnoringCase(c->name, session.userName)) session.lastMoveTime = 0;
  FindOwnCharacter();
}

void HandleCharacterMove(const Fields& f) {
  const int32_t id = f.Int(1);
  const Character* own = world.player();
  // The own character's tile is not taken from move messages.
  if (own != nullptr && own->id == id) return;
  Character* c = CharacterById(id);
  if (c == nullptr) return;
  c->tileX = static_cast<int8_t>(f.Int(2));
  c->tileY = static_cast<int8_t>(f.Int(3));
  c->direction = static_cast<int8_t>(f.Int(4));
  // Worked out after the tile was set, because the pace depends on the cell being entered.
  c->msPerTile = MsPerTileOn(c->tileX, c->tileY, *c);
}

void HandleCharacterFace(const Fields& f) {
  if (Character* c = CharacterById(f.Int(1))) c->direction = static_cast<int8_t>(f.Int(2));
}

void HandleCharacterAttack(const Fields& f) {
  if (Character* c = CharacterById(f.Int(1))) {
    c->attacking = true;
    c->attackTime = Now();
  }
}

void HandleCharacterHealth(const Fields& f) {
  const int32_t maximum = f.Int(3);
  // Guards the division below. Health is kept as a fraction: 30 of 120 gives 0.25.
  if (maximum <= 0) return;
  if (Character* c = CharacterById(f.Int(1)))
    c->health = static_cast<float>(f.Int(2)) / static_cast<float>(maximum);
}

void HandleCharacterSprite(const Fields& f) {
  if (Character* c = CharacterById(f.Int(1))) c->sprite = f.Int(2);
}

void HandleCharacterTitle(const Fields& f) {
  if (Character* c = CharacterById(f.Int(1))) c->title = std::string(f.Text(2));
}

void HandleCharacterRemove(const Fields& f) {
  if (const Character* c = CharacterById(f.Int(1))) RemoveCharacter(c);
  FindOwnCharacter();
}

void HandleCharacterDied(const Fields& f) {
  if (const Character* c = CharacterById(f.Int(1))) {
    // The animation needs the character's data, so it is added first; after the removal `c` no
    // longer points to that character.
    AddDeathAnimation(*c);
    RemoveCharacter(c);
  }
  FindOwnCharacter();
}

void HandleCharactersClear(const Fields&) {
  // The index would otherwise refer to an entry that is gone.
  world.playerIndex = -1;
  world.characters.clear();
}

void HandleFloatTextAhead(const Fields& f) {
  if (!AddFloatText(f, 1, true)) return;
  PlaySoundEffect(SOUND_HIT);
}

void HandleFloatTextSelf(const Fields& f) {
  if (!AddFloatText(f, 0, false)) return;
  PlaySoundEffect(SOUND_HIT);
  // Only predicts the outcome to choose the sound: with 20 hit points, a text that reads as 20
  // leaves 0 and plays the death sound. The hit points themselves change in HandleHp.
  const int64_t left = int64_t{world.hitPoints} - ReadNumber(world.floatTexts.back().text);
  if (left < 1) PlaySoundEffect(SOUND_PLAYERDIE);
}

void HandleFloatTextGain(const Fields& f) {
  if (!AddFloatText(f, 2, false)) return;
  const std::string& text = world.floatTexts.back().text;
  // The last letter names the attribute: a text read as 5 and ending in S raises strength from 10
  // to 15. Any other ending shows the text and changes no attribute.
  if (!text.empty())
    if (int32_t* progress = AttributeProgress(text.back()))
      *progress = Saturate(int64_t{*progress} + ReadNumber(text));
  PlaySoundEffect(SOUND_PLAYERDIE);
}

void HandleAttributeProgress(const Fields& f) {
  const std::string_view letter = f.Text(1);
  if (letter.size() != 1) return;
  int32_t* progress = AttributeProgress(letter[0]);
  if (progress == nullptr) return;
  *progress = f.Int(2);
  *AttributeNeeded(letter[0]) = f.Int(3);
}

void HandleHp(const Fields& f) { world.hitPoints = ReadNumber(f.Raw()); }
void HandleMaxHp(const Fields& f) { world.maxHitPoints = ReadNumber(f.Raw()); }
void HandleBlood(const Fields& f) { world.blood = ReadNumber(f.Raw()); }
void HandleMaxBlood(const Fields& f) { world.maxBlood = ReadNumber(f.Raw()); }

void HandleEquippedSlots(const Fields& f) {
  Character* own = world.player();
  if (own == nullptr) return;
  for (int i = 0; i < 5; ++i) own->equipped[i] = static_cast<int8_t>(f.Int(i + 1));
}

void HandleInventorySet(const Fields& f) { SetInventorySlot(f, false); }
void HandleInventoryGain(const Fields& f) { SetInventorySlot(f, true); }

void HandleInventoryClear(const Fields& f) {
  const int slot = f.Int(1);
  // Only the flag is cleared; picture and name stay until the slot is set again.
  if (ValidSlot(slot)) world.inventory[slot].present = false;
}

void HandleObjectSet(const Fields& f) {
  const int index = f.Int(1);
  if (!ValidGroundIndex(index)) return;
  // Read and checked before the entry is touched, so a message with a bad position leaves the
  // object already there unchanged.
  const int x = f.Int(3), y = f.Int(4);
  // An object off the map could never be seen or used; its pixel position
  // would not even fit the drawing arithmetic.
  if (!OnMap(x, y)) return;
  GroundItem& g = world.groundItems[index];
  g.picture = f.Int(2);
  g.x = x;
  g.y = y;
  g.present = true;
  if (g.picture < 0 || g.picture > sheets.itemSheetHeight / TILE_SIZE) {
    g.picture = 0;
    g.present = false;
    AddChatLine("Map object data error, #" + std::to_string(index), CHAT_ERROR);
  }
}

void HandleObjectRemove(const Fields& f) {
  const int index = f.Int(1);
  if (ValidGroundIndex(index)) world.groundItems[index].present = false;
}

void HandleObjectsClear(const Fields&) {
  for (int i = 0; i <= LAST_GROUND_ITEM_DRAWN; ++i) world.groundItems[i].present = false;
}

void HandleDoorOpen(const Fields& f) { SetDoor(f, true); }
void HandleDoorClose(const Fields& f) { SetDoor(f, false); }

void HandleDarkness(const Fields& f) { world.darkness = f.Int(1) != 0; }

void HandleEffect(const Fields& f) {
  Effect e;
  e.row = f.Int(1);
  e.duration = f.Int(2);
  e.msPerTile = f.Int(3);
  e.direction = static_cast<int8_t>(f.Int(4));
  // Fields 5 and 6 are tiles and become pixels here; the effect sits 16 pixels above its tile's
  // top edge.
  e.pixelX = static_cast<float>(f.Int(5)) * TILE_SIZE;
  e.pixelY = static_cast<float>(f.Int(6)) * TILE_SIZE - 16;
  e.flag = static_cast<int8_t>(f.Int(7));
  e.frame = 0;
  // Both timers start from the same clock reading.
  e.frameTime = e.moveTime = Now();
  if (e.row < 0 || e.row > sheets.effectSheetHeight / TILE_SIZE) {
    e.row = 0;
    AddChatLine("Effects data error, #" + std::to_string(e.row), CHAT_ERROR);
  }
  AppendBounded(world.effects, e, EFFECT_LIMIT);
}

// The message's fields are not used; its arrival alone triggers the report.
void HandlePathRequest(const Fields&) { SendPathReport(); }

void HandleRescue(const Fields&) {}
void HandleMovementRelease(const Fields&) {}

}  // namespace arx
