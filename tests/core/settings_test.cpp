/*
 * Checks what SaveSettings writes to settings.ini and ignorelist.ini and what LoadSettings makes
 * of complete, short and missing files. settings.ini has no names in it: a line's position decides
 * what it means, so much of the code counts lines. Password sealing with its key file and saves
 * that fail are tested as well. Each test runs in its own temporary folder and changes the
 * process's working folder, environment and global state, which TearDown puts back.
 */
#include "core/settings.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/ClientGlobals.h"
#include "core/settings_password.h"

namespace arx {
namespace {

namespace fs = std::filesystem;

// Runs each test in a fresh working folder, with the key folder inside it.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetClientState();
    std::string pattern = (fs::temp_directory_path() / "arx-settings-XXXXXX").string();
    // mkdtemp replaces the six X in place, so pattern holds the real name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    oldFolder_ = fs::current_path();
    fs::current_path(folder_);
    // Copied before setenv, which may invalidate the pointer getenv returned.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME")) oldXdg_ = xdg;
    // Tells an unset variable from an empty one, so TearDown can restore either.
    hadXdg_ = std::getenv("XDG_CONFIG_HOME") != nullptr;
    setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
  }

  void TearDown() override {
    // Leaves the folder before it is deleted, or the process would be left in a working folder
    // that is gone.
    fs::current_path(oldFolder_);
    if (hadXdg_) {
      setenv("XDG_CONFIG_HOME", oldXdg_.c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
    fs::remove_all(folder_);
    ResetClientState();
  }

  static void Write(const std::string& name, const std::string& content) {
    std::ofstream(name, std::ios::binary) << content;
  }
  static std::string Read(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::vector<std::string> SavedLines(const std::string& name) {
    const std::string content = Read(name);
    std::vector<std::string> lines;
    size_t start = 0;
    // Each find starts behind the previous CR LF. Text after the last one is not a line: for
    // "a\r\nb" start stops at 3 of 4, and the check below reports it.
    for (size_t end; (end = content.find("\r\n", start)) != std::string::npos; start = end + 2) {
      lines.push_back(content.substr(start, end - start));
    }
    EXPECT_EQ(start, content.size()) << "every line ends with CR LF";
    return lines;
  }
  // The first `count` lines of a complete file, joined with `ending`.
  static std::string FileOf(int count, const std::string& ending = "\r\n") {
    // By index: 0 to 11 macros, 12 sound, 13 music, 14 save password, 15 sky, 16 night, 17 name,
    // 18 password, 19 to 22 quick slots, 23 last skill, 24 chat lines, 25 auto-reject. The loop
    // below does not check count, so it must not exceed these 26.
    const std::vector<std::string> full{
        "m1",        "m2",  "m3",          "m4",  "m5", "m6",        "m7", "m8", "m9",
        "m10",       "m11", "/say twelve", "0",   "0",  "1",         "1",  "1",  "Hero",
        "plainpass", "5",   "-1",          " 12", "x",  "Fire Bolt", "9",  "1"};
    std::string out;
    for (int i = 0; i < count; ++i) out += full[i] + ending;
    return out;
  }

  fs::path folder_;
  fs::path oldFolder_;
  std::string oldXdg_;
  bool hadXdg_ = false;
};

TEST_F(SettingsTest, MissingFilesKeepTheDefaults) {
  LoadSettings();
  EXPECT_TRUE(prefs.soundOn && prefs.musicOn && prefs.skyOn && prefs.nightOn);
  EXPECT_FALSE(prefs.savePassword);
  EXPECT_FALSE(prefs.autoRejectInvites);
  EXPECT_EQ(prefs.chatLines, 6);
  for (const std::string& macro : prefs.macros) EXPECT_EQ(macro, "");
  EXPECT_EQ(session.userName, "");
  EXPECT_TRUE(prefs.ignoreList.empty());
}

// A new character carries its four consumables in slots 0..3: a first run
// binds quick items 1..4 to them one each, and its first save keeps that.
TEST_F(SettingsTest, AFirstRunBindsEachQuickItemToItsOwnSlot) {
  LoadSettings();
  EXPECT_EQ(prefs.quickSlots, (std::array<int32_t, 4>{0, 1, 2, 3}));
  SaveSettings();
  const std::vector<std::string> lines = SavedLines("settings.ini");
  ASSERT_EQ(lines.size(), 26u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 19, lines.begin() + 23),
            (std::vector<std::string>{"0", "1", "2", "3"}));
}

TEST_F(SettingsTest, FullFileWithEitherLineEnding) {
  for (const std::string ending : {"\r\n", "\n"}) {
    ResetClientState();
    Write("settings.ini", FileOf(26, ending));
    LoadSettings();
    EXPECT_EQ(prefs.macros[0], "m1");
    EXPECT_EQ(prefs.macros[11], "/say twelve");
    EXPECT_FALSE(prefs.soundOn);
    EXPECT_FALSE(prefs.musicOn);
    EXPECT_TRUE(prefs.savePassword);
    EXPECT_TRUE(prefs.skyOn && prefs.nightOn);
    EXPECT_EQ(session.userName, "Hero");
    EXPECT_EQ(session.password, "plainpass");
    // "-1" is kept, " 12" loses its blank and "x" reads as 0.
    EXPECT_EQ(prefs.quickSlots, (std::array<int32_t, 4>{5, -1, 12, 0}));
    EXPECT_EQ(prefs.lastSkill, "Fire Bolt");
    EXPECT_EQ(prefs.chatLines, 9);
    EXPECT_TRUE(prefs.autoRejectInvites);
  }
}

TEST_F(SettingsTest, ShortFilesFromOlderClients) {
  // 24 lines: the chat height and the auto-reject switch keep their values.
  prefs.chatLines = 6;
  Write("settings.ini", FileOf(24));
  LoadSettings();
  EXPECT_EQ(prefs.chatLines, 6);
  EXPECT_FALSE(prefs.autoRejectInvites);
  EXPECT_EQ(prefs.lastSkill, "Fire Bolt");

  // 12 lines: everything after the macros reads as an empty line.
  ResetClientState();
  // None of these is a default, so a field the load skipped can be told from one it read as empty:
  // the name is emptied and the quick slots go to 0, while chat lines stay at 3.
  session.userName = "stale";
  prefs.quickSlots = {1, 2, 3, 4};
  prefs.chatLines = 3;
  Write("settings.ini", FileOf(12));
  LoadSettings();
  EXPECT_EQ(prefs.macros[11], "/say twelve");
  // An empty line means on for sound and music but off for sky, night and the saved password.
  EXPECT_TRUE(prefs.soundOn && prefs.musicOn);
  EXPECT_FALSE(prefs.skyOn || prefs.nightOn || prefs.savePassword);
  EXPECT_EQ(session.userName, "");
  EXPECT_EQ(prefs.quickSlots, (std::array<int32_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(prefs.chatLines, 3);

  // 5 lines: the missing macros are left as they were.
  ResetClientState();
  prefs.macros[7] = "kept";
  Write("settings.ini", FileOf(5));
  LoadSettings();
  EXPECT_EQ(prefs.macros[4], "m5");
  EXPECT_EQ(prefs.macros[7], "kept");
}

TEST_F(SettingsTest, SoundLineReadsAsANumber) {
  struct Case {
    const char* line;
    bool on;
  };
  // An empty line counts as on. The others read as a number, where a blank or "abc" gives 0, off,
  // and 7 or -1 is not zero, on.
  for (const Case& c : {Case{"1", true}, Case{"0", false}, Case{"abc", false}, Case{"", true},
                        Case{" ", false}, Case{"  7", true}, Case{"-1", true}}) {
    ResetClientState();
    std::string file = FileOf(12) + c.line + "\r\n" + c.line + "\r\n";
    Write("settings.ini", file);
    LoadSettings();
    EXPECT_EQ(prefs.soundOn, c.on) << '"' << c.line << '"';
    EXPECT_EQ(prefs.musicOn, c.on) << '"' << c.line << '"';
  }
}

TEST_F(SettingsTest, SaveWritesTwentySixLinesAndLoadsBack) {
  for (int i = 0; i < 12; ++i) prefs.macros[i] = "macro " + std::to_string(i + 1);
  prefs.soundOn = false;
  prefs.musicOn = true;
  prefs.savePassword = true;
  prefs.skyOn = false;
  prefs.nightOn = true;
  session.userName = "Hero";
  // The password the server last accepted for this account.
  session.rememberedName = "Hero";
  // The password that gets saved is this remembered one; session.password is not set here and
  // receives it only on loading.
  session.rememberedPassword = "s3cret pass";
  prefs.quickSlots = {3, 0, 32, 7};
  prefs.lastSkill = "Heal";
  prefs.chatLines = 10;
  prefs.autoRejectInvites = true;
  SaveSettings();

  const std::vector<std::string> lines = SavedLines("settings.ini");
  ASSERT_EQ(lines.size(), 26u);
  EXPECT_EQ(lines[0], "macro 1");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 12, lines.begin() + 18),
            (std::vector<std::string>{"0", "1", "1", "0", "1", "Hero"}));
  EXPECT_TRUE(IsProtectedPassword(lines[18])) << lines[18];
  EXPECT_EQ(Read("settings.ini").find("s3cret"), std::string::npos);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 19, lines.end()),
            (std::vector<std::string>{"3", "0", "32", "7", "Heal", "10", "1"}));

