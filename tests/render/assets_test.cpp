/*
 * Checks the loaders for sheets, pictures, sounds and sky against a temporary game folder on the
 * headless backend. A test writes its files through the folder, calls a loader, then reads the
 * outcome from the shared image and sheet records or from the backend's frames, dialogs, clock and
 * sound log. Files must be written before the load that should find them. The records are global,
 * so tests that load twice empty a layer or load a known picture first, to tell a new result from
 * a leftover.
 */
#include "render/assets.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "app/main.h"
#include "render/assets_test_folder.h"

namespace arx {
namespace {

using test::Sheet;
using Event = HeadlessBackend::SoundEvent;

constexpr Pixel LOADING = Rgb(90, 10, 10);
constexpr Pixel BAR = Rgb(15, 20, 45);

class Assets : public ::testing::Test {
 protected:
  // The folder member is declared before the game, so the working folder has already changed when
  // the client is built, and the client is gone before the folder is deleted. The body runs after
  // both, so the font comes from the headless platform.
  Assets() {
    ui.fontMain = Plat().fonts->Load("Sylfaen", 10, true);
    folder.WritePicture("loading.png", Image(400, 500, LOADING));
  }
  void WriteAllSheets() {
    // 96 by 96 pixels give two by two cells of 48.
    for (const char* name : {"tiles.png", "sprites.png", "objects.png", "effects.png"})
      folder.WritePicture(name, Sheet(96, 96));
  }
  const Image& Frame() { return game.backend->Frame(); }

