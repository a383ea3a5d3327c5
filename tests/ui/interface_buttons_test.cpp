/*
 * Presses interface buttons by calling ClickButtons directly with a point and a button group, then
 * checks the commands sent, the questions asked, the last chat line and the panel flags. Answers
 * must be queued in yesAnswers or textAnswers before the press, as the question is put and
 * answered during it. Tests with a table of cases call Restart() in each round, because they
 * compare the whole of Sent() and asked with what one press should give.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GUIHandler.h"
#include "core/chat_log.h"
#include "panel_fixture.h"

namespace arx::test {
namespace {

using Msgs = std::vector<std::string>;

class InterfaceButtonsTest : public PanelTest {
 public:
  void Press(int x, int y, ButtonGroup group) {
    ui.pointerX = x, ui.pointerY = y;
    ClickButtons(x, y, group);
  }
  // The 5 puts the point inside the button whose top is given: Guild(79) presses (144 + 400, 64 +
  // 79 + 5) = (544, 148).
  void Guild(int top) { Press(GUILD_X + 400, GUILD_Y + top + 5, GROUP_GUILD); }
  void Menu(int top) { Press(20, MENU_TOP + top + 5, GROUP_MENU); }
  // Fills the list from row 0 and leaves the other rows empty. An entry is a name, a dash and a
  // rank.
  void SetMembers(std::vector<std::string> members) {
    world.guildMembers = {};
    for (size_t i = 0; i < members.size(); ++i) world.guildMembers[i] = members[i];
  }
};

TEST_F(InterfaceButtonsTest, DestroyAsksFirstAndOnlyForAnItem) {
  struct Case {
    const char* name;
    bool item, yes;
    size_t questions;
    Msgs sent;
  };
  const Case cases[] = {
      {"confirmed", true, true, 1, {"DESTROY_ITEM 4"}},
      {"declined", true, false, 1, {}},
      {"empty slot", false, true, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    world.inventory[4].present = c.item;
    ui.selectedSlot = 4;
    // The empty slot has a yes waiting too, so a question wrongly asked there would also show up
    // as a command sent.
    yesAnswers = {c.yes};
    Press(INVENTORY_RIGHT + 60, INVENTORY_TOP + 330, GROUP_INVENTORY);
    EXPECT_EQ(asked.size(), c.questions);
    if (c.questions > 0) {
      EXPECT_EQ(asked[0], "Are you sure you wish to destroy the selected item?");
    }
    EXPECT_EQ(Sent(), c.sent);
  }
}

TEST_F(InterfaceButtonsTest, GiveSilverNeedsANameAndAPositiveAmount) {
  struct Case {
    const char* name;
    std::deque<std::string> answers;
    Msgs sent;
  };
  const Case cases[] = {
      {"both given", {"Bob", "250"}, {"GIVE_SILVER Bob,250"}},
      {"no name: no amount asked", {""}, {}},
      {"amount 0", {"Bob", "0"}, {}},
      {"amount cancelled", {"Bob", ""}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    ui.menuOpen = true;
    textAnswers = c.answers;
    Menu(191);
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_FALSE(ui.menuOpen);
    // Each queued answer stands for one question: an empty name ends it after 1, while a bad
    // amount is found only after 2.
    EXPECT_EQ(asked.size(), std::max<size_t>(c.answers.size(), 1));
  }
  // asked still holds the last case, in which both questions were put.
  EXPECT_EQ(asked, (Msgs{"Enter the name of the player you wish to give silver to:",
                         "Enter the amount of silver to give: [digits]"}));
}

TEST_F(InterfaceButtonsTest, ANewGuildNeedsThreeToTwentyCharactersAfterTrimming) {
  struct Case {
    std::string answer;
    Msgs sent;
  };
  // The length is counted after trimming: " ab " has 4 characters but only 2 count, so it is
  // refused. The scripted answer can be longer than the prompt's limit of 20, which lets the
  // 21-character case reach the button's own check.
  const Case cases[] = {
      {"  Knights  ", {"GUILD_CREATE Knights"}},
      {"Abc", {"GUILD_CREATE Abc"}},
      {std::string(20, 'x'), {"GUILD_CREATE " + std::string(20, 'x')}},
      {std::string(21, 'x'), {}},
      {" ab ", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("[" + c.answer + "]");
    Restart();
    ui.menuOpen = true;
    textAnswers = {c.answer};
    Menu(219);
    EXPECT_EQ(asked, Msgs{"Enter the name of the guild you wish to create: [max 20]"});
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(LastChat(), c.sent.empty() ? "Invalid guild name." : "");
    EXPECT_FALSE(ui.menuOpen);
  }
}

TEST_F(InterfaceButtonsTest, TheMenuClosesExceptForTheChatDisplayButton) {
  ui.menuOpen = true;
  ui.chatDisplayMode = 0;
  for (int expected : {1, 2, 0}) {
    Menu(42);
    EXPECT_EQ(ui.chatDisplayMode, expected);
  }
  EXPECT_TRUE(ui.menuOpen);
  Menu(164);
  EXPECT_FALSE(ui.menuOpen);
  EXPECT_EQ(Sent(), Msgs{"PURSE"});
}

TEST_F(InterfaceButtonsTest, GuildCommandsAreForMembersOfTheShownGuildOnly) {
  const int commandTops[] = {79, 106, 134, 162, 189, 249, 360, 277, 305, 333, 388, 419};
  for (int top : commandTops) {
    SCOPED_TRACE(top);
    Restart();
    // The name is padded and is also the start of Meg, so only a comparison of whole names keeps
    // this player out.
    session.userName = " Me ";
    SetMembers({"Ann-Leader", "Bob-Member", "Meg-Member"});
    ui.guildPanelOpen = true;
    // Both kinds of answer are ready, so a command that skipped the membership check would run to
    // its end and be noticed below.
    yesAnswers = {true};
    textAnswers = {"5"};
    Guild(top);
    EXPECT_EQ(LastChat(), "You are not in this guild!");
    EXPECT_EQ(Sent(), Msgs{});
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(ui.guildPanelOpen);
    EXPECT_FALSE(ui.spritePickerOpen);
  }
}

// A confirmed change asks for the guild again, so the open panel shows the
// outcome at once; leaving or disbanding closes the panel instead, as the
// guild it shows is no longer the player's.
TEST_F(InterfaceButtonsTest, GuildQuestionsAndWhatAYesSends) {
  struct Case {
    int top;
    std::string question;
    Msgs sent;
    bool panelStays;
  };
  const Case cases[] = {
      {79, "Are you sure you wish to promote Bob?", {"GUILD_PROMOTE Bob", "GUILD_INFO"}, true},
      {106, "Are you sure you wish to demote Bob?", {"GUILD_DEMOTE Bob", "GUILD_INFO"}, true},
      {134,
       "Are you sure you wish to kick Bob from the guild?",
       {"GUILD_KICK Bob", "GUILD_INFO"},
       true},
      {162, "Are you sure you wish to disband your guild?", {"GUILD_DISBAND"}, false},
      {189, "Are you sure you wish to leave your guild?", {"GUILD_LEAVE"}, false},
      {360,
       "Are you sure you wish to buy this guild hall?",
       {"GUILD_BUY_HALL", "GUILD_INFO"},
       true},
      {419,
       "Are you sure you wish to sell your guild hall?",
       {"GUILD_SELL_HALL", "GUILD_INFO"},
       true},
  };
  for (const Case& c : cases) {
    for (bool yes : {true, false}) {
      SCOPED_TRACE(c.question + (yes ? " yes" : " no"));
      Restart();
      SetMembers({"Ann-Leader", " me -Member"});
      // The name is what stands before the dash, trimmed: this padded entry is asked about and
      // sent as Bob.
      ui.selectedMember = " Bob -Member";
      ui.guildPanelOpen = true;
      yesAnswers = {yes};
      Guild(c.top);
      EXPECT_EQ(asked, Msgs{c.question});
      EXPECT_EQ(Sent(), yes ? c.sent : Msgs{});
      // A no leaves the panel open in every case; a yes closes it only for tops 162 and 189, where
      // panelStays is false.
      EXPECT_EQ(ui.guildPanelOpen, !yes || c.panelStays);
    }
  }
}

TEST_F(InterfaceButtonsTest, AMemberActionWithNoMemberSelectedNamesNobody) {
  SetMembers({"me-Leader"});
  yesAnswers = {true};
  Guild(106);
  EXPECT_EQ(asked, Msgs{"Are you sure you wish to demote ?"});
  EXPECT_EQ(Sent(), (Msgs{"GUILD_DEMOTE", "GUILD_INFO"}));
}

TEST_F(InterfaceButtonsTest, DepositSendsTheAmountAndZeroWhenCancelled) {
  SetMembers({"me-Leader"});
  // Each press takes one answer from the front, so the first deposits 1500 and the second is the
  // cancelled one, sent as 0.
  textAnswers = {"1500", ""};
  Guild(249);
  Guild(249);
  EXPECT_EQ(Sent(), (Msgs{"GUILD_DEPOSIT 1500", "GUILD_INFO", "GUILD_DEPOSIT 0", "GUILD_INFO"}));
  EXPECT_EQ(asked[0], "Enter the amount of silver to deposit: [digits]");
}

TEST_F(InterfaceButtonsTest, InvitingFromThePlayerPanelClosesIt) {
  // The panel would go on saying the player is in no guild while the
  // invitation waits for an answer.
  world.playerInfoName = "Zed";
  ui.playerInfoOpen = true;
  Press(PLAYER_INFO_X + 30, PLAYER_INFO_Y + 330, GROUP_PLAYERINFO);
  EXPECT_EQ(Sent(), Msgs{"GUILD_INVITE Zed"});
  EXPECT_FALSE(ui.playerInfoOpen);
}

TEST_F(InterfaceButtonsTest, GuildPicksAskForAListAndRememberTheMode) {
  struct Case {
    int top, mode;
  };
  for (const Case& c : {Case{277, 1}, Case{305, 2}}) {
    SCOPED_TRACE(c.top);
    Restart();
    SetMembers({"me-Leader"});
    ui.guildPanelOpen = true;
    Guild(c.top);
    EXPECT_EQ(Sent(), Msgs{"GUILD_LIST"});
    EXPECT_EQ(ui.guildPickMode, c.mode);
    EXPECT_FALSE(ui.guildPanelOpen);
  }
}

TEST_F(InterfaceButtonsTest, TheThirdPickListsTheGuildsOwnListsInTheViewer) {
  SetMembers({"me-Leader"});
  world.guildListA = {"North", "", "East"};
  world.guildListB = {"", "South"};
  ui.guildPanelOpen = true;
  ui.viewerTop = 41;
  Guild(333);
  EXPECT_EQ(Sent(), Msgs{});
  EXPECT_EQ(ui.guildPickMode, 3);
  // Empty names are skipped and the first list comes before the second. The literal is split
  // before East because E and a are hex digits and would be read as part of the \x02 escape.
  EXPECT_EQ(ui.viewerText,
            "- Guilds -\x02North\x02"
            "East\x02South\x02");
  EXPECT_TRUE(ui.textViewerOpen);
  EXPECT_EQ(ui.viewerTop, 1);
  EXPECT_FALSE(ui.guildPanelOpen);
}

TEST_F(InterfaceButtonsTest, TheSpriteButtonOpensThePickerOverThePanel) {
  SetMembers({"me-Leader"});
  ui.guildPanelOpen = true;
  Guild(388);
  EXPECT_TRUE(ui.spritePickerOpen);
  EXPECT_TRUE(ui.guildPanelOpen);
}

TEST_F(InterfaceButtonsTest, TheMemberListSelectsTheEntryOfTheRowClicked) {
  SetMembers({"Ann-Leader", "Bob-Member"});
  // Rows are 20 high and start 62 below the panel's top: 23 into the list is row 23 / 20 = 1, Bob.
  Press(GUILD_X + 50, GUILD_Y + 62 + 20 + 3, GROUP_GUILD);
  EXPECT_EQ(ui.selectedMember, "Bob-Member");
  // Row 19 is the last, covering 380 to 399; the click at 415 falls below it and must leave the
  // selection alone.
  world.guildMembers[19] = "Zoe-Member";
  Press(GUILD_X + 50, GUILD_Y + 62 + 415, GROUP_GUILD);  // row 20: past the last
  EXPECT_EQ(ui.selectedMember, "Bob-Member");
  Press(GUILD_X + 50, GUILD_Y + 62 + 399, GROUP_GUILD);
  EXPECT_EQ(ui.selectedMember, "Zoe-Member");
}

TEST_F(InterfaceButtonsTest, TheQuestListScrollsWithinItsQuests) {
  world.quests.resize(3);
  const int down = QUESTS_X + 470, up = QUESTS_X + 20;
  std::vector<int> seen;
  for (int x : {down, down, down, up, up, up}) {
    Press(x, QUESTS_Y + 445, GROUP_QUESTS);
    seen.push_back(ui.questTop);
  }
  // Scrolling down stops at 3 - 1 = 2, so the last quest can stand at the top, and scrolling up
  // stops at 0.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 2, 1, 0, 0}));
}

TEST_F(InterfaceButtonsTest, TheBorderRowOfTwoSideBarButtonsFiresBoth) {
  const int s = images.statusImage.height();
  // The row at 140 + 32 = 172 belongs to both buttons, and a click runs each button that contains
  // the point instead of stopping at the first.
  Press(780, s + 32, GROUP_SIDEBAR);
  EXPECT_EQ(Sent(), (Msgs{"INVENTORY", "GUILD_INFO"}));
  EXPECT_TRUE(ui.inventoryOpen);
}

}  // namespace
}  // namespace arx::test
