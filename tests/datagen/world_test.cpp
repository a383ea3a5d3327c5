// The sample world as the server and client will meet it: written to disk,
// read back with the shared map reader, and walked.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <queue>
#include <set>

#include "common/map_file.h"
#include "lib/generator.h"
#include "lib/sample_world.h"
#include "lib/sheets.h"
#include "lib/sprites.h"
#include "lib/tiles.h"

namespace arx::datagen {
namespace {

namespace fs = std::filesystem;

// Kinds a character of the ordinary kind may stand on.
bool Walkable(const MapCell& c) {
  // A door counts only while its first value is 0. Warp cells are left out, so tests that accept
  // them must ask for them separately.
  return c.kind == 0 || c.kind == 6 || c.kind == CELL_KIND_PACE ||
         (c.kind == CELL_KIND_DOOR && c.values[0] == 0);
}

class World : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id in the folder name keeps test processes running at the same time from writing
    // into, or deleting, each other's world.
    dir_ = new fs::path(fs::temp_directory_path() /
                        ("arx-datagen-world-" + std::to_string(::getpid())));
    GeneratorOptions options;
    // These tests need just the map files, so pictures and sounds are switched off to keep the
    // setup short.
    options.images = false;
    options.sounds = false;
    std::string error;
    ASSERT_TRUE(WriteWorld(dir_->string(), options, error)) << error;
    maps_ = new std::map<int, MapFile>;
    // The part of the file name before the extension is the map number and becomes the key. A name
    // that does not start with a number makes stoi throw.
    for (const auto& entry : fs::directory_iterator(*dir_ / "Server" / "maps")) {
      MapFile m;
      ASSERT_TRUE(ReadMapFile(entry.path().string(), m, MapRead::AllFields)) << entry.path();
      (*maps_)[std::stoi(entry.path().stem().string())] = m;
    }
  }
  static void TearDownTestSuite() {
    // The folder has to go while dir_ still holds its path, so this comes before the deletes.
    fs::remove_all(*dir_);
    delete dir_;
    delete maps_;
  }
  // Cells are indexed by x first, then y. An unknown map number throws, but the coordinates are
  // not checked here, so callers test their range first.
  static const MapCell& Cell(int map, int x, int y) { return maps_->at(map).cells[x][y]; }
  static fs::path* dir_;
  static std::map<int, MapFile>* maps_;
};
fs::path* World::dir_ = nullptr;
std::map<int, MapFile>* World::maps_ = nullptr;

TEST_F(World, EveryMapIsWrittenAndReadsBackAsBuilt) {
  // The files were written with the generator's default options, so the comparison below also
  // requires those defaults to give the same world as seed 1.
  std::vector<WorldMap> built = BuildWorld(1);
  // Equal counts together with the lookup of each built number rule out both missing and surplus
  // files.
  ASSERT_EQ(maps_->size(), built.size());
  for (const WorldMap& m : built) {
    ASSERT_TRUE(maps_->count(m.number)) << m.number;
    // Comparing the encoded bytes covers everything the format stores without listing the fields,
    // so a field added to the encoder is covered as well.
    EXPECT_EQ(EncodeMapFile(maps_->at(m.number)), EncodeMapFile(m.file)) << m.number;
    EXPECT_FALSE(m.file.header.name.empty());
  }
}

TEST_F(World, OverworldIsAConnectedGridWithExitsBothWays) {
  // exits: 0 up, 1 down, 2 left, 3 right; the opposite of d is d ^ 1.
  int overworld = 0;
  for (const auto& [number, map] : *maps_) {
    bool any = false;
    for (int d = 0; d < 4; ++d) {
      int next = map.header.exits[d];
      // Zero or below means there is no exit on that side.
      if (next <= 0) continue;
      any = true;
      SCOPED_TRACE("map " + std::to_string(number) + " exit " + std::to_string(d));
      ASSERT_TRUE(maps_->count(next));
      // Flipping the lowest bit pairs 0 with 1 and 2 with 3. If exit 3 of map 4 leads to map 5,
      // exit 2 of map 5 must lead back to map 4.
      EXPECT_EQ(maps_->at(next).header.exits[d ^ 1], number);
    }
    // Counts maps with at least one edge exit, which leaves interiors reached by warps out of the
    // total.
    overworld += any;
  }
  EXPECT_GE(overworld, 9);
  // The middle map has neighbours on all four sides.
  int withFour = 0;
  for (const auto& [number, map] : *maps_) {
    int n = 0;
    for (int d = 0; d < 4; ++d) n += map.header.exits[d] > 0;
    withFour += n == 4;
  }
  EXPECT_GE(withFour, 1);
}