  test::GameFolder folder;
  test::HeadlessGame game;
};

TEST_F(Assets, LoadingScreenOfTheFirstStep) {
  // Without tiles.png the load stops right after the first frame.
  EXPECT_FALSE(LoadGraphics());
  ASSERT_EQ(game.backend->FramesPresented(), 1);
  const Image& f = Frame();
  EXPECT_EQ(f.at(0, 0), LOADING);
  EXPECT_EQ(f.at(399, 499), LOADING);
  // The picture is 400 by 500, so column 400 is the first one beside it, and row 550 lies below
  // it.
  EXPECT_EQ(f.at(400, 100), 0u) << "cleared to black beside the loading picture";
  EXPECT_EQ(f.at(100, 550), 0u);
  // The bar is 160 by 17 at (20, 415); its right end is clear of the text.
  EXPECT_EQ(f.at(179, 415), BAR);
  // The last bar row is 415 + 17 - 1 = 431 and its last column 20 + 160 - 1 = 179. The next three
  // probes sit one pixel outside the right, left and bottom edges.
  EXPECT_EQ(f.at(179, 431), BAR);
  EXPECT_EQ(f.at(180, 415), LOADING);
  EXPECT_EQ(f.at(19, 420), LOADING);
  EXPECT_EQ(f.at(100, 432), LOADING);
  // Exact matches are counted, so blended glyph edges are left out. The low threshold proves that
  // text is there without fixing the shape of the font.
  int textPixels = 0;
  for (int y = 415; y < 432; ++y)
    for (int x = 20; x < 180; ++x) textPixels += f.at(x, y) == Rgb(200, 200, 200);
  EXPECT_GT(textPixels, 20) << "the step text is drawn in light grey on the bar";
}

TEST_F(Assets, MissingSheetShowsItsErrorAndStopsLoading) {
  // A step presents its frame before its sheet is read, so a failure at the third sheet leaves
  // three frames.
  struct Case {
    const char* missing;
    const char* message;
    int frames;
  } cases[] = {
      {"tiles.png", "Couldn't load tiles.", 1},
      {"sprites.png", "Couldn't load sprites.", 2},
      {"objects.png", "Couldn't load items.", 3},
      {"effects.png", "Couldn't load effects.", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    // A new client for each case starts the dialog and frame counts from zero.
    test::HeadlessGame fresh;
    // Writing the full set again restores the sheet that the previous case removed.
    WriteAllSheets();
    // The quest picture exists, so an empty questsImage below can only mean that loading stopped
    // before it.
    folder.WritePicture("quests.png", Image(10, 10, Rgb(1, 1, 1)));
    std::filesystem::remove(folder.Data(c.missing));
    const uint32_t start = fresh.backend->Now();

    EXPECT_FALSE(LoadGraphics());
    ASSERT_EQ(fresh.backend->Dialogs().size(), 1u);
    EXPECT_EQ(fresh.backend->Dialogs()[0].kind, HeadlessBackend::Dialog::MESSAGE);
    EXPECT_EQ(fresh.backend->Dialogs()[0].title, "Error");
    EXPECT_EQ(fresh.backend->Dialogs()[0].text, c.message);
    EXPECT_EQ(fresh.backend->FramesPresented(), c.frames);
    EXPECT_TRUE(images.questsImage.empty()) << "nothing after the failed sheet loads";
    EXPECT_TRUE(images.groundLayer.empty());
    // A failed load leaves the headless clock where it was, while the full load moves it by 200.
    EXPECT_EQ(fresh.backend->Now(), start);
  }
}

TEST_F(Assets, FullLoad) {
  WriteAllSheets();
  folder.WritePicture("quests.png", Image(30, 20, Rgb(1, 2, 3)));
  folder.WritePicture("night.png", Image(5, 5, Rgb(4, 5, 6)));
  const uint32_t start = game.backend->Now();

  ASSERT_TRUE(LoadGraphics());
  EXPECT_TRUE(game.backend->Dialogs().empty());
  EXPECT_EQ(game.backend->FramesPresented(), 5);
  // The last frame is the GUI step: a 760 pixel bar.
  EXPECT_EQ(Frame().at(779, 431), BAR);
  // The bar covers 20 to 20 + 760 - 1 = 779. Column 780 is past the 400 pixel loading picture too,
  // so it shows the cleared black.
  EXPECT_EQ(Frame().at(780, 431), 0u);
  EXPECT_EQ(images.questsImage.width(), 30);
  ASSERT_EQ(images.nightImage.width(), 5);
  EXPECT_EQ(images.nightImage.at(4, 4), Rgb(4, 5, 6));
  EXPECT_TRUE(images.cursorImage.empty()) << "a missing picture is silent and draws nothing";
  for (const Image* layer : {&images.groundLayer, &images.overlayLayer}) {
    // 1008 pixels are 21 cells of 48.
    EXPECT_EQ(layer->width(), 1008);
    EXPECT_EQ(layer->height(), 1008);
  }
  // The 96 pixel sheet is two cells wide, yet three columns are expected: the table is one column
  // larger than the sheet.
  EXPECT_EQ(sheets.tileCells.columns(), 3);
  EXPECT_EQ(sheets.itemCells.size(), 3u);
  EXPECT_EQ(game.backend->Now() - start, 200u);
}

TEST_F(Assets, SoundsLoadIntoTheirSlotsWithTheirVolumes) {
  for (const char* name : {"door.ogg", "footstep.ogg", "monsterdie.ogg", "register.ogg"})
    folder.WriteSound(name);
  LoadSounds();
  // Slots are collected in log order, so the comparison below checks the order of loading as well
  // as the set of slots.
  std::vector<int> loaded;
  for (const Event& e : game.backend->SoundLog()) {
    EXPECT_NE(e.kind, Event::PLAY) << "loading plays nothing";
    if (e.kind == Event::LOAD) loaded.push_back(e.slot);
    if (e.kind == Event::VOLUME) EXPECT_NE(e.slot, SOUND_NEWITEM) << "not loaded, not touched";
  }
  EXPECT_EQ(loaded,
            (std::vector<int>{SOUND_DOOR, SOUND_FOOTSTEP, SOUND_MONSTERDIE, SOUND_REGISTER}));
  // The door keeps full volume; the other three written sounds are set to half.
  EXPECT_EQ(game.backend->SlotVolume(SOUND_DOOR), 100);
  for (int slot : {SOUND_FOOTSTEP, SOUND_MONSTERDIE, SOUND_REGISTER})
    EXPECT_EQ(game.backend->SlotVolume(slot), 50) << slot;
  EXPECT_FALSE(Plat().sound->IsLoaded(SOUND_NEWITEM));
}

TEST_F(Assets, PlaySoundEffect) {
  folder.WriteSound("hit.ogg");
  LoadSounds();
  struct Case {
    bool soundOn;
    int slot;
    bool plays;
  } cases[] = {
      {true, SOUND_HIT, true},
      {false, SOUND_HIT, false},
      {true, SOUND_USE, false},  // never loaded
      {true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    prefs.soundOn = c.soundOn;
    // LoadSounds and the previous case leave events behind. Clearing the log just before the call
    // makes its size count this one effect.
    game.backend->ClearSoundLog();
    PlaySoundEffect(c.slot);
    const auto& log = game.backend->SoundLog();
    if (!c.plays) {
      EXPECT_TRUE(log.empty());
      continue;
    }
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].kind, Event::PLAY);
    EXPECT_EQ(log[0].slot, c.slot);
    EXPECT_FALSE(log[0].loop);
  }
}

TEST_F(Assets, SkyPictureIsScaledToTheView) {
  // Four different pixels show both the orientation and the scaling: each one must fill a block of
  // 384 by 288 in the 768 by 576 layer.
  Image sky(2, 2);
  sky.at(0, 0) = Rgb(10, 0, 0);
  sky.at(1, 0) = Rgb(20, 0, 0);
  sky.at(0, 1) = Rgb(30, 0, 0);
  sky.at(1, 1) = Rgb(40, 0, 0);
  folder.WritePicture("clouds.png", sky);
  std::vector<std::string> sections;
  SetCodeSectionObserver([&](const std::string& s) { sections.push_back(s); });

  world.mapHeader.skyImage = "clouds";
  LoadSky();
  // The observer holds a reference to the local vector, so it is removed before that vector goes
  // out of scope.
  SetCodeSectionObserver(nullptr);
  EXPECT_EQ(sections, std::vector<std::string>{"LOAD_SKY"});
  const Image& layer = images.skyLayer;
  ASSERT_EQ(layer.width(), 768);
  ASSERT_EQ(layer.height(), 576);
  EXPECT_EQ(layer.at(0, 0), Rgb(10, 0, 0));
  EXPECT_EQ(layer.at(383, 287), Rgb(10, 0, 0));
  // Columns 383 and 384 are neighbours across the seam. Both must have pure source colours, so the
  // scaling may not blend.
  EXPECT_EQ(layer.at(384, 287), Rgb(20, 0, 0));
  EXPECT_EQ(layer.at(383, 288), Rgb(30, 0, 0));
  EXPECT_EQ(layer.at(767, 575), Rgb(40, 0, 0));
}

// Going back to a map reuses its decoded sky; a file changed since is read
// again.
TEST_F(Assets, SkyPicturesAreReusedUntilTheirFileChanges) {
  const std::filesystem::path file = folder.Root() / "data" / "dusk.png";
  folder.WritePicture("dusk.png", Image(4, 4, Rgb(50, 60, 70)));
  world.mapHeader.skyImage = "dusk";
  LoadSky();
  ASSERT_EQ(images.skyLayer.at(10, 10), Rgb(50, 60, 70));

  // Same size and time, unreadable content: only a kept copy can show it.
  struct stat before {};
  ASSERT_EQ(stat(file.c_str(), &before), 0);
  // The stream is a temporary, closed at the end of this statement. Its last write therefore
  // happens before the times are put back below; a later flush would move them again.
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      << std::string(static_cast<size_t>(before.st_size), 'x');
  const timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  // Emptying the layer makes sure that the colour checked next was put there by the second load.
  images.skyLayer = Image();
  LoadSky();
  EXPECT_EQ(images.skyLayer.at(10, 10), Rgb(50, 60, 70));

  folder.WritePicture("dusk.png", Image(4, 4, Rgb(1, 2, 3)));
  // The new picture may well have the same size as the old one, so the time is set five seconds
  // ahead to make the change certain to show.
  const timespec later[2] = {before.st_atim, {before.st_mtim.tv_sec + 5, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), later, 0), 0);
  LoadSky();
  EXPECT_EQ(images.skyLayer.at(10, 10), Rgb(1, 2, 3));
}

TEST_F(Assets, SkyWithoutAPicture) {
  folder.WritePicture("clouds.png", Image(4, 4, Rgb(50, 60, 70)));
  // The path case would lead back to the clouds.png that exists in the data folder, so a blank
  // layer there shows that the name itself was turned down.
  struct Case {
    const char* name;
    bool exists;
  } cases[] = {
      {"", false},               // no sky: nothing left from the previous map
      {"fog", true},             // missing picture: a blank sky
      {"../data/clouds", true},  // a path, not a name: blank as well
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a sky that did load, so a layer left over from it would show up as a
    // wrong size or colour.
    world.mapHeader.skyImage = "clouds";
    LoadSky();
    ASSERT_FALSE(images.skyLayer.empty());
    world.mapHeader.skyImage = c.name;
    LoadSky();
    EXPECT_EQ(!images.skyLayer.empty(), c.exists);
    if (c.exists) {
      EXPECT_EQ(images.skyLayer.width(), 768);
      EXPECT_EQ(images.skyLayer.at(100, 100), 0u);
    }
  }
}

}  // namespace
}  // namespace arx