  ResetClientState();
  LoadSettings();
  EXPECT_EQ(prefs.macros[11], "macro 12");
  EXPECT_FALSE(prefs.soundOn);
  EXPECT_FALSE(prefs.skyOn);
  EXPECT_TRUE(prefs.savePassword);
  EXPECT_EQ(session.password, "s3cret pass");
  EXPECT_EQ(prefs.quickSlots, (std::array<int32_t, 4>{3, 0, 32, 7}));
  EXPECT_EQ(prefs.chatLines, 10);
  EXPECT_TRUE(prefs.autoRejectInvites);
}

TEST_F(SettingsTest, PasswordIsNotRememberedWhenSavingIsOff) {
  session.userName = session.rememberedName = "Hero";
  session.rememberedPassword = "s3cret";
  prefs.savePassword = false;
  SaveSettings();
  // The line stays, empty, so the quick slots after it keep their positions.
  EXPECT_EQ(SavedLines("settings.ini").at(18), "");
  ResetClientState();
  LoadSettings();
  EXPECT_EQ(session.password, "");
}

TEST_F(SettingsTest, ClearTextPasswordFromOlderFileIsProtectedOnNextSave) {
  Write("settings.ini", FileOf(26));
  LoadSettings();
  ASSERT_EQ(session.password, "plainpass");
  ASSERT_TRUE(prefs.savePassword);

  // No remembered name or password is set by hand: what the load took from the old file is enough
  // for this save to seal it.
  SaveSettings();
  EXPECT_EQ(Read("settings.ini").find("plainpass"), std::string::npos);
  ResetClientState();
  LoadSettings();
  EXPECT_EQ(session.password, "plainpass");

  prefs.savePassword = false;
  SaveSettings();
  EXPECT_EQ(SavedLines("settings.ini").at(18), "");
}

