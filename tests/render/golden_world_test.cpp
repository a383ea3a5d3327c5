// A small fixed scene drawn as the game draws a frame on the headless backend, compared
// with a reference picture. Text comes from the system's fonts, which may
// differ slightly between machines, hence the tolerance. A failing frame is
// saved next to the build for inspection.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/main.h"
#include "common/png_io.h"
#include "core/ClientGlobals.h"
#include "core/ClientUtil.h"
#include "core/PreloadGraphics.h"
#include "platform/headless/headless.h"
#include "render/assets.h"
#include "render/world_view.h"
#include "support/harness.h"

namespace arx {
namespace {

// A pixel differs when any channel is more than CHANNEL_TOLERANCE apart; the
// frame matches when at most MAX_DIFFERING_SHARE of its pixels differ.
constexpr int CHANNEL_TOLERANCE = 24;
// A frame of 1000 by 500 pixels, for example, may have 500 that differ.
constexpr double MAX_DIFFERING_SHARE = 0.001;

Image Square(Pixel fill, Pixel border) {
  Image img(48, 48, fill);
  for (int i = 0; i < 48; ++i) img.at(i, 0) = img.at(i, 47) = img.at(0, i) = img.at(47, i) = border;
  return img;
}

// Pixels outside the circle stay 0. The centre is (24, 24) and the edge is included, so radius 10
// covers columns 14 to 34, and the largest one used, 22, covers 2 to 46 and stays inside the cell.
Image Disc(Pixel colour, int radius) {
  Image img(48, 48, 0);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x)
      if ((x - 24) * (x - 24) + (y - 24) * (y - 24) <= radius * radius) img.at(x, y) = colour;
  return img;
}

class GoldenWorldTest : public ::testing::Test {
 protected:
  // The client comes first because it installs the platform that the next two calls reach through
  // Plat().
  void SetUp() override {
    client_.emplace();
    backend_ = client_->backend.get();
    Plat().screen->Open(SCREEN_WIDTH, SCREEN_HEIGHT);
    ui.fontMain = Plat().fonts->Load("Sylfaen", 10, true);
  }
  void TearDown() override { client_.reset(); }

