// The player's comforts: volume by command and key, recall of sent lines,
// screenshots and the key list.
#include "ui/comforts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "chat_line_fixture.h"
#include "common/png_io.h"
#include "core/assets.h"
#include "core/chat_log.h"
#include "core/preferences.h"
#include "core/volume.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "support/work_folder.h"
#include "ui/game_input.h"
#include "ui/key_list.h"
#include "ui/window_mode.h"

namespace arx::test {
namespace {

using ComfortsTest = ChatLineTest;

TEST_F(ComfortsTest, VolumeCommandsSetShowAndRememberTheLevels) {
  struct Case {
    const char* line;
    int music, effects;
    bool muted;
    const char* said;
  };
  // A null `said` marks a command that is refused with the usage line and changes nothing. "4O"
  // ends in the letter O, so it is no number; 101 and -5 lie just outside or below the range of 0
  // to 100.
  const Case cases[] = {
      {"/volume", 100, 100, false, "Music volume: 100. Effects volume: 100. @13"},
      {"/volume music 40", 40, 100, false, "Music volume: 40. Effects volume: 100. @13"},
      {"/Volume EFFECTS 0", 100, 0, false, "Music volume: 100. Effects volume: 0. @13"},
      {"/volume effects 100", 100, 100, false, "Music volume: 100. Effects volume: 100. @13"},
      {"/volume mute", 100, 100, true, "Music volume: 100. Effects volume: 100. Muted. @13"},
      {"/volume music 101", 100, 100, false, nullptr},
      {"/volume music -5", 100, 100, false, nullptr},
      {"/volume music", 100, 100, false, nullptr},
      {"/volume music 4O", 100, 100, false, nullptr},
      {"/volume loud 40", 100, 100, false, nullptr},
      {"/volume mute 1", 100, 100, false, nullptr},
  };
  for (const Case& c : cases) {
    ResetClientState();
    // The recorded volumes belong to the fixture's sound service, so they are emptied here for
    // each row; otherwise the check that a refused command sets no volume would see those of the
    // row before.
    sound.volumes.clear();
    Submit(c.line);
    EXPECT_EQ(prefs.musicVolume, c.music) << c.line;
    EXPECT_EQ(prefs.effectsVolume, c.effects) << c.line;
    EXPECT_EQ(prefs.muted, c.muted) << c.line;
    if (c.said != nullptr) {
      EXPECT_EQ(LastChatLine(), c.said) << c.line;
    } else {
      EXPECT_EQ(LastChatLine().substr(0, 10), "Use /volum") << c.line;
      EXPECT_TRUE(sound.volumes.empty()) << c.line;
    }
  }
}

TEST_F(ComfortsTest, EveryLoadedSlotGetsItsLevelAtOnceAndTheLevelsAreRemembered) {
  Submit("/volume music 40");
  Submit("/volume effects 80");
  // Music and the effects keep their own levels under the player's volume:
  // the door is the one effect at full level.
  EXPECT_EQ(sound.volumes[SOUND_MUSIC], 20);
  // The player's volume scales the slot's own level: 80 gives 40 here, so a hit plays at half,
  // while the door gets the full 80. Music at 40 gives 20 in the same way.
  EXPECT_EQ(sound.volumes[SOUND_HIT], 40);
  EXPECT_EQ(sound.volumes[SOUND_DOOR], 80);
  Submit("/volume mute");
  for (int slot : {SOUND_MUSIC, SOUND_HIT, SOUND_DOOR, SOUND_USE})
    EXPECT_EQ(sound.volumes[slot], 0) << slot;

  // The reset drops the levels held in memory, so the values expected below can only come from
  // what the commands saved.
  ResetClientState();
  LoadPreferences();
  EXPECT_EQ(prefs.musicVolume, 40);
  EXPECT_EQ(prefs.effectsVolume, 80);
  EXPECT_TRUE(prefs.muted);
  // The same command also takes the mute off again, and the door returns to the remembered 80
  // without a new level being given.
  Submit("/volume mute");
  EXPECT_EQ(sound.volumes[SOUND_DOOR], 80);
}

TEST_F(ComfortsTest, VolumeKeysStepAndClampAndMute) {
  // Both levels start 5 from an end of the range, so one step must stop there: effects go from 95
  // to 100 and music from 5 to 0.
  prefs.effectsVolume = 95;
  prefs.musicVolume = 5;
  keys.released.insert(KEY_PAD_PLUS);
  ComfortKeys();
  EXPECT_EQ(prefs.effectsVolume, 100);
  // With Shift held the pad keys change the music instead of the effects.
  keys.held.insert(KEY_RIGHT_SHIFT);
  keys.released.insert(KEY_PAD_MINUS);
  ComfortKeys();
  EXPECT_EQ(prefs.musicVolume, 0);
  EXPECT_EQ(sound.volumes[SOUND_MUSIC], 0);
  keys.held.clear();
  keys.released.insert(KEY_PAUSE);
  ComfortKeys();
  EXPECT_TRUE(prefs.muted);
  EXPECT_EQ(sound.volumes[SOUND_DOOR], 0);
  // Muting silences the slots but keeps the levels, so the line still shows effects at 100 while
  // the door's slot is at 0.
  EXPECT_EQ(LastChatLine(), "Music volume: 0. Effects volume: 100. Muted. @13");
}

TEST_F(ComfortsTest, VolumeKeysAreNoGameKeys) {
  // None of them types on the chat line, walks or sends anything.
  Own(5, 5);
  // Home and End recall sent lines, but nothing has been sent yet, so they too must leave the line
  // empty.
  for (int key : {KEY_PAD_PLUS, KEY_PAD_MINUS, KEY_PAUSE, KEY_HOME, KEY_END}) {
    keys.held = {key};
    keys.released.clear();
    GameKeyboardKeys();
    EXPECT_EQ(ui.chatLine, "") << key;
    EXPECT_TRUE(Sent().empty()) << key;
  }
}

// Alt+Enter acts once per press and its Enter is not taken as Enter too:
// nothing is said, nothing picked up. Scroll Lock doubles the window where
// the screen has room. Both are remembered.
TEST_F(ComfortsTest, WindowKeysSwitchTheModeAndAreRemembered) {
  Own(5, 5);
  ui.chatLine = "hello";
  struct Pass {
    std::set<int> held, released;
    bool fullscreen;
  } passes[] = {
      {{KEY_LEFT_ALT}, {}, false},
      {{KEY_LEFT_ALT, KEY_ENTER}, {}, true},
      {{KEY_LEFT_ALT, KEY_ENTER}, {}, true},  // still held: once per press
      {{}, {KEY_ENTER}, true},                // Alt let go first, then Enter
      {{KEY_RIGHT_ALT, KEY_PAD_ENTER}, {}, false},
      {{KEY_RIGHT_ALT}, {KEY_PAD_ENTER}, false},
  };
  int n = 0;
  for (const Pass& p : passes) {
    keys.held = p.held;
    keys.released = p.released;
    // The game keys run before the comfort keys, so they must leave the Enter of Alt+Enter alone
    // by themselves. Taking its release as a plain Enter would send "hello" and empty the line,
    // even on the pass where Alt is already up.
    GameKeyboardKeys();
    ComfortKeys();
    EXPECT_EQ(window.fullscreen, p.fullscreen) << "pass " << n;
    EXPECT_EQ(prefs.fullscreen, p.fullscreen) << "pass " << n;
    EXPECT_EQ(ui.chatLine, "hello") << "pass " << n;
    ++n;
  }
  EXPECT_TRUE(Sent().empty());

  keys.held.clear();
  keys.released = {KEY_SCROLL_LOCK};
  ComfortKeys();
  EXPECT_EQ(prefs.windowScale, 2);
  EXPECT_EQ(window.width, 1600);
  EXPECT_EQ(window.height, 1192);

  // Loading after a reset shows what was saved: the doubled scale, and fullscreen off, since the
  // second Alt+Enter had switched it back.
  ResetClientState();
  LoadPreferences();
  EXPECT_EQ(prefs.windowScale, 2);
  EXPECT_FALSE(prefs.fullscreen);
}

// No room for 1600 x 1192 on 1920 x 1080: each press says so, and the size,
// the preference and the file stay as they were.
TEST_F(ComfortsTest, ScrollLockWithoutRoomChangesAndSavesNothing) {
  window.screenWidth = 1920;
  window.screenHeight = 1080;
  // Saving first gives a file to compare with, so a press that writes a changed preference shows
  // up as a difference in its text.
  ASSERT_TRUE(SavePreferences());
  const std::string saved = WorkFolder::Read(PREFERENCES_FILE);
  for (int press = 1; press <= 2; ++press) {
    SCOPED_TRACE(press);
    // An empty log before each press means the second press has to give its own message.
    ui.chatLog.clear();
    keys.released = {KEY_SCROLL_LOCK};
    ComfortKeys();
    EXPECT_EQ(LastChatLine(), "The screen has no room for a double-size window. @15");
    EXPECT_EQ(prefs.windowScale, 1);
    EXPECT_EQ(window.width, 800);
    EXPECT_EQ(window.height, 596);
    EXPECT_EQ(WorkFolder::Read(PREFERENCES_FILE), saved);
  }
}

TEST_F(ComfortsTest, TheRememberedModeAndSmallAreAppliedAtStart) {
  struct Case {
    bool fullscreen, small;
    int scale;
    bool wantFullscreen;
    int width, height;
  } cases[] = {
      {false, false, 1, false, 800, 596},
      {false, false, 2, false, 1600, 1192},
      {false, true, 2, false, 400, 300},
      {true, false, 2, true, 800, 596},
  };
  for (const Case& c : cases) {
    // A fresh window for each row keeps the size set by the row before from passing for this row's
    // result. The small window wins over a scale of 2, and fullscreen leaves the window's size at
    // 800 x 596.
    window = ScriptedWindow{};
    prefs.fullscreen = c.fullscreen;
    prefs.windowScale = c.scale;
    session.smallWindow = c.small;
    ApplyWindowMode();
    EXPECT_EQ(window.fullscreen, c.wantFullscreen) << c.small << c.scale;
    EXPECT_EQ(window.width, c.width) << c.small << c.scale;
    EXPECT_EQ(window.height, c.height) << c.small << c.scale;
  }
  // Scroll Lock leaves -small for the size the preference holds.
  prefs.fullscreen = false;
  session.smallWindow = true;
  ApplyWindowMode();
  keys.released = {KEY_SCROLL_LOCK};
  ComfortKeys();
  EXPECT_FALSE(session.smallWindow);
  // The scale was already 2 from the last row of the table, and this press leaves it there: it
  // only ends the small window.
  EXPECT_EQ(prefs.windowScale, 2);
  EXPECT_EQ(window.width, 1600);
}

TEST_F(ComfortsTest, SentLinesComeBackNewestFirstThenEmpty) {
  Own(5, 5);
  // The repeated "third" is kept once, so the sent lines are "first", "/who", "third". Home stops
  // at the oldest and End goes forward again, past the newest to an empty line.
  for (const char* line : {"first", "/who", "third", "third"}) Submit(line);
  // Plays one key release through one pass of the game keys and gives the chat line that results.
  auto press = [this](int key) {
    keys.released.insert(key);
    GameKeyboardKeys();
    return ui.chatLine;
  };
  EXPECT_EQ(press(KEY_END), "");
  EXPECT_EQ(press(KEY_HOME), "third");
  EXPECT_EQ(press(KEY_HOME), "/who");
  EXPECT_EQ(press(KEY_HOME), "first");
  EXPECT_EQ(press(KEY_HOME), "first");
  EXPECT_EQ(press(KEY_END), "/who");
  EXPECT_EQ(press(KEY_END), "third");
  EXPECT_EQ(press(KEY_END), "");
  // A recalled line sent again starts the recall over from the newest.
  press(KEY_HOME);
  press(KEY_HOME);
  // Two presses of Home have put "/who" on the line. Sending it makes it the newest, so the next
  // Home gives "/who" again and the one after it "third".
  SubmitChatLine();
  EXPECT_EQ(press(KEY_HOME), "/who");
  EXPECT_EQ(press(KEY_HOME), "third");
}

TEST_F(ComfortsTest, OnlyTheLastFiftySentLinesAreKept) {
  Own(5, 5);
  for (int n = 1; n <= 60; ++n) Submit("line " + std::to_string(n));
  ASSERT_EQ(ui.sentLines.size(), SENT_LINE_LIMIT);
  // Sixty sent lines leave numbers 11 to 60, and sixty recalls go ten presses beyond the oldest,
  // which must stay on the line.
  for (int n = 0; n < 60; ++n) RecallSentLine(true);
  EXPECT_EQ(ui.chatLine, "line 11");
}

TEST_F(ComfortsTest, KeyListShowsEveryRowOfTheTableWrappedToTheViewer) {
  images.infoBarMidImage = Image(320, 20);  // 300 pixels of text
  Submit("/keys");
  ASSERT_TRUE(ui.textViewerOpen);
  std::vector<std::string> lines;
  // Field counts from 1, so field 1, the heading, lands in lines[0]. A key list longer than 200
  // lines would lose its end here and fail the comparison below.
  for (int n = 1; n <= 200; ++n) lines.push_back(Field(ui.viewerText, '\x02', n));
  EXPECT_EQ(lines[0], "- Keys -");
  // Each entry starts a line; its continuation lines are indented; joined,
  // they give the row without the README's marks.
  size_t at = 1;
  for (const KeyAction& row : KEY_ACTIONS) {
    ASSERT_LT(at, lines.size());
    std::string joined = lines[at];
    // The step to the next line comes before the test, so the loop ends with `at` on the first
    // line of the next entry. The four spaces of indent become the one space at which the row was
    // wrapped.
    while (++at < lines.size() && lines[at].starts_with("    "))
      joined += " " + lines[at].substr(4);
    std::string expected = std::string(row.input) + " - " + std::string(row.action);
    std::erase(expected, '`');
    EXPECT_EQ(joined, expected);
  }
  // A line without a space has nowhere to break, so it may be wider than the viewer and is left
  // out of the check.
  for (const std::string& line : lines)
    if (line.find(' ') != std::string::npos) EXPECT_LE(fonts.TextWidth(0, line), 300) << line;
}

// The README's table in "How to play" is this table, row for row.
TEST(KeyListTest, ReadmeTableIsTheKeyTable) {
  std::ifstream in(std::string(ARX_SOURCE_DIR) + "/README.md");
  ASSERT_TRUE(in);
  std::vector<std::string> rows;
  std::string line;
  bool inTable = false;
  while (std::getline(in, line)) {
    if (line == "| Input | What it does |") {
      inTable = true;
      continue;
    }
    // Text before the heading row and the separator row are skipped. The first line after them
    // that is no table row ends the reading, so later tables in the README do not count.
    if (!inTable || line == "|---|---|") continue;
    if (!line.starts_with("|")) break;
    rows.push_back(line);
  }
  std::vector<std::string> expected;
  for (const KeyAction& row : KEY_ACTIONS)
    expected.push_back("| " + std::string(row.input) + " | " + std::string(row.action) + " |");
  EXPECT_EQ(rows, expected);
}

TEST(ScreenshotTest, TheSavedFileDecodesToTheFrame) {
  // Screenshots are saved under a relative path, so the working folder must be in place before the
  // first one is taken.
  WorkFolder folder;
  ResetClientState();
  auto backend = CreateHeadless();
  ASSERT_TRUE(backend->Init());
  SetPlatform(backend->platform());
  ASSERT_TRUE(Plat().screen->Open(SCREEN_WIDTH, SCREEN_HEIGHT));
  Image& frame = Plat().screen->BackBuffer();
  // Each channel depends on the position in its own way: pixel (3, 5) gets 3, 5 and 3 ^ 5 = 6.
  // Swapped channels, or rows taken for columns, would therefore show as differing pixels.
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) frame.at(x, y) = Rgb(x & 255, y & 255, (x ^ y) & 255);