TEST_F(SettingsTest, KeyFileIsPrivateAndAnotherKeyOpensNothing) {
  const std::string sealed = ProtectPassword("pw");
  ASSERT_TRUE(IsProtectedPassword(sealed));
  EXPECT_NE(ProtectPassword("pw"), sealed) << "each sealing uses a fresh nonce";

  const fs::path key = folder_ / "config" / "arx" / "password.key";
  struct stat info {};
  ASSERT_EQ(stat(key.c_str(), &info), 0);
  // The mask keeps the permission bits: read and write for the owner, nothing for others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(UnprotectPassword(sealed), "pw");

  // Damaged text or a lost key gives no password, never the sealed text.
  std::string damaged = sealed;
  // Third character from the end, changed to one that surely differs: A becomes B, everything else
  // A.
  damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == 'A' ? 'B' : 'A';
  EXPECT_EQ(UnprotectPassword(damaged), "");
  EXPECT_EQ(UnprotectPassword(sealed.substr(0, sealed.size() / 2)), "");
  // With the key gone the sealed text cannot be opened, and the new key made below does not bring
  // it back.
  fs::remove(key);
  EXPECT_EQ(UnprotectPassword(sealed), "");
  ProtectPassword("other");  // makes a new key
  EXPECT_EQ(UnprotectPassword(sealed), "");
}

