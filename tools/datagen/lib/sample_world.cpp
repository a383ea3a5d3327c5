/*
 * Turns the text plans of the maps into map files. BuildWorld gives each plan a Builder of its
 * own, which checks the row lengths, places the cells column by column and then fills the header.
 * A character is looked up among the plan's warps first and in the legend table second; the result
 * goes into numbered tile pairs, a cell kind and values. Variation comes from hashing the position
 * with the seed, so equal seeds give equal maps. Faulty plans stop the build with an exception.
 */
#include "sample_world.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "item_art.h"
#include "paint.h"
#include "sprites.h"
#include "tiles.h"
#include "world_plans.h"

namespace arx::datagen {

namespace {

// Doubles as the mark of an empty layer: AddOverlay takes pair 3 as free when both its numbers are
// 0, so tile (0, 0) cannot serve as an overlay.
constexpr TileRef NONE{0, 0};

// What one plan character puts into a cell. The table fills these members by position, so their
// order must not change without it. Entries with NONE as ground set onBase, which supplies the
// ground instead.
struct Legend {
  TileRef ground;
  TileRef deco = NONE;
  TileRef anim = NONE;
  int kind = CELL_KIND_FREE;
  bool onBase = false;  // ground comes from the map's base character
  int tree = 0;         // 1 oak, 2 pine
  int roof = 0;         // 1 red, 2 slate
};

const std::map<char, Legend>& Legends() {
  using namespace tile;
  // Built once, on first use. A character may appear only once, since std::map keeps a single
  // entry per key and drops the other silently. Reading an entry: 'R' is wood floor without
  // decoration or animation, blocked, not on the base ground, tree 0, roof 1.
  static const std::map<char, Legend> legends = {
      {'.', {GRASS}},
      {',', {FOREST_FLOOR}},
      {'=', {PATH}},
      {':', {COBBLE}},
      {'s', {SAND}},
      {'-', {ROCK_GROUND}},
      {'v', {HIGHLAND_GRASS}},
      {'N', {SNOW}},
      {'G', {MARBLE}},
      {'%', {CARPET}},
      {'F', {FLOWER_BED}},
      {'_', {WOOD_FLOOR}},
      {'d', {DUNGEON_FLOOR}},
      {'b', {BRIDGE}},
      {'m', {MUD, PUDDLE, NONE, CELL_KIND_PACE}},
      {'~', {WATER, NONE, WATER_RIPPLE, CELL_KIND_BLOCKED}},
      {'o', {DEEP_WATER, NONE, WATER_RIPPLE, CELL_KIND_BLOCKED}},
      {'U', {WATER, LILY, NONE, CELL_KIND_BLOCKED}},
      {'i', {SAND, REEDS}},
      {' ', {BLACK, NONE, NONE, CELL_KIND_BLOCKED}},
      {'C', {CLIFF, NONE, NONE, CELL_KIND_BLOCKED}},
      {'H', {HEDGE, NONE, NONE, CELL_KIND_BLOCKED}},
      {'W', {BRICK_WALL, NONE, NONE, CELL_KIND_BLOCKED}},
      {'w', {WINDOW_WALL, NONE, NONE, CELL_KIND_BLOCKED}},
      {'$', {SHOP_WALL, NONE, NONE, CELL_KIND_BLOCKED}},
      {'V', {WOOD_WALL, NONE, NONE, CELL_KIND_BLOCKED}},
      {'#', {STONE_WALL, NONE, NONE, CELL_KIND_BLOCKED}},
      {'X', {DUNGEON_WALL, NONE, NONE, CELL_KIND_BLOCKED}},
      {'J', {DUNGEON_WALL, TORCH, TORCH_FLICKER, CELL_KIND_BLOCKED}},
      {'D', {WOOD_FLOOR, DOOR, NONE, CELL_KIND_DOOR}},
      {'K', {DUNGEON_FLOOR, IRON_GATE, NONE, CELL_KIND_DOOR}},
      // An unlocked gate in the open: walkers pass, creatures stay behind it.
      {'/', {NONE, IRON_GATE, NONE, CELL_KIND_DOOR, true}},
      {'|', {COBBLE, RUNE_BARRIER, RUNE_GLOW, CELL_KIND_GAME_MASTER_ONLY}},
      {'+', {COBBLE, FOUNTAIN, FOUNTAIN_SPRAY, CELL_KIND_BLOCKED}},
      {'l', {COBBLE, LAMP, NONE, CELL_KIND_BLOCKED}},
      {'R', {WOOD_FLOOR, NONE, NONE, CELL_KIND_BLOCKED, false, 0, 1}},
      {'L', {WOOD_FLOOR, NONE, NONE, CELL_KIND_BLOCKED, false, 0, 2}},
      {'T', {NONE, TRUNK, NONE, CELL_KIND_BLOCKED, true, 1}},
      {'P', {NONE, PINE_TRUNK, NONE, CELL_KIND_BLOCKED, true, 2}},
      {'*', {NONE, FLOWERS, NONE, CELL_KIND_FREE, true}},
      {'M', {NONE, MUSHROOMS, NONE, CELL_KIND_FREE, true}},
      {'k', {NONE, BONES, NONE, CELL_KIND_FREE, true}},
      {'y', {NONE, COBWEB, NONE, CELL_KIND_FREE, true}},
      {'a', {NONE, RUG, NONE, CELL_KIND_FREE, true}},
      {'x', {NONE, CRATE, NONE, CELL_KIND_BLOCKED, true}},
      {'u', {NONE, BARREL, NONE, CELL_KIND_BLOCKED, true}},
      {'S', {NONE, SIGN, NONE, CELL_KIND_BLOCKED, true}},
      {'r', {NONE, ROCK, NONE, CELL_KIND_BLOCKED, true}},
      {'B', {NONE, BUSH, NONE, CELL_KIND_BLOCKED, true}},
      {'O', {NONE, WELL, NONE, CELL_KIND_BLOCKED, true}},
      {'g', {NONE, GRAVE, NONE, CELL_KIND_BLOCKED, true}},
      {'f', {NONE, FENCE, NONE, CELL_KIND_BLOCKED, true}},
      {'Q', {NONE, BOULDER, NONE, CELL_KIND_BLOCKED, true}},
      {'c', {NONE, CAMPFIRE, CAMPFIRE_FLICKER, CELL_KIND_BLOCKED, true}},
      {'A', {NONE, ANVIL, NONE, CELL_KIND_BLOCKED, true}},
      {'q', {NONE, CANDLES, NONE, CELL_KIND_BLOCKED, true}},
      {'p', {NONE, POTTED_PLANT, NONE, CELL_KIND_BLOCKED, true}},
      {'n', {NONE, COUNTER, NONE, CELL_KIND_BLOCKED, true}},
      {'h', {NONE, SHELF, NONE, CELL_KIND_BLOCKED, true}},
      {'e', {NONE, BED, NONE, CELL_KIND_BLOCKED, true}},
      {'t', {NONE, TABLE, NONE, CELL_KIND_BLOCKED, true}},
      {'E', {NONE, STATUE, NONE, CELL_KIND_BLOCKED, true}},
      {'I', {NONE, PILLAR, NONE, CELL_KIND_BLOCKED, true}},
      {'Y', {NONE, CRYSTAL, CRYSTAL_GLOW, CELL_KIND_BLOCKED, true}},
      {'z', {NONE, STALAGMITE, NONE, CELL_KIND_BLOCKED, true}},
      {'Z', {NONE, CHEST, NONE, CELL_KIND_BLOCKED, true}},
  };
  return legends;
}

// Pair p fills elements 2p and 2p + 1: 0 is ground, 1 decoration, 2 animation, 3 and 4 the
// overlays. Pair 3 is thus tiles[6] and tiles[7].
void SetPair(MapCell& cell, int pair, TileRef t) {
  cell.tiles[pair * 2] = t.col;
  cell.tiles[pair * 2 + 1] = t.row;
}

// First free overlay slot (pairs 3 and 4).
void AddOverlay(MapCell& cell, TileRef t) {
  // Pair 4 is taken without looking at what it holds, so a cell carries two overlays at most and a
  // later one replaces the second.
  int pair = (cell.tiles[6] == 0 && cell.tiles[7] == 0) ? 3 : 4;
  SetPair(cell, pair, t);
}

// Plain grass is listed twice among four choices, so it covers about half the '.' cells.
// Characters missing from the legend make at() throw.
TileRef GroundOf(char c, int x, int y, uint32_t seed) {
  if (c == '.') {
    const TileRef grasses[] = {tile::GRASS, tile::GRASS, tile::GRASS2, tile::GRASS3};
    return grasses[Hash(x, y, seed) % 4];
  }
  return Legends().at(c).ground;
}

// Builds one map and is meant for a single Build call, because map_ and warpCount_ carry over. It
// keeps a reference to the plan, which has to outlive it.
class Builder {
 public:
  Builder(const MapPlan& plan, uint32_t seed) : plan_(plan), seed_(seed) {}

