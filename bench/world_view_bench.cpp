// Cost of one composed game frame (DrawScreen) on a busy scene, against two
// yardsticks measured in the same run: a memcpy of the 800 x 596 frame (the
// memory-bandwidth floor) and the same composition done with SDL's own
// software blitter (colour key and alpha modulation), the library a user of
// SDL would reach for. Also reports heap allocations per frame.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "app/main.h"
#include "core/ClientGlobals.h"
#include "core/PreloadGraphics.h"
#include "core/camera.h"
#include "platform/headless/headless.h"
#include "render/assets.h"
#include "render/world_view.h"
#include "support/drawing_fakes.h"

namespace {
// Counts calls to the replaced operator new below. Its initial value is a constant, so it is ready
// before other static objects allocate during start-up.
std::atomic<long> allocations{0};
}

// Replaces the global allocator for the whole program, so the count covers C++ code in the linked
// libraries too, but not direct malloc calls. A request for 0 bytes becomes 1, because malloc(0)
// may return null and that would be taken for a lack of memory. Relaxed order is enough: the
// number guards no other data.
void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so both forms of delete have to hand it to
// free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace arx {
namespace {

constexpr int CHARACTERS = 30, ITEMS = 50, EFFECTS = 20;
// The effects kept alive while frames are drawn; the load sweep changes it.
int effectTarget = EFFECTS;

// A sprite-like cell: a filled disc of one colour on black (see-through).
Image Blob(Pixel colour) {
  Image img(48, 48, 0);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x)
      if ((x - 24) * (x - 24) + (y - 24) * (y - 24) < 20 * 20) img.at(x, y) = colour;
  return img;
}

// Random colours with see-through squares of 8 x 8 pixels along diagonals. With blackEvery 3 a
// third of the diagonals are black; with 1000 on an 800 x 596 picture the block sums end at 99 +
// 74 = 173, so only the top left square is. blackEvery must not be 0, as it is a divisor.
Image Noise(int w, int h, uint32_t seed, int blackEvery) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      seed = seed * 1664525u + 1013904223u;
      img.at(x, y) = ((x / 8 + y / 8) % blackEvery == 0) ? 0 : (seed >> 8) & 0xFFFFFF;
    }
  return img;
}

// The own character (held at the middle of the view) and count - 1 others.
void PlaceBeings(int count) {
  world.characters.clear();
  // A count of 0 still makes one character, because the lines after the loop write to
  // characters[0].
  for (int i = 0; i < std::max(count, 1); ++i) {
    Character c;
    c.id = i + 1;
    c.name = i == 0 ? "me" : "being" + std::to_string(i);
    c.title = i == 0 ? "Me the Wanderer" : "Goblin scout " + std::to_string(i);
    c.kind = static_cast<int8_t>(i % 9);
    c.sprite = 1 + i % 4;
    // The steps 7 mod 13 and 5 mod 11 spread the beings over columns 4 to 16 and rows 3 to 13. A
    // cell repeats only after 13 * 11 = 143 beings, so the load of 300 stacks some of them.
    c.tileX = static_cast<int8_t>(4 + (i * 7) % 13);
    c.tileY = static_cast<int8_t>(3 + (i * 5) % 11);
    c.pixelX = static_cast<float>(c.tileX * 48);
    c.pixelY = static_cast<float>(c.tileY * 48 - 16);
    c.direction = static_cast<int8_t>(i % 4);
    // Runs from 0.3 to 0.88 and starts over after 30 beings, so the health bars differ in length.
    c.health = 0.3f + 0.02f * static_cast<float>(i % 30);
    world.characters.push_back(c);
  }
  world.playerIndex = 0;
  world.characters[0].pixelX = 480;
  world.characters[0].pixelY = 400;
}

// Has to stay at one address once built, since the platform keeps a pointer to its screen.
struct Scene {
  std::unique_ptr<HeadlessBackend> backend;
  // The frame is composed in memory; uploading it to a window is not part of it.
  test::MemoryScreen screen;
  std::vector<std::string> titles;
};

