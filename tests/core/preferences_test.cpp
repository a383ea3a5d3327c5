/*
 * Saves and loads preferences.ini in a scratch folder and compares the values in prefs.
 * ResetClientState stands between a save and the following load, so what comes back can only have
 * come from disk. Bad values and lines with unknown names are covered too, as is the way
 * SaveSettings and LoadSettings carry the same values along.
 */
#include "core/preferences.h"

#include <gtest/gtest.h>

#include <string>

#include "core/ClientGlobals.h"
#include "core/settings.h"
#include "support/work_folder.h"

namespace arx {
namespace {

using test::WorkFolder;

// prefs is global, so it is reset on both sides of a test.
class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetClientState(); }
  void TearDown() override { ResetClientState(); }
  WorkFolder folder_;
};

TEST_F(PreferencesTest, RoundTripKeepsValuesAndUnknownLines) {
  // CR LF and plain LF are mixed; a CR left on the 40 would be trailing text and make it a bad
  // value.
  WorkFolder::Write(
      "preferences.ini",
      "music_volume=40\r\nwindow_theme=dark\n# a note of the player\neffects_volume=80\n"
      "muted=1\nchat_log_to_disk=0\nfullscreen=1\nwindow_scale=2\n");
  LoadPreferences();
  EXPECT_EQ(prefs.musicVolume, 40);
  EXPECT_EQ(prefs.effectsVolume, 80);
  EXPECT_TRUE(prefs.muted);
  EXPECT_FALSE(prefs.chatLogToDisk);
  EXPECT_TRUE(prefs.fullscreen);
  EXPECT_EQ(prefs.windowScale, 2);

  prefs.musicVolume = 55;
  prefs.fullscreen = false;
  ASSERT_TRUE(SavePreferences());
  const std::string saved = WorkFolder::Read("preferences.ini");
  EXPECT_NE(saved.find("music_volume=55\n"), std::string::npos);
  EXPECT_NE(saved.find("window_theme=dark\n"), std::string::npos);
  EXPECT_NE(saved.find("# a note of the player\n"), std::string::npos);

  ResetClientState();
  LoadPreferences();
  EXPECT_EQ(prefs.musicVolume, 55);
  EXPECT_EQ(prefs.effectsVolume, 80);
  EXPECT_TRUE(prefs.muted);
  EXPECT_FALSE(prefs.chatLogToDisk);
  EXPECT_FALSE(prefs.fullscreen);
  EXPECT_EQ(prefs.windowScale, 2);
  // Written back once, not once more per save.
  ASSERT_TRUE(SavePreferences());
  const std::string again = WorkFolder::Read("preferences.ini");
  // A second copy of the line would give two different positions.
  EXPECT_EQ(again.find("window_theme=dark"), again.rfind("window_theme=dark"));
}

TEST_F(PreferencesTest, BadValuesKeepTheDefault) {
  struct Case {
    const char* line;
  } cases[] = {{"music_volume=101"}, {"music_volume=-1"}, {"music_volume=4x"},
               {"music_volume="},    {"muted=2"},         {"music_volume=99999999999"},
               {"window_scale=3"},   {"window_scale=0"}};
  // One bad line per round: out of range (101, -1), trailing text (4x), empty, or too large for 32
  // bits (99999999999). All three fields are checked each time, so a bad line must not spill into
  // another field either.
  for (const Case& c : cases) {
    ResetClientState();
    WorkFolder::Write("preferences.ini", std::string(c.line) + "\n");
    LoadPreferences();
    EXPECT_EQ(prefs.musicVolume, 100) << c.line;
    EXPECT_FALSE(prefs.muted) << c.line;
    EXPECT_EQ(prefs.windowScale, 1) << c.line;
    // A known name with a bad value is not kept as an unknown line.
    EXPECT_TRUE(prefs.otherPreferenceLines.empty()) << c.line;
  }
}

TEST_F(PreferencesTest, SavedBesideTheSettingsWhichKeepTheirLines) {
  prefs.effectsVolume = 30;
  SaveSettings();
  const std::string settings = WorkFolder::Read("settings.ini");
  int lines = 0;
  for (char c : settings) lines += c == '\n';
  // settings.ini keeps its 26 lines; the volume travels in preferences.ini, which is saved and
  // loaded along with it.
  EXPECT_EQ(lines, 26);
  ResetClientState();
  LoadSettings();
  EXPECT_EQ(prefs.effectsVolume, 30);
}

}  // namespace
}  // namespace arx