  MapFile Build() {
    for (int y = 0; y < MAP_SIZE; ++y) {
      // At indexes the rows without checking their length, so this must pass before any cell is
      // placed.
      if (std::string_view(plan_.rows[y]).size() != MAP_SIZE)
        throw std::logic_error("map " + std::to_string(plan_.number) + " row " + std::to_string(y));
    }
    for (int x = 0; x < MAP_SIZE; ++x)
      for (int y = 0; y < MAP_SIZE; ++y) PlaceCell(x, y);
    FillHeader();
    return map_;
  }

 private:
  char At(int x, int y) const {
    // Outside the map there is neither roof nor legend character, so a roof touching the border
    // gets its edge piece there.
    if (x < 0 || y < 0 || x >= MAP_SIZE || y >= MAP_SIZE) return '\0';
    return plan_.rows[y][x];
  }
  const WarpPlan* WarpAt(int x, int y) const {
    // The first plan whose mark matches wins. One mark may stand on several cells; each becomes a
    // warp to the same target.
    for (const WarpPlan& w : plan_.warps)
      if (w.mark == At(x, y)) return &w;
    return nullptr;
  }
  int RoofAt(int x, int y) const {
    char c = At(x, y);
    if (c == 'R') return 1;
    if (c == 'L') return 2;
    const WarpPlan* w = WarpAt(x, y);
    // A doorway in a roof takes the style of its neighbours: between two 'R' cells it returns 1.
    // Two such doorways must not stand side by side, as each would ask the other without end.
    if (w && w->markTile == 0) return std::max(RoofAt(x - 1, y), RoofAt(x + 1, y));
    return 0;
  }