  // Fills the shared records directly, without asset files, so the scene depends on nothing but
  // this code and the fonts. The order matters: cells and map come before the two layers built
  // from them, and characters before the search for the player's own.
  void BuildScene() {
    sheets.tileCells.Resize(4, 2);
    sheets.tileCells.Cell(0, 0) = Image(48, 48, 0);
    sheets.tileCells.Cell(1, 0) = Square(Rgb(60, 110, 50), Rgb(50, 95, 40));
    sheets.tileCells.Cell(2, 0) = Disc(Rgb(30, 70, 20), 10);                    // bush
    sheets.tileCells.Cell(3, 0) = Square(Rgb(120, 120, 130), Rgb(80, 80, 90));  // wall
    sheets.tileCells.Cell(1, 1) = Disc(Rgb(150, 60, 40), 22);                   // roof
    // Sprites 1 and 2 use the rows of those numbers; row 0 stays empty. The radius changes with
    // the column, so drawing a neighbouring column changes the picture.
    sheets.spriteCells.Resize(17, 3);
    for (int c = 0; c < 16; ++c) {
      sheets.spriteCells.Cell(c, 1) = Disc(Rgb(220, 190, 140), 14 + c % 3);
      sheets.spriteCells.Cell(c, 2) = Disc(Rgb(90, 160, 220), 12 + c % 3);
    }
    // The sheet sizes count the filled cells, 16 columns by 2 rows, and not the larger table.
    sheets.spriteSheetWidth = 16 * 48;
    sheets.spriteSheetHeight = 2 * 48;
    sheets.itemCells = {Image(), Disc(Rgb(230, 200, 30), 8)};
    sheets.itemSheetHeight = 48;
    sheets.effectCells.Resize(9, 2);
    for (int c = 0; c < 8; ++c) sheets.effectCells.Cell(c, 0) = Disc(Rgb(255, 120, 0), 6 + c);
    sheets.effectSheetHeight = 48;
    // LoadGraphics does not run here, so the layers get their 1008 by 1008 size by hand before
    // they are built.
    images.groundLayer = Image(1008, 1008);
    images.overlayLayer = Image(1008, 1008);
    images.cursorImage = Disc(Rgb(255, 255, 255), 5);
    images.nightImage = Image(SCREEN_WIDTH, SCREEN_HEIGHT, Rgb(0, 0, 30));
    images.skyLayer = Image(VIEW_WIDTH, VIEW_HEIGHT, 0);
    // One white row in every 96 gives the sky a pattern that shows where it is blended over the
    // scene.
    for (int y = 0; y < VIEW_HEIGHT; y += 96)
      for (int x = 0; x < VIEW_WIDTH; ++x) images.skyLayer.at(x, y) = Rgb(255, 255, 255);

    for (int x = 0; x < MAP_SIZE; ++x)
      for (int y = 0; y < MAP_SIZE; ++y) {
        MapCell& cell = world.mapCells[x][y];
        cell = MapCell{0, {}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
        // Scatters bushes without random numbers: column 0 has them in rows 0, 7 and so on, column
        // 1 in rows 4, 11 and so on.
        if ((x * 3 + y) % 7 == 0) cell.tiles[2] = 2;
        // Replaces the whole cell, so the bush that the rule above puts at column 9, row 1 gives
        // way to the wall.
        if (x == 9 && y < 8) cell = MapCell{1, {}, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
        // The pair 1, 1 matches the column and row of the roof picture in tileCells, as 2, 0
        // matches the bush.
        if (x >= 11 && x <= 12 && y >= 3 && y <= 4) cell.tiles[6] = cell.tiles[7] = 1;
      }
    BuildGroundLayer();
    BuildOverlayLayer();

    session.userName = "Hero";
    auto add = [](int id, const char* name, const char* title, int kind, int sprite, int x, int y,
                  int dir, float health) {
      Character c;
      c.id = id;
      c.name = name;
      c.title = title;
      c.kind = static_cast<int8_t>(kind);
      c.sprite = sprite;
      c.tileX = static_cast<int8_t>(x);
      c.tileY = static_cast<int8_t>(y);
      c.pixelX = static_cast<float>(x * 48);
      // Characters stand 16 pixels above their tile's top edge: row 8 gives 8 * 48 - 16 = 368.
      c.pixelY = static_cast<float>(y * 48 - 16);
      c.direction = static_cast<int8_t>(dir);
      c.health = health;
      world.characters.push_back(c);
    };
    add(1, "Hero", "Hero", 2, 1, 10, 8, DIR_DOWN, 1.0f);
    add(2, "Orc", "Orc Chief", 1, 2, 12, 8, DIR_LEFT, 0.5f);
    add(3, "Sign", "sign", 7, 2, 7, 10, DIR_UP, 0);
    FindOwnCharacter();
    world.groundItems[0] = GroundItem{true, 1, 11, 10};
    Effect e;
    e.row = 0;
    e.frame = 3;
    e.duration = 100000;
    e.pixelX = 13 * 48;
    e.pixelY = 9 * 48 - 16;
    // Stamps taken from the headless clock keep the elapsed time at no more than the 16 that the
    // test advances, however slow the machine is.
    e.frameTime = e.moveTime = static_cast<int32_t>(backend_->Now());
    world.effects.push_back(e);
    world.floatTexts.push_back(FloatText{12 * 48 + 24, 8 * 48 - 16, 0, "12", 1});
    world.mapHeader.skyImage = "sky";
    world.mapHeader.skyAlpha = 60;
    world.skyAdvancedAt = static_cast<int32_t>(backend_->Now());
    world.darkness = true;
    world.nightLevel = 60;
    ui.pointerX = 600;
    ui.pointerY = 450;
  }

  std::optional<test::HeadlessClient> client_;
  // Not owned: it points into client_ and is valid until TearDown.
  HeadlessBackend* backend_ = nullptr;
};

TEST_F(GoldenWorldTest, FixedSceneMatchesTheReference) {
  BuildScene();
  DrawFrame();
  backend_->Advance(16);
  DrawFrame();  // presents the first frame
  const Image& frame = backend_->Frame();

  const std::string reference = std::string(ARX_SOURCE_DIR) + "/tests/golden/world_scene.png";
  const std::string failed = std::string(ARX_BINARY_DIR) + "/golden_failures/world_scene.png";
  Image expected;
  // The sizes are compared after a successful load, and equal sizes keep the pixel reads of both
  // pictures below within range.
  bool matches = LoadPng(reference, expected) && expected.width() == frame.width() &&
                 expected.height() == frame.height();
  long differing = 0;
  if (matches) {
    for (int y = 0; y < frame.height(); ++y)
      for (int x = 0; x < frame.width(); ++x) {
        const Pixel a = frame.at(x, y), b = expected.at(x, y);
        // A channel gap of 24 still passes and 25 does not. A pixel counts once, however many of
        // its channels are off.
        if (std::abs(RedOf(a) - RedOf(b)) > CHANNEL_TOLERANCE ||
            std::abs(GreenOf(a) - GreenOf(b)) > CHANNEL_TOLERANCE ||
            std::abs(BlueOf(a) - BlueOf(b)) > CHANNEL_TOLERANCE)
          ++differing;
      }
    matches =
        static_cast<double>(differing) <= MAX_DIFFERING_SHARE * frame.width() * frame.height();
  }
  if (!matches) {
    std::filesystem::create_directories(std::filesystem::path(failed).parent_path());
    SavePng(failed, frame);
  }
  // A failure that reports 0 differing pixels means that the reference could not be loaded or has
  // another size.
  EXPECT_TRUE(matches) << differing << " pixels differ from " << reference
                       << "; the frame was saved as " << failed;
}

}  // namespace
}  // namespace arx