TEST_F(World, EdgeOpeningsLineUpWithTheNeighbour) {
  // Crossing an edge keeps the other coordinate: a walkable edge cell must
  // meet a walkable cell on the neighbour's opposite edge.
  for (const auto& [number, map] : *maps_) {
    for (int d = 0; d < 4; ++d) {
      int next = map.header.exits[d];
      if (next <= 0) continue;
      int openings = 0;
      for (int i = 0; i < MAP_SIZE; ++i) {
        // Walks along the edge that belongs to exit d, where i is the coordinate that stays the
        // same on crossing. For d = 3 and i = 7 the cell is (20, 7).
        int x = d >= 2 ? (d == 2 ? 0 : 20) : i, y = d < 2 ? (d == 0 ? 0 : 20) : i;
        // Mirrors just the coordinate that crosses the edge, so (20, 7) meets (0, 7) on the
        // neighbour and, going up, (7, 0) meets (7, 20).
        int nx = d >= 2 ? 20 - x : x, ny = d < 2 ? 20 - y : y;
        if (!Walkable(Cell(number, x, y))) continue;
        ++openings;
        EXPECT_TRUE(Walkable(Cell(next, nx, ny)))
            << "map " << number << " (" << x << "," << y << ") into map " << next;
      }
      // Without this count an exit behind a solid wall would pass, since the loop would have
      // nothing to compare.
      EXPECT_GT(openings, 0) << "map " << number << " has no way through exit " << d;
    }
  }
}

TEST_F(World, EveryWarpLandsOnAWalkableCellOfAnExistingMap) {
  int warps = 0;
  std::set<int> reachedByWarp;
  for (const auto& [number, map] : *maps_) {
    for (int x = 0; x < MAP_SIZE; ++x)
      for (int y = 0; y < MAP_SIZE; ++y) {
        const MapCell& c = map.cells[x][y];
        if (c.kind != CELL_KIND_WARP_A) continue;
        ++warps;
        // A warp cell holds the target map followed by the x and y of the landing cell.
        int target = c.values[0], tx = c.values[1], ty = c.values[2];
        SCOPED_TRACE("warp at map " + std::to_string(number) + " (" + std::to_string(x) + "," +
                     std::to_string(y) + ")");
        // Stops before the at(target) lookup below, which would throw for a map that does not
        // exist.
        ASSERT_TRUE(maps_->count(target));
        // The server finds warps by their header record and lands the
        // traveller beside the target's warp that leads back.
        bool recorded = false, back = false;
        for (const WarpRecord& w : map.header.warps)
          recorded |= w.x == x && w.y == y && w.target == target;
        // The way back needs both a header record that names this map and a real warp cell at the
        // recorded place. The record's target is tested first, so cells are looked up just for
        // records that lead here.
        for (const WarpRecord& w : maps_->at(target).header.warps)
          back |= w.target == number && Cell(target, w.x, w.y).kind == CELL_KIND_WARP_A;
        EXPECT_TRUE(recorded);
        EXPECT_TRUE(back);
        // The range must hold before Cell uses the values as indexes.
        ASSERT_TRUE(tx >= 0 && tx < MAP_SIZE && ty >= 0 && ty < MAP_SIZE);
        // Walkable excludes warp cells, so a traveller cannot be set down directly on another
        // warp.
        EXPECT_TRUE(Walkable(Cell(target, tx, ty)));
        reachedByWarp.insert(target);
      }
  }
  EXPECT_GT(warps, 0);
  // Interiors have no edge exits; each must be reached by some warp.
  for (const auto& [number, map] : *maps_) {
    bool exits = false;
    for (int d = 0; d < 4; ++d) exits |= map.header.exits[d] > 0;
    if (!exits) EXPECT_TRUE(reachedByWarp.count(number)) << "interior " << number;
  }
}