  void PlaceRoof(MapCell& cell, int x, int y, int style) {
    // Looks only for a roof above and below, whatever its style. A roof one row high is both top
    // and bottom, and gets the top piece.
    bool top = RoofAt(x, y - 1) == 0, bottom = RoofAt(x, y + 1) == 0;
    using namespace tile;
    TileRef piece = style == 1 ? (top      ? ROOF_TOP
                                  : bottom ? ROOF_BOTTOM
                                           : ROOF_MID)
                               : (top      ? SLATE_TOP
                                  : bottom ? SLATE_BOTTOM
                                           : SLATE_MID);
    AddOverlay(cell, piece);
  }

  void PlaceCell(int x, int y) {
    MapCell& cell = map_.cells[x][y];
    // Wipes the cell, overlays included, so it has to happen before the cell below adds its crown.
    // With trees in both cells, the upper one then holds its own lower crown in pair 3 and the
    // other's upper crown in pair 4.
    cell = MapCell{};
    char c = At(x, y);
    if (const WarpPlan* w = WarpAt(x, y)) {
      PlaceWarp(cell, x, y, *w);
      return;
    }
    auto it = Legends().find(c);
    if (it == Legends().end())
      throw std::logic_error("map " + std::to_string(plan_.number) + ": unknown cell '" + c + "'");
    const Legend& l = it->second;
    SetPair(cell, 0, l.onBase ? GroundOf(plan_.base, x, y, seed_) : GroundOf(c, x, y, seed_));
    SetPair(cell, 1, l.deco);
    SetPair(cell, 2, l.anim);
    cell.kind = static_cast<int8_t>(l.kind);
    if (l.kind == CELL_KIND_PACE) cell.values[0] = MUD_MS_PER_TILE;
    // Of the door characters only 'K' asks for a key; 'D' and '/' leave the value at its default.
    if (c == 'K') cell.values[0] = static_cast<int16_t>(ItemPictureOf("gold key"));
    // Keeps the puddle on about a third of the mud. The shifted seed makes this choice separate
    // from the grass variant.
    if (c == 'm' && Hash(x, y, seed_ + 3) % 3 != 0) SetPair(cell, 1, NONE);
    if (l.roof) PlaceRoof(cell, x, y, l.roof);
    if (l.tree) {
      AddOverlay(cell, l.tree == 1 ? tile::CROWN_LOWER : tile::PINE_LOWER);
      // The crown reaches over the cell above, which the x-outer, y-inner
      // order has already placed.
      if (y > 0)
        AddOverlay(map_.cells[x][y - 1], l.tree == 1 ? tile::CROWN_UPPER : tile::PINE_UPPER);
    }
  }

