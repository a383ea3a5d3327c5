/*
 * Loads the game's pictures in a fixed order while a progress bar is drawn, and can list the files
 * concerned. LoadGraphics shows a loading frame before each of the four sheets, then one more for
 * the interface pictures, and finally creates the two map layers. A sheet that fails stops loading
 * with a message box, whereas a missing interface picture is left empty and loading goes on. The
 * listing functions read the same tables as the loader, so an entry added to a table reaches both.
 */
#include "render/assets.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include "common/preload.h"
#include "core/ClientGlobals.h"
#include "core/PreloadGraphics.h"
#include "core/program.h"
#include "platform/platform.h"

namespace arx {

namespace {

// The bar's width is in pixels and is the full width at that step, not an addition to the one
// before.
struct LoadingStep {
  int barWidth;
  const char* text;
};

// The first four entries run parallel to SHEETS, and the last covers the interface pictures.
// Reordering one table without the other would show the wrong text.
constexpr std::array<LoadingStep, 5> LOADING_STEPS{{
    {160, "Loading Graphics...Tiles"},
    {310, "Loading Graphics...Sprites"},
    {470, "Loading Graphics...Objects"},
    {630, "Loading Graphics...Effects"},
    {760, "Loading Graphics...GUI"},
}};

// A sheet's loader, its file name within the data folder, and the message shown when the loader
// returns false.
struct SheetLoad {
  bool (*load)(const std::string& path);
  const char* file;
  const char* failure;
};

constexpr std::array<SheetLoad, 4> SHEETS{{
    {LoadTileSheet, "tiles.png", "Couldn't load tiles."},
    {LoadSpriteSheet, "sprites.png", "Couldn't load sprites."},
    {LoadItemSheet, "objects.png", "Couldn't load items."},
    {LoadEffectSheet, "effects.png", "Couldn't load effects."},
}};

// In the order they are loaded.
constexpr std::array<std::pair<Image GameImages::*, const char*>, 30> INTERFACE_IMAGES{{
    {&GameImages::questsImage, "quests.png"},
    {&GameImages::inventoryLeftImage, "inventory-left.png"},
    {&GameImages::inventoryRightImage, "inventory-right.png"},
    {&GameImages::guildInfoImage, "guildinfo.png"},
    {&GameImages::logonImage, "logon.png"},
    {&GameImages::creditsImage, "credits.png"},
    {&GameImages::createImage, "create.png"},
    {&GameImages::introImage, "intro.png"},
    {&GameImages::playerInfoImage, "playerinfo.png"},
    {&GameImages::joinRejectImage, "joinreject.png"},
    {&GameImages::tradeImage, "trade.png"},
    {&GameImages::menuImage, "menu.png"},
    {&GameImages::skillMenuImage, "skillmenu.png"},
    {&GameImages::bottomBarImage, "bottombar.png"},
    {&GameImages::cursorImage, "cursor.png"},
    {&GameImages::infoBarTopImage, "infobar-top.png"},
    {&GameImages::infoBarMidImage, "infobar-mid.png"},
    {&GameImages::infoBarBottomImage, "infobar-bottom.png"},
    {&GameImages::hpImage, "hp.png"},
    {&GameImages::mpImage, "mp.png"},
    {&GameImages::expImage, "exp.png"},
    {&GameImages::statusImage, "status.png"},
    {&GameImages::eqItemImage, "eqitem.png"},
    {&GameImages::sidebarImage, "sidebar.png"},
    {&GameImages::confirmImage, "confirm.png"},
    {&GameImages::inputImage, "input.png"},
    {&GameImages::optionsImage, "options.png"},
    {&GameImages::optionYesImage, "optionyes.png"},
    {&GameImages::skillDrawImage, "skilldraw.png"},
    {&GameImages::nightImage, "night.png"},
}};

constexpr int LOADING_PAUSE_MS = 200;

// Joined as they stand, with no separator added between folder and name.
std::string DataPath(const std::string& name) { return DATA_FOLDER + name; }

// The platform has no font of its own; the loading text uses the main font,
// or the chat font when the main one did not load.
FontId LoadingFont() { return ui.fontMain != 0 ? ui.fontMain : ui.fontChat; }

}  // namespace

// Steps count from 1 to 5 and are not checked. Step 2 reads entry 1: a bar 310 wide with the
// Sprites text.
void DrawLoadingFrame(const Image& loadingImage, int step) {
  const LoadingStep& s = LOADING_STEPS[step - 1];
  Image& screen = Plat().screen->BackBuffer();
  // Cleared first, so that nothing of the previous frame shows where the picture does not reach.
  FillBox(screen, {0, 0, screen.width(), screen.height()}, 0);
  DrawOpaque(screen, loadingImage, 0, 0);
  FillBox(screen, {20, 415, s.barWidth, 17}, Rgb(15, 20, 45));
  // Drawn after the bar because both start at the same point and the text must lie on top.
  Plat().fonts->DrawText(screen, LoadingFont(), 20, 415, s.text, Rgb(200, 200, 200));
  Plat().screen->Present();
}

std::vector<std::string> SheetFiles() {
  std::vector<std::string> paths;
  for (const SheetLoad& sheet : SHEETS) paths.push_back(DataPath(sheet.file));
  return paths;
}

std::vector<std::string> GraphicsFiles() {
  std::vector<std::string> paths{DataPath("loading.png")};
  for (std::string& sheet : SheetFiles()) paths.push_back(std::move(sheet));
  std::error_code error;
  // Numbering must have no gaps: with tiles1, tiles2 and tiles4 present, only the first two are
  // listed.
  for (int i = 1; i <= MAX_EXTRA_TILE_SHEETS; ++i) {
    std::string extra = DataPath("tiles" + std::to_string(i) + ".png");
    // With the error code passed in, a folder that cannot be examined counts as a missing file
    // instead of throwing.
    if (!std::filesystem::exists(extra, error)) break;
    paths.push_back(std::move(extra));
  }
  for (const auto& [member, file] : INTERFACE_IMAGES) paths.push_back(DataPath(file));
  return paths;
}

bool LoadGraphics() {
  Image loadingImage;
  LoadPngPreloaded(DataPath("loading.png"), loadingImage);
  for (size_t i = 0; i < SHEETS.size(); ++i) {
    // Drawn before the load, so the screen names the sheet being worked on. The cast and + 1 turn
    // index 0 into step 1.
    DrawLoadingFrame(loadingImage, static_cast<int>(i) + 1);
    if (!SHEETS[i].load(DataPath(SHEETS[i].file))) {
      Plat().system->MessageBox("Error", SHEETS[i].failure);
      return false;
    }
  }
  DrawLoadingFrame(loadingImage, 5);
  // Frees the loading picture's pixels before the interface pictures are read; the frame already
  // presented does not need them.
  loadingImage = Image();

  for (const auto& [member, file] : INTERFACE_IMAGES) {
    Image& target = images.*member;
    // Emptied on failure, so neither a partial picture nor one from an earlier load remains.
    if (!LoadPngPreloaded(DataPath(file), target)) target = Image();
  }
  // Reached only when all four sheets have loaded; after a failed sheet the layers stay as they
  // were.
  images.groundLayer = Image(MAP_LAYER_SIZE, MAP_LAYER_SIZE);
  images.overlayLayer = Image(MAP_LAYER_SIZE, MAP_LAYER_SIZE);
  Plat().clock->Sleep(LOADING_PAUSE_MS);
  return true;
}

}  // namespace arx