TEST_F(SettingsTest, IgnoreListIsLowerCasedAndTrimmed) {
  // Blanks are cut on both sides, an empty line stays as an empty entry, and the last line counts
  // without a line ending. Byte C9 becoming E9 is É to é in Latin-1, so lower-casing goes beyond
  // ASCII.
  Write("ignorelist.ini", " Bob \r\nALICE\n\r\n  \xC9lise");
  LoadSettings();
  EXPECT_EQ(prefs.ignoreList, (std::vector<std::string>{"bob", "alice", "", "\xE9lise"}));

  prefs.ignoreList = {"bob", "carol"};
  SaveSettings();
  EXPECT_EQ(Read("ignorelist.ini"), "bob\r\ncarol\r\n");
  // An empty list must empty the file too, or the old names would return on the next load.
  prefs.ignoreList.clear();
  SaveSettings();
  EXPECT_EQ(Read("ignorelist.ini"), "");
}

TEST_F(SettingsTest, SaveThatFailsPartWayLeavesTheOldFiles) {
  prefs.ignoreList = {"bob"};
  prefs.macros[0] = std::string(400, 'm');  // well past the size limit below
  SaveSettings();
  // Kept for comparison; the values set next differ and exceed 64 bytes in both files, so neither
  // can be written in full.
  const std::string oldSettings = Read("settings.ini");
  const std::string oldIgnore = Read("ignorelist.ini");

  prefs.macros[0] = std::string(500, 'n');
  prefs.ignoreList = {std::string(500, 'z')};
  // The system stops every write beyond 64 bytes of a file.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // Only the soft limit is lowered, since a process may raise that again up to the hard limit.
  small.rlim_cur = 64;
  // Going over the limit sends SIGXFSZ, which by default ends the process. Ignored, it leaves the
  // write to fail with an error. It must be ignored before the limit drops and stay so until the
  // limit is back.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  SaveSettings();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(Read("settings.ini"), oldSettings);
  EXPECT_EQ(Read("ignorelist.ini"), oldIgnore);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder_)) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator gives no fixed order.
  std::sort(names.begin(), names.end());
  // The small preferences file fits under the limit and is written.
  EXPECT_EQ(names, (std::vector<std::string>{"ignorelist.ini", "preferences.ini", "settings.ini"}))
      << "no temporary file is left behind";
}

TEST_F(SettingsTest, OneFileThatCannotBeReplacedDoesNotStopTheOther) {
  // A folder under that name cannot be replaced by a file, so this half of the save fails while
  // ignorelist.ini still has to be written.
  fs::create_directory("settings.ini");
  prefs.ignoreList = {"bob"};
  SaveSettings();
  EXPECT_TRUE(fs::is_directory("settings.ini"));
  EXPECT_EQ(Read("ignorelist.ini"), "bob\r\n");
}

}  // namespace
}  // namespace arx