// Built on the first call and shared by the benchmarks that draw the scene. It is not destroyed,
// so the platform's pointers into it hold until the program ends. A benchmark that changes the
// scene has to put back what the later ones rely on.
Scene& BusyScene() {
  static Scene* scene = [] {
    auto* s = new Scene;
    s->backend = CreateHeadless();
    s->backend->Init();
    Platform p = s->backend->platform();
    // The screen is swapped before SetPlatform, so that the client draws into memory from its
    // first frame on.
    p.screen = &s->screen;
    s->screen.Open(SCREEN_WIDTH, SCREEN_HEIGHT);
    SetPlatform(p);
    ResetClientState();
    ui.fontMain = Plat().fonts->Load("Sylfaen", 10, true);

    sheets.tileCells.Resize(8, 4);
    for (int c = 0; c < 8; ++c)
      for (int r = 0; r < 4; ++r)
        sheets.tileCells.Cell(c, r) =
            c == 0 && r == 0 ? Image(48, 48, 0) : Noise(48, 48, c * 7 + r, r + 2);
    sheets.spriteCells.Resize(17, 5);
    for (int c = 0; c < 17; ++c)
      for (int r = 0; r < 5; ++r) sheets.spriteCells.Cell(c, r) = Blob(Rgb(40 * r, 10 * c, 200));
    // The sheet sizes set here are one cell smaller than the tables: 17 columns against 16 * 48
    // pixels, 5 rows against 4 * 48. The item and effect sheets below follow the same pattern, so
    // change table and size together.
    sheets.spriteSheetWidth = 16 * 48;
    sheets.spriteSheetHeight = 4 * 48;
    sheets.itemCells.assign(8, Blob(Rgb(220, 180, 40)));
    sheets.itemSheetHeight = 7 * 48;
    sheets.effectCells.Resize(9, 3);
    for (int c = 0; c < 9; ++c)
      for (int r = 0; r < 3; ++r) sheets.effectCells.Cell(c, r) = Blob(Rgb(250, 30 * c, 30 * r));
    sheets.effectSheetHeight = 2 * 48;

    images.groundLayer = Image(1008, 1008);
    images.overlayLayer = Image(1008, 1008);
    images.nightImage = Noise(SCREEN_WIDTH, SCREEN_HEIGHT, 99, 1000);
    images.skyLayer = Noise(VIEW_WIDTH, VIEW_HEIGHT, 5, 3);
    images.cursorImage = Blob(Rgb(255, 255, 255));
    for (int x = 0; x < MAP_SIZE; ++x)
      for (int y = 0; y < MAP_SIZE; ++y) {
        MapCell& cell = world.mapCells[x][y];
        cell.kind = 0;
        // The first value runs from 1 to 7 and the second from 0 to 3, within the 8 x 4 tile table
        // filled above. The modulo conditions leave some of the later values 0, so that cells
        // differ.
        cell.tiles = {
            1 + x % 7, y % 4, (x + y) % 5 == 0 ? 2 : 0, 1, 0, 0, (x * y) % 4 == 0 ? 3 : 0, 2, 0, 0};
      }
    // Both layers are built after the tile pictures, the layer images and the map cells have been
    // filled in.
    BuildGroundLayer();
    BuildOverlayLayer();

    PlaceBeings(CHARACTERS);
    // The same name as the first character made by PlaceBeings.
    session.userName = "me";
    // The position repeats only after 51 items (17 columns times the 3 rows that 5 * i mod 15 can
    // reach), so the 50 items lie on different cells.
    for (int i = 0; i < ITEMS; ++i)
      world.groundItems[i] = GroundItem{true, i % 8, 2 + (i * 3) % 17, 2 + (i * 5) % 15};
    world.mapHeader.skyImage = "clouds";
    world.mapHeader.skyAlpha = 90;
    world.mapHeader.skyScrollX = 12;
    world.mapHeader.skyScrollY = -7;
    world.darkness = true;
    world.nightLevel = 120;
    ui.pointerX = 400;
    ui.pointerY = 300;
    return s;
  }();
  return *scene;
}

// Effects live a few frames; keep twenty of them alive and moving.
void RefillEffects(int32_t now) {
  // Only adds effects; a caller that wants fewer has to clear the list first. Each new effect
  // takes its row, speed and place from its index in the list, so a refilled slot gets the same
  // kind of effect again.
  while (static_cast<int>(world.effects.size()) < effectTarget) {
    const int i = static_cast<int>(world.effects.size());
    Effect e;
    e.row = i % 3;
    e.duration = 100000;
    // Effects with an odd index get 0 here, the others 400, so the scene mixes both settings.
    e.msPerTile = i % 2 ? 0 : 400;
    e.direction = static_cast<int8_t>(i % 8);
    e.pixelX = static_cast<float>((3 + i % 15) * 48);
    e.pixelY = static_cast<float>((3 + i % 12) * 48 - 16);
    e.frameTime = e.moveTime = now;
    world.effects.push_back(e);
  }
}