  const std::time_t when = 1765800000;
  // Both pictures are taken for the same time, so the time alone cannot name them; the second must
  // get another name and not replace the first.
  const std::string first = TakeScreenshot(when);
  const std::string second = TakeScreenshot(when);
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first.starts_with("screenshots/arx-"));
  EXPECT_NE(first, second);
  EXPECT_EQ(ui.chatLog.at(0).text, "Screenshot saved as " + second + ".");

  Image saved;
  ASSERT_TRUE(LoadPng(first, saved));
  ASSERT_EQ(saved.width(), frame.width());
  ASSERT_EQ(saved.height(), frame.height());
  // Differences are counted and checked once, so a wrong picture gives one failure and not one for
  // each pixel.
  int differing = 0;
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) differing += saved.at(x, y) != frame.at(x, y);
  EXPECT_EQ(differing, 0);

  // A folder that cannot be made is said in the chat, and the game goes on.
  std::filesystem::remove_all("screenshots");
  // A plain file now has the folder's name, so the folder cannot be made. The real folder had to
  // be removed first to free that name.
  WorkFolder::Write("screenshots", "a file in the way");
  EXPECT_EQ(TakeScreenshot(when), "");
  EXPECT_EQ(ui.chatLog.at(0).colour, CHAT_ERROR);
  backend->Shutdown();
  // This test has no fixture to clean up after it, so it clears the shared client state itself for
  // the tests that follow.
  ResetClientState();
}

}  // namespace
}  // namespace arx::test