TEST_F(World, EveryWayOutOfAMapCanBeReachedFromWhereYouArrive) {
  // Breadth-first over cells a game master could walk (doors and the
  // game-master passage included): every landing cell must reach every warp
  // and every edge opening of its map.
  for (const auto& [number, map] : *maps_) {
    // Wider than Walkable: locked doors, game-master cells and warps count as passable here, so
    // the search tests the layout of the map and not who holds a key.
    auto passable = [&](int x, int y) {
      const MapCell& c = map.cells[x][y];
      return Walkable(c) || c.kind == CELL_KIND_WARP_A || c.kind == CELL_KIND_GAME_MASTER_ONLY ||
             c.kind == CELL_KIND_DOOR;
    };
    std::vector<std::pair<int, int>> targets;
    // The negative value marks that no start has been found yet. The first walkable cell, scanning
    // x and then y, becomes the start. Steps between cells other than warps work in both
    // directions, so a target reached from here can also be reached from every non-warp cell the
    // search visits.
    std::pair<int, int> start{-1, -1};
    for (int x = 0; x < MAP_SIZE; ++x)
      for (int y = 0; y < MAP_SIZE; ++y) {
        bool edge = x == 0 || y == 0 || x == 20 || y == 20;
        if (map.cells[x][y].kind == CELL_KIND_WARP_A || (edge && Walkable(map.cells[x][y])))
          targets.push_back({x, y});
        if (start.first < 0 && Walkable(map.cells[x][y])) start = {x, y};
      }
    // A map without a walkable cell fails here, before (-1, -1) could be used as an index.
    ASSERT_GE(start.first, 0);
    std::set<std::pair<int, int>> seen{start};
    std::queue<std::pair<int, int>> todo;
    todo.push(start);
    while (!todo.empty()) {
      auto [x, y] = todo.front();
      todo.pop();
      // The warp is already in seen and so counts as reached, but its neighbours are not explored.
      // A place that can be entered just by crossing a warp cell is therefore reported as cut off.
      if (map.cells[x][y].kind == CELL_KIND_WARP_A) continue;  // stepping on it leaves the map
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= MAP_SIZE || ny >= MAP_SIZE || !passable(nx, ny)) continue;
        // Cells are marked when they are queued, not when they are taken out, so each one enters
        // the queue once and the search ends.
        if (seen.insert({nx, ny}).second) todo.push({nx, ny});
      }
    }
    for (auto t : targets)
      EXPECT_TRUE(seen.count(t)) << "map " << number << " cannot reach (" << t.first << ","
                                 << t.second << ")";
  }
}

TEST_F(World, TheWorldHasEveryKindOfPlace) {
  // Each flag is or-ed over all maps and cells, so a single example anywhere in the world is
  // enough to set it.
  bool mud = false, gmOnly = false, door = false, lockedDoor = false, dark = false, sky = false,
       rippling = false, roofOverWalker = false, crownOverWalker = false;
  std::set<int> zones, music;
  std::set<std::string> names;
  for (const auto& [number, map] : *maps_) {
    const MapHeader& h = map.header;
    // Dark means the first weather value is set while the second is zero.
    dark |= h.weather1 != 0 && h.weather2 == 0;
    // A sky needs a picture, movement on at least one axis and an alpha above zero, as any of
    // these missing would leave it absent, still or invisible.
    sky |= !h.skyImage.empty() && (h.skyScrollX != 0 || h.skyScrollY != 0) && h.skyAlpha > 0;
    zones.insert(h.zone);
    music.insert(h.music);
    names.insert(h.name);
    for (int x = 0; x < MAP_SIZE; ++x)
      for (int y = 0; y < MAP_SIZE; ++y) {
        const MapCell& c = map.cells[x][y];
        // The tiles array holds column and row pairs, so layer n sits at indexes 2n and 2n + 1.
        // The overlay is pair 3.
        TileRef overlay{c.tiles[6], c.tiles[7]};
        // A pace value of exactly 300 does not count as mud; 301 does.
        mud |= c.kind == CELL_KIND_PACE && c.values[0] > 300;
        gmOnly |= c.kind == CELL_KIND_GAME_MASTER_ONLY;
        door |= c.kind == CELL_KIND_DOOR && TileRef{c.tiles[2], c.tiles[3]} == tile::DOOR;
        lockedDoor |= c.kind == CELL_KIND_DOOR && c.values[0] != 0;
        // Both layers must match in the same cell, since the ripple is mostly see-through and
        // needs the water tile beneath it.
        rippling |= TileRef{c.tiles[0], c.tiles[1]} == tile::WATER &&
                    TileRef{c.tiles[4], c.tiles[5]} == tile::WATER_RIPPLE;
        roofOverWalker |= c.kind == CELL_KIND_WARP_A && overlay == tile::ROOF_BOTTOM;
        crownOverWalker |= Walkable(c) && overlay == tile::CROWN_UPPER;
      }
  }
  EXPECT_TRUE(mud);
  EXPECT_TRUE(gmOnly);
  EXPECT_TRUE(door);
  EXPECT_TRUE(lockedDoor);
  EXPECT_TRUE(dark);
  EXPECT_TRUE(sky);
  EXPECT_TRUE(rippling);
  EXPECT_TRUE(roofOverWalker);
  EXPECT_TRUE(crownOverWalker);
  EXPECT_GE(zones.size(), 3u);
  EXPECT_GE(music.size(), 5u);
  // A name used twice would make the set smaller than the number of maps, so this requires every
  // map name to be unique.
  EXPECT_EQ(names.size(), maps_->size());
}

