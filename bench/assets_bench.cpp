// Start-up asset loading and a map change, over the sample world's data folder
// ($ARX_BENCH_DATA, else build/game/data) when it exists, otherwise over
// sheets written here.
//
// Targets: start to first intro frame within 400 ms, of which the loading
// step's own wait is 200 ms (the headless clock does not really sleep, so the
// figure below excludes it); a map change with both layers within 3 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "core/map_store.h"
#include "render/assets.h"
#include "render/assets_test_folder.h"

namespace arx {
namespace {

// Noisy enough that decoding costs what a drawn sheet costs.
Image Picture(int width, int height, uint32_t seed) {
  Image image(width, height);
  uint32_t state = seed * 2654435761u + 1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      state = state * 1664525u + 1013904223u;
      const int base = ((x / 48 + y / 48) * 37) & 255;
      image.at(x, y) = Rgb(base, (base + (state >> 28)) & 255, (x * y) & 255);
    }
  }
  return image;
}

void WriteWorld(const test::GameFolder& folder) {
  const char* chosen = std::getenv("ARX_BENCH_DATA");
  const std::filesystem::path sample = chosen ? chosen : ARX_SOURCE_DIR "/build/game/data";
  if (std::filesystem::exists(sample / "tiles.png")) {
    std::filesystem::remove_all(folder.Root() / "data");
    std::filesystem::create_directory_symlink(sample, folder.Root() / "data");
  } else {
    folder.WritePicture("loading.png", Picture(800, 596, 1));
    folder.WritePicture("tiles.png", Picture(480, 2400, 2));
    folder.WritePicture("tiles1.png", Picture(480, 960, 3));
    folder.WritePicture("sprites.png", Picture(768, 2880, 4));
    folder.WritePicture("objects.png", Picture(48, 4800, 5));
    folder.WritePicture("effects.png", Picture(384, 960, 6));
    const char* pictures[] = {
        "quests",      "inventory-left", "inventory-right", "guildinfo",  "logon",
        "credits",     "create",         "intro",           "playerinfo", "joinreject",
        "trade",       "menu",           "skillmenu",       "bottombar",  "cursor",
        "infobar-top", "infobar-mid",    "infobar-bottom",  "hp",         "mp",
        "exp",         "status",         "eqitem",          "sidebar",    "confirm",
        "input",       "options",        "optionyes",       "skilldraw",  "night"};
    uint32_t seed = 10;
    for (const char* name : pictures)
      folder.WritePicture(std::string(name) + ".png", Picture(320, 240, seed++));
    folder.WritePicture("clouds.png", Picture(768, 576, 99));
  }
  MapFile map;
  for (int x = 0; x < MAP_SIZE; ++x)
    for (int y = 0; y < MAP_SIZE; ++y)
      map.cells[x][y] = MapCell{0, {}, {x % 8, y % 8, (x + 1) % 8, 3, 0, 0, 2, 4, 5, 6}};
  map.header.name = "Bench";
  map.header.skyImage = "clouds";
  map.header.music = 0;
  folder.WriteMap(1, map);
}

void BM_LoadGraphics(benchmark::State& state) {
  test::GameFolder folder;
  test::HeadlessGame game;
  WriteWorld(folder);
  ui.fontMain = Plat().fonts->Load("Sylfaen", 10, true);
  for (auto _ : state) {
    sheets = SheetTables{};
    images = GameImages{};
    if (!LoadGraphics()) state.SkipWithError("the sheets did not load");
  }
  state.counters["tile_rows"] = sheets.tileCells.rows();
}
BENCHMARK(BM_LoadGraphics)->Unit(benchmark::kMillisecond)->Iterations(5);

// Argument 1: the map names a sky picture; it is decoded on the first change
// and reused by the later ones, as when walking back to a map.
void BM_MapChange(benchmark::State& state) {
  test::GameFolder folder;
  test::HeadlessGame game;
  WriteWorld(folder);
  if (!state.range(0)) {
    MapFile map;
    ReadMapFile((folder.Root() / "Server/maps/1.map").string(), map, MapRead::AllFields);
    map.header.skyImage = "";
    folder.WriteMap(1, map);
  }
  if (!LoadGraphics()) state.SkipWithError("the sheets did not load");
  for (auto _ : state) LoadMap(1);
}
BENCHMARK(BM_MapChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MapFileDecode(benchmark::State& state) {
  MapFile map;
  map.header.name = "Bench";
  const std::string bytes = EncodeMapFile(map);
  for (auto _ : state) {
    DecodeMapFile(bytes, map, MapRead::Client);
    benchmark::DoNotOptimize(map);
  }
}
BENCHMARK(BM_MapFileDecode)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace arx

BENCHMARK_MAIN();
