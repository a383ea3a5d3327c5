/*
 * Feeds keys and clicks to the text viewer and checks paging, picking and closing. The title line
 * of viewerText decides what a click on a row means: a guild list sends a message for that name,
 * an ignore list offers to remove it, and the other texts here just page on. viewerTop is the
 * first line shown, counted from 1, and guildPickMode chooses the guild message.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/chat_log.h"
#include "panel_fixture.h"
#include "platform/keys.h"
#include "ui/ClientInput.h"

namespace arx::test {
namespace {

using Msgs = std::vector<std::string>;

// Puts byte 2 between the fields and none after the last. An empty last field therefore makes a
// text that ends in the separator.
std::string Joined(const std::vector<std::string>& fields) {
  std::string text;
  for (size_t i = 0; i < fields.size(); ++i) text += (i ? "\x02" : "") + fields[i];
  return text;
}

// The list lies right of x = 180 and below y = 22, in rows of 22 pixels;
// row 0 is the row above the first line shown.
constexpr int LIST_X = 300;
// Five pixels into the row, so row 3 is clicked at 22 + 66 + 5 = 93.
int RowY(int row) { return 22 + 22 * row + 5; }

class TextViewerTest : public PanelTest {
 public:
  // Sets the state directly and leaves guildPickMode alone, so a mode from before stays visible to
  // the tests.
  void Open(const std::string& text) {
    ui.viewerText = text;
    ui.viewerTop = 1;
    ui.textViewerOpen = true;
  }
  void ClickRow(int row) { Click(TextViewerMouse, LIST_X, RowY(row)); }
};

TEST_F(TextViewerTest, EscapeAndClicksOutsideTheListPageThroughTwentyLines) {
  std::vector<std::string> lines{"Who is online"};
  for (int i = 2; i <= 25; ++i) lines.push_back("line " + std::to_string(i));
  for (bool byClick : {false, true}) {
    SCOPED_TRACE(byClick ? "click outside the list" : "Escape");
    Restart();
    Open(Joined(lines));
    const auto page = [&] {
      if (byClick)
        Click(TextViewerMouse, 700, 300);
      else
        ReleaseKey(TextViewerKeyboard, KEY_ESCAPE);
    };
    page();
    EXPECT_TRUE(ui.textViewerOpen);
    EXPECT_EQ(ui.viewerTop, 21);
    page();
    EXPECT_FALSE(ui.textViewerOpen);
  }
}

TEST_F(TextViewerTest, AClickInAPlainListAlsoPages) {
  Open(Joined({"Who is online", "Ann", "Bob"}));
  ClickRow(2);
  EXPECT_FALSE(ui.textViewerOpen);
  EXPECT_EQ(Sent(), Msgs{});
}

// The viewer takes Escape for itself but lets the arrow key through, so the character can walk
// while a text is open.
TEST_F(TextViewerTest, OtherKeysGoToTheGame) {
  Own(3, 3);
  Open(Joined({"Who is online", "Ann"}));
  keys.held = {KEY_RIGHT};
  TextViewerKeyboard();
  EXPECT_EQ(Sent(), Msgs{"MOVE 3"});
  EXPECT_TRUE(ui.textViewerOpen);
}

// A mode without a message of its own, such as 7, falls back to the plain request for information.
// The mode ends with the pick.
TEST_F(TextViewerTest, AGuildClickSendsWhatThePickModeAsksFor) {
  struct Case {
    int mode;
    std::string sent;
  };
  const Case cases[] = {
      {0, "GUILD_INFO Beta"},   {1, "GUILD_PICK_1 Beta"}, {2, "GUILD_PICK_2 Beta"},
      {3, "GUILD_PICK_3 Beta"}, {7, "GUILD_INFO Beta"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Restart();
    Open(Joined({"- Guilds -", "Alpha", "Beta", ""}));
    ui.guildPickMode = static_cast<int8_t>(c.mode);
    // The field is viewerTop + row - 1, here 1 + 3 - 1 = 3, which is "Beta".
    ClickRow(3);  // field 3
    EXPECT_EQ(Sent(), Msgs{c.sent});
    EXPECT_FALSE(ui.textViewerOpen);
    EXPECT_EQ(ui.guildPickMode, 0);
  }
}

TEST_F(TextViewerTest, GuildListRowsThatNameNoGuildDoNothing) {
  struct Case {
    const char* name;
    int top, row;
  };
  const Case cases[] = {
      {"the title row", 1, 1},
      {"row 0 reads the title", 1, 0},
      {"an empty row past the end", 1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Open(Joined({"- Guilds -", "Alpha", "Beta", ""}));
    ui.viewerTop = c.top;
    ui.guildPickMode = 1;
    ClickRow(c.row);
    EXPECT_EQ(Sent(), Msgs{});
    EXPECT_TRUE(ui.textViewerOpen);
    // A click that hits no guild keeps the mode, so the player can still pick.
    EXPECT_EQ(ui.guildPickMode, 1);
  }
}

TEST_F(TextViewerTest, OnTheSecondPageRowZeroIsTheLastLineOfTheFirst) {
  std::vector<std::string> lines{"- Guilds -"};
  for (int i = 2; i <= 30; ++i) lines.push_back("Guild" + std::to_string(i));
  Open(Joined(lines));
  ReleaseKey(TextViewerKeyboard, KEY_ESCAPE);
  ASSERT_EQ(ui.viewerTop, 21);
  // Field 21 + 0 - 1 = 20, and the title is field 1, so this is "Guild20".
  ClickRow(0);
  EXPECT_EQ(Sent(), Msgs{"GUILD_INFO Guild20"});
}

// Leaving the list without a pick must not turn the next plain guild list
// into a pick.
TEST_F(TextViewerTest, ClosingTheGuildListEndsItsPickMode) {
  Open(Joined({"- Guilds -", "Alpha"}));
  ui.guildPickMode = 2;
  ReleaseKey(TextViewerKeyboard, KEY_ESCAPE);
  EXPECT_FALSE(ui.textViewerOpen);
  EXPECT_EQ(ui.guildPickMode, 0);
  Open(Joined({"- Guilds -", "Alpha"}));
  ClickRow(2);
  // With the mode still at 2 this would be GUILD_PICK_2.
  EXPECT_EQ(Sent(), Msgs{"GUILD_INFO Alpha"});
}

TEST_F(TextViewerTest, OtherTextsLeaveThePickModeForTheGuildList) {
  Open(Joined({"Who is online"}));
  ui.guildPickMode = 2;
  ReleaseKey(TextViewerKeyboard, KEY_ESCAPE);
  EXPECT_EQ(ui.guildPickMode, 2);
}

// The ignore list is saved in the working folder; each test gets its own.
class IgnoreListViewerTest : public TextViewerTest {
 public:
  void SetUp() override {
    TextViewerTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "arx-viewer-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a buffer it can change.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    oldFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    prefs.ignoreList = {"ann", "bob", "carl"};
    Open(Joined({"- Ignore List -", "Ann", "Bob ", "", "Carl"}));
  }
  void TearDown() override {
    // Step out of the folder before it is deleted, or the process would be left in a directory
    // that is gone.
    std::filesystem::current_path(oldFolder_);
    std::filesystem::remove_all(folder_);
    TextViewerTest::TearDown();
  }
  static std::string SavedList() {
    std::ifstream in("ignorelist.ini", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path folder_, oldFolder_;
};

// The row reads "Bob " with a space, and the question and the chat line repeat it that way, but it
// still matches the stored "bob".
TEST_F(IgnoreListViewerTest, AConfirmedNameIsNoLongerIgnored) {
  yesAnswers = {true};
  ClickRow(3);
  EXPECT_EQ(asked, Msgs{"Do you wish to remove Bob  from your ignore list?"});
  EXPECT_EQ(prefs.ignoreList, (Msgs{"ann", "carl"}));
  EXPECT_EQ(LastChat(), "You are no longer ignoring Bob .");
  EXPECT_EQ(ui.chatLog.front().colour, CHAT_CONFIRM);
  EXPECT_EQ(SavedList(), "ann\r\ncarl\r\n");
  EXPECT_FALSE(ui.textViewerOpen);
}

TEST_F(IgnoreListViewerTest, NothingChangesWithoutAConfirmedListedName) {
  struct Case {
    const char* name;
    int row;
    bool yes;
    size_t questions;
  };
  const Case cases[] = {
      {"answered no", 2, false, 1},
      {"the title row", 1, true, 0},
      {"an empty row", 4, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    asked.clear();
    // A yes waits even where no question is due, so asking by mistake would remove a name and be
    // noticed.
    yesAnswers = {c.yes};
    ClickRow(c.row);
    EXPECT_EQ(asked.size(), c.questions);
    EXPECT_EQ(prefs.ignoreList.size(), 3u);
    EXPECT_TRUE(ui.textViewerOpen);
  }
  EXPECT_FALSE(std::filesystem::exists("ignorelist.ini"));
}

TEST_F(IgnoreListViewerTest, ANameNoLongerListedLeavesTheViewerOpen) {
  // The viewer still shows the old text, so Carl can be clicked and confirmed although the list no
  // longer has him. Nothing is removed, reported or saved.
  prefs.ignoreList = {"ann"};
  yesAnswers = {true};
  ClickRow(5);  // Carl
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_TRUE(ui.textViewerOpen);
  EXPECT_TRUE(ui.chatLog.empty());
  EXPECT_FALSE(std::filesystem::exists("ignorelist.ini"));
}

}  // namespace
}  // namespace arx::test