TEST_F(World, AreasHaveTheirOwnMusicAndEveryPieceIsWritten) {
  std::map<std::string, int> byArea;
  // The area name is taken from WorldMap, so this test goes through the built world instead of the
  // maps read back from disk.
  for (const WorldMap& m : BuildWorld(1)) {
    // emplace keeps an existing entry, so the first map of an area sets the music and each later
    // map of that area is compared with it.
    auto [it, fresh] = byArea.emplace(m.area, m.file.header.music);
    EXPECT_EQ(it->second, m.file.header.music) << m.area;
    EXPECT_GE(m.file.header.music, 1);
    EXPECT_LE(m.file.header.music, MusicCount());
  }
  std::set<int> distinct;
  for (auto& [area, n] : byArea) distinct.insert(n);
  // Two areas sharing a piece would leave fewer distinct numbers than areas.
  EXPECT_EQ(distinct.size(), byArea.size());
}

TEST_F(World, SpawnSlotsNameCreaturesOnFreeGround) {
  int slots = 0;
  for (const auto& [number, map] : *maps_) {
    for (int i = 0; i < MAP_SPAWNS_IN_FILE; ++i) {
      const SpawnSlot& s = map.header.spawns[i];
      // Zero in a marks an unused slot, whose other fields are not checked.
      if (s.a == 0) continue;
      ++slots;
      SCOPED_TRACE("map " + std::to_string(number) + " slot " + std::to_string(i));
      EXPECT_GE(s.a, 1);
      EXPECT_LT(s.a, SpriteRowCount());
      // b and c serve as x and y in the lookup below, so their range has to be settled first.
      ASSERT_TRUE(s.b >= 0 && s.b < MAP_SIZE && s.c >= 0 && s.c < MAP_SIZE);
      EXPECT_TRUE(Walkable(Cell(number, s.b, s.c)));
      EXPECT_GT(s.d, 0);
      EXPECT_GT(s.e, 0);
      EXPECT_GT(s.f, 0);
    }
  }
  EXPECT_GT(slots, 10);
}

TEST_F(World, EveryTileAMapUsesIsPainted) {
  std::vector<NamedImage> pictures = PaintAllPictures(1);
  const Image& main = pictures[0].image;
  const Image& extra = pictures[1].image;
  // The painted lambda relies on this order: the first picture must be the main sheet and the
  // second its continuation.
  ASSERT_EQ(pictures[0].file, "tiles.png");
  ASSERT_EQ(pictures[1].file, "tiles1.png");
  auto painted = [&](int col, int row) {
    const Image& sheet = row < MAIN_TILE_ROWS ? main : extra;
    int top = (row < MAIN_TILE_ROWS ? row : row - MAIN_TILE_ROWS) * 48;
    // A cell outside the sheet counts as unpainted, so a bad tile number is reported with its map
    // position instead of reading past the image.
    if ((col + 1) * 48 > sheet.width() || top + 48 > sheet.height()) return false;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x)
        if (sheet.at(col * 48 + x, top + y) != 0) return true;
    return false;
  };
  for (const auto& [number, map] : *maps_)
    for (int x = 0; x < MAP_SIZE; ++x)
      for (int y = 0; y < MAP_SIZE; ++y)
        for (int pair = 0; pair < 5; ++pair) {
          // Five pairs are stored per cell, at indexes 0 to 9.
          int col = map.cells[x][y].tiles[pair * 2], row = map.cells[x][y].tiles[pair * 2 + 1];
          if (col == 0 && row == 0) continue;  // nothing, or the black clearing tile
          EXPECT_TRUE(painted(col, row)) << "map " << number << " (" << x << "," << y << ") pair "
                                         << pair << " -> " << col << "," << row;
        }
}

TEST(WorldSeed, SameSeedSameWorldOtherSeedOtherDetails) {
  // Joins the encoded maps in the order they are built, so a change in that order shows up as well
  // as a change in content.
  auto bytes = [](uint32_t seed) {
    std::string all;
    for (const WorldMap& m : BuildWorld(seed)) all += EncodeMapFile(m.file);
    return all;
  };
  // Building twice in one process catches randomness that does not come from the seed, such as
  // state left over from the first build.
  EXPECT_EQ(bytes(7), bytes(7));
  EXPECT_NE(bytes(7), bytes(8));
}

}  // namespace
}  // namespace arx::datagen