// Draws frames for as long as the benchmark runs and reports the heap
// allocations a frame makes.
void MeasureFrames(benchmark::State& state) {
  Scene& s = BusyScene();
  DrawFrame();  // warms the text cache
  long before = allocations.load();
  long frames = 0;
  for (auto _ : state) {
    // The clock moves by the same 16 for each frame however long drawing took, so the animation
    // does not depend on the machine's speed.
    s.backend->Advance(16);
    DrawFrame();
    benchmark::DoNotOptimize(s.screen.frame.data());
    ++frames;
    if (static_cast<int>(world.effects.size()) != effectTarget) {
      state.PauseTiming();
      // Moves the starting count forward by what the refill allocates, which keeps it out of the
      // result. With before at 100, a count of 150 and a refill of 8 allocations, before becomes
      // 100 - 150 + 158 = 108, and 158 - 108 leaves the 50 made by the frames.
      before -= allocations.load();
      RefillEffects(static_cast<int32_t>(s.backend->Now()));
      before += allocations.load();
      state.ResumeTiming();
    }
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
}

void BM_DrawScreen(benchmark::State& state) { MeasureFrames(state); }

// The same scene under each kind of window: the inventory, the text viewer,
// the quest log, another player's information, the trade list and the
// gesture pad.
void BM_DrawScreenUnderWindow(benchmark::State& state) {
  // Comes first because building the scene resets the client state, which would wipe the settings
  // below if this benchmark were the first to run.
  BusyScene();
  const int window = static_cast<int>(state.range(0));
  for (int i = 0; i < 8; ++i) world.inventory[i * 3] = {true, i, "Item\t" + std::to_string(i)};
  ui.viewerText = "- Players Online -\x02me\x02being1\x02being2\x023 players online";
  world.quests = {{"Rats", "Clear the cellar of rats, then speak to the innkeeper again."},
                  {"Key", "Find the gold key."}};
  ui.selectedQuest = "Rats";
  world.playerInfoName = "being1";
  world.playerInfoText = "A hardy fighter who trusts steel over spells and never backs down.";
  world.tradeOffers.assign(9, TradeOffer{3, "Health Potion", 20, 10});
  // The argument opens one window: 0 to 4 set one of the flags, and 5 sets none but fills in the
  // gesture.
  ui.inventoryOpen = window == 0;
  ui.textViewerOpen = window == 1;
  ui.questLogOpen = window == 2;
  ui.playerInfoOpen = window == 3;
  ui.tradeOpen = window == 4;
  ui.gesture = window == 5 ? "300,300|330,300|360,300|390,300|" : "";
  MeasureFrames(state);
  // Closes the windows for the benchmarks that follow; the inventory, quests and offers stay
  // filled in.
  ui.inventoryOpen = ui.textViewerOpen = ui.questLogOpen = false;
  ui.playerInfoOpen = ui.tradeOpen = false;
  ui.gesture.clear();
}

// The same scene with 0, 30, 100 and 300 beings and as many effects, so that
// the growth of a frame's cost with what moves in it shows.
void BM_DrawScreenLoad(benchmark::State& state) {
  BusyScene();
  const int load = static_cast<int>(state.range(0));
  PlaceBeings(load);
  if (load == 0) world.characters.resize(1);  // the own character stays
  // RefillEffects cannot shrink the list, so it is emptied before the new target is set and
  // filled.
  world.effects.clear();
  effectTarget = load;
  RefillEffects(static_cast<int32_t>(BusyScene().backend->Now()));
  MeasureFrames(state);
  // Puts the usual beings and target back for later benchmarks. The effects stay empty until the
  // next refill.
  PlaceBeings(CHARACTERS);
  world.effects.clear();
  effectTarget = EFFECTS;
}

void BM_MemcpyFrame(benchmark::State& state) {
  std::vector<Pixel> from(SCREEN_WIDTH * SCREEN_HEIGHT, 0x123456), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(Pixel));
    // Without these two calls the compiler could drop the copy, as its result is not used.
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

// The surface uses the image's own pixels without a copy, so the image must outlive it and must
// not be resized meanwhile. Freeing the surface leaves the pixels alone.
SDL_Surface* Wrap(Image& img) {
  return SDL_CreateRGBSurfaceWithFormatFrom(img.data(), img.width(), img.height(), 32,
                                            img.width() * 4, SDL_PIXELFORMAT_RGB888);
}

SDL_Surface* Keyed(Image& img) {
  SDL_Surface* s = Wrap(img);
  SDL_SetColorKey(s, SDL_TRUE, 0);
  return s;
}

// The same frame with SDL's blitter: the same images, the same positions, the
// texts as pre-rendered keyed surfaces (as a text cache would hold them).
void BM_SdlBlitterFrame(benchmark::State& state) {
  Scene& s = BusyScene();
  RefillEffects(static_cast<int32_t>(s.backend->Now()));
  SDL_Surface* frame = Wrap(s.screen.frame);
  SDL_Surface* ground = Wrap(images.groundLayer);
  SDL_Surface* overlay = Keyed(images.overlayLayer);
  SDL_Surface* sky = Keyed(images.skyLayer);
  SDL_SetSurfaceAlphaMod(sky, world.mapHeader.skyAlpha);
  // SDL applies the alpha value only in blend mode, and a surface without an alpha channel starts
  // out with blending off.
  SDL_SetSurfaceBlendMode(sky, SDL_BLENDMODE_BLEND);
  SDL_Surface* night = Keyed(images.nightImage);
  // Equal to the nightLevel set in BusyScene; keep the two the same, or the two frames no longer
  // match.
  SDL_SetSurfaceAlphaMod(night, 120);
  SDL_SetSurfaceBlendMode(night, SDL_BLENDMODE_BLEND);
  // One surface per picture, found by the image's address and made on first use, so only the first
  // frame pays for wrapping.
  std::map<const Image*, SDL_Surface*> cells;
  auto cell = [&](const Image& img) {
    auto& slot = cells[&img];
    if (!slot) slot = Keyed(const_cast<Image&>(img));
    return slot;
  };
  std::vector<Image> titleImages;
  std::vector<SDL_Surface*> titles;
  // All title images are created before any is wrapped, because a growing vector could move them
  // and leave a surface pointing at old pixels.
  for (const Character& c : world.characters) {
    const int w = Plat().fonts->TextWidth(ui.fontMain, c.title);
    titleImages.emplace_back(w + 2, 20, 0);
  }
  for (size_t i = 0; i < titleImages.size(); ++i) {
    Plat().fonts->DrawText(titleImages[i], ui.fontMain, 0, 0, world.characters[i].title,
                           Rgb(255, 255, 0));
    titles.push_back(Keyed(titleImages[i]));
  }
  // The world position of the view's top left corner: if world x 0 falls at screen x -200, the
  // view starts 200 pixels into the layer.
  const int camX = -WorldToScreenX(0), camY = -WorldToScreenY(0);
  for (auto _ : state) {
    SDL_Rect side{VIEW_WIDTH, 0, SCREEN_WIDTH - VIEW_WIDTH, SCREEN_HEIGHT};
    SDL_FillRect(frame, &side, 0);
    // The rectangles are made anew in each frame because SDL writes the clipped result back into
    // the target one.
    SDL_Rect from{camX, camY, VIEW_WIDTH, VIEW_HEIGHT}, at{0, 0, 0, 0};
    SDL_BlitSurface(ground, &from, frame, &at);
    for (int i = 0; i < ITEMS; ++i) {
      const GroundItem& g = world.groundItems[i];
      SDL_Rect to{WorldToScreenX(g.x * 48), WorldToScreenY(g.y * 48), 0, 0};
      SDL_BlitSurface(cell(sheets.Item(g.picture)), nullptr, frame, &to);
    }
    for (const Character& c : world.characters) {
      SDL_Rect to{WorldToScreenX(static_cast<int>(c.pixelX)),
                  WorldToScreenY(static_cast<int>(c.pixelY)), 0, 0};
      SDL_BlitSurface(cell(sheets.spriteCells.At(3 + c.walkFrame, c.sprite)), nullptr, frame, &to);
    }
    for (const Effect& e : world.effects) {
      SDL_Rect to{WorldToScreenX(static_cast<int>(e.pixelX)),
                  WorldToScreenY(static_cast<int>(e.pixelY)), 0, 0};
      SDL_BlitSurface(cell(sheets.effectCells.At(e.frame, e.row)), nullptr, frame, &to);
    }
    SDL_Rect overFrom{camX, camY, VIEW_WIDTH, VIEW_HEIGHT}, overAt{0, 0, 0, 0};
    SDL_BlitSurface(overlay, &overFrom, frame, &overAt);
    // Nine copies cover the view for any offset up to one view size either way. With an offset of
    // 100 and a width of 768 they start at -668, 100 and 868, and SDL clips what falls outside.
    for (int ty = -1; ty <= 1; ++ty)
      for (int tx = -1; tx <= 1; ++tx) {
        SDL_Rect to{static_cast<int>(world.skyOffsetX) + tx * VIEW_WIDTH,
                    static_cast<int>(world.skyOffsetY) + ty * VIEW_HEIGHT, 0, 0};
        SDL_BlitSurface(sky, nullptr, frame, &to);
      }
    SDL_Rect nightAt{0, 0, 0, 0};
    SDL_BlitSurface(night, nullptr, frame, &nightAt);
    // Bars and titles come after the night picture, so it does not darken them.
    for (size_t i = 0; i < world.characters.size(); ++i) {
      const Character& c = world.characters[i];
      const int sx = WorldToScreenX(static_cast<int>(c.pixelX));
      const int sy = WorldToScreenY(static_cast<int>(c.pixelY));
      SDL_Rect bar{sx + 6, sy - 3, static_cast<int>(c.health * 36), 2};
      SDL_FillRect(frame, &bar, 0xC80000);
      // The same title is drawn twice, one pixel apart in both directions, so each name costs two
      // blits. The second is centred on x + 24, the middle of a 48 pixel cell.
      SDL_Rect shadow{sx - titles[i]->w / 2 + 25, sy - 17, 0, 0};
      SDL_BlitSurface(titles[i], nullptr, frame, &shadow);
      SDL_Rect text{sx - titles[i]->w / 2 + 24, sy - 18, 0, 0};
      SDL_BlitSurface(titles[i], nullptr, frame, &text);
    }
    benchmark::DoNotOptimize(s.screen.frame.data());
    benchmark::ClobberMemory();
  }
  for (auto& [img, surf] : cells) SDL_FreeSurface(surf);
  for (SDL_Surface* t : titles) SDL_FreeSurface(t);
  for (SDL_Surface* x : {frame, ground, overlay, sky, night}) SDL_FreeSurface(x);
}

BENCHMARK(BM_DrawScreen)->MinTime(1.0);
BENCHMARK(BM_DrawScreenUnderWindow)->DenseRange(0, 5)->MinTime(0.3);
BENCHMARK(BM_DrawScreenLoad)->Arg(0)->Arg(30)->Arg(100)->Arg(300)->MinTime(0.3);
BENCHMARK(BM_MemcpyFrame)->MinTime(1.0);
BENCHMARK(BM_SdlBlitterFrame)->MinTime(1.0);

// Keeps the time per iteration of each benchmark so the ratios can be printed
// from this one run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // The time is per iteration, in nanoseconds as long as the benchmarks here keep the default
    // unit.
    for (const Run& r : runs) nanos[r.benchmark_name()] = r.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> nanos;
};

}  // namespace
}  // namespace arx

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  arx::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& t = reporter.nanos;
  // Matches by prefix because the library adds arguments and the minimum time to the names. The
  // map is sorted and '/' comes before letters and digits, so "BM_DrawScreen" finds the plain
  // benchmark ahead of the Load and UnderWindow ones, and "/30" finds 30 ahead of 300. Gives 0
  // when nothing matches.
  auto find = [&](const char* prefix) {
    for (auto& [name, ns] : t)
      if (name.rfind(prefix, 0) == 0) return ns;
    return 0.0;
  };
  const double draw = find("BM_DrawScreen"), copy = find("BM_MemcpyFrame"),
               sdl = find("BM_SdlBlitterFrame");
  // A command line filter can leave benchmarks out; their time is then 0, and this check avoids
  // dividing by it.
  if (draw > 0 && copy > 0 && sdl > 0) {
    std::printf("DrawScreen / memcpy of the frame: %.2f (goal: at most 10)\n", draw / copy);
    std::printf("DrawScreen / SDL blitter frame:   %.3f (target at most 0.15)\n", draw / sdl);
  }
  if (copy > 0)
    for (const char* load : {"0", "30", "100", "300"})
      std::printf("DrawScreen with %3s beings and effects / memcpy: %.2f\n", load,
                  find((std::string("BM_DrawScreenLoad/") + load).c_str()) / copy);
  benchmark::Shutdown();
  return 0;
}