  // Writes the warp twice, into the cell with its landing place and into the next free header
  // record with its own position.
  void PlaceWarp(MapCell& cell, int x, int y, const WarpPlan& w) {
    using namespace tile;
    cell.kind = CELL_KIND_WARP_A;
    cell.values = {static_cast<int16_t>(w.target), static_cast<int16_t>(w.toX),
                   static_cast<int16_t>(w.toY), 0};
    if (warpCount_ >= MAP_WARP_COUNT) throw std::logic_error("too many warps");
    map_.header.warps[warpCount_++] = {static_cast<int16_t>(w.target), 0, static_cast<int8_t>(x),
                                       static_cast<int8_t>(y)};
    // Mark 0 is a doorway under a roof: it gets floor and the roof piece that continues its
    // neighbours, but no decoration.
    if (w.markTile == 0) {
      SetPair(cell, 0, WOOD_FLOOR);
      PlaceRoof(cell, x, y, RoofAt(x, y));
      return;
    }
    bool stone = plan_.base == '.' || plan_.base == ',';
    // On grass or forest maps stairs and doormats get a stone floor, while portals stand on the
    // base ground. Other maps use the base for all of them.
    SetPair(cell, 0, stone && w.markTile != 3 ? STONE_FLOOR : GroundOf(plan_.base, x, y, seed_));
    // Indexed by markTile, which must be 1 to 4 here; 0 has already returned.
    const TileRef marks[] = {NONE, STAIRS_DOWN, STAIRS_UP, PORTAL, DOORMAT};
    SetPair(cell, 1, marks[w.markTile]);
    if (w.markTile == 3) SetPair(cell, 2, PORTAL_GLOW);
  }

  void FillHeader() {
    MapHeader& h = map_.header;
    h.name = plan_.name;
    if (plan_.sky) {
      h.skyImage = SKY_PICTURE;
      h.skyAlpha = 110;
      h.skyScrollX = 14;
      h.skyScrollY = 5;
    }
    // Spawns beyond the file's limit are left out without an error, whereas an unknown creature
    // name stops the build.
    for (size_t i = 0; i < plan_.spawns.size() && i < MAP_SPAWNS_IN_FILE; ++i) {
      const SpawnPlan& s = plan_.spawns[i];
      int row = SpriteRowOf(s.look);
      if (row < 0) throw std::logic_error("unknown creature " + s.look);
      h.spawns[i] = {static_cast<int16_t>(row),      static_cast<int8_t>(s.x),
                     static_cast<int8_t>(s.y),       s.respawnMs,
                     static_cast<int16_t>(s.health), static_cast<int8_t>(s.count)};
    }
    for (int i = 0; i < 4; ++i) h.exits[i] = plan_.exits[i];
    h.zone = static_cast<int8_t>(plan_.zone);
    h.music = static_cast<int8_t>(plan_.music);
    // Always dark below ground; never night indoors.
    h.weather1 = plan_.dark ? 1 : 0;
    // A blank top left corner is what marks a map as indoors, so changing that one character
    // changes the weather fields.
    bool indoors = plan_.rows[0][0] == ' ';
    h.weather2 = indoors ? 1 : 0;
  }

  const MapPlan& plan_;
  uint32_t seed_;
  MapFile map_;
  int warpCount_ = 0;
};

}  // namespace

std::vector<WorldMap> BuildWorld(uint32_t seed) {
  std::vector<WorldMap> world;
  // All maps share the seed, so the same position draws the same grass variant on each of them.
  for (const MapPlan& plan : MapPlans())
    world.push_back({plan.number, plan.area, Builder(plan, seed).Build()});
  return world;
}

int MusicCount() {
  // Stays 0 when no plan has a positive music number.
  int most = 0;
  for (const MapPlan& plan : MapPlans()) most = std::max(most, plan.music);
  return most;
}

}  // namespace arx::datagen
