// The server messages that fill a panel's record and open it, the guild
// invitation, the server's questions and the kick.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/main.h"
#include "core/ClientGlobals.h"
#include "net/PacketConstants.h"
#include "net/net_fixture.h"
#include "net/packets.h"
#include "platform/keys.h"
#include "support/dialog_harness.h"
#include "support/logon_fixture.h"

namespace arx::test {
namespace {

// Every field is followed by the separator, as the server writes lists.
std::string List(const std::vector<std::string>& fields) {
  // List({"a", "b"}) gives a, separator, b, separator. An empty field still adds its separator, so
  // the fields after it keep their positions.
  std::string payload;
  for (const auto& field : fields) payload += field + '\x02';
  return payload;
}

std::string Joined(int count, const char* stem) {
  // Joined(3, "m") gives "m1,m2,m3", with no comma at the end.
  std::string joined;
  for (int i = 1; i <= count; ++i)
    joined += (i > 1 ? "," : "") + std::string(stem) + std::to_string(i);
  return joined;
}

class PanelMessagesTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    // Has to follow NetTest::SetUp, which creates the platform that Plat() returns.
    Plat().fonts = &fonts;
  }
  // The messages sent so far as "NAME payload", separators shown as ",".
  std::vector<std::string> SentNames() {
    std::vector<std::string> out;
    for (const ClientMessage& m : Sent()) {
      std::string payload = m.payload;
      // After this a comma in the text and a separator look alike, so it suits only payloads where
      // that does not matter.
      for (char& c : payload)
        if (c == '\x02') c = ',';
      std::string name(ToServerName(m.opcode));
      out.push_back(payload.empty() ? name : name + " " + payload);
    }
    return out;
  }
  FakeFonts fonts;
};

TEST_F(PanelMessagesTest, TextWindowOpensTheViewerAtItsFirstLine) {
  // A scroll position left from an earlier text, which opening a new one must reset.
  ui.viewerTop = 7;
  const std::string payload = List({"- Guilds -", "Wardens", "Rats"});
  HandleTextWindow(Fields(payload));
  EXPECT_EQ(ui.viewerText, payload);
  EXPECT_EQ(ui.viewerTop, 1);
  EXPECT_TRUE(ui.textViewerOpen);
}

TEST_F(PanelMessagesTest, TradeListFillsEightRowsAfterAnEmptyFirstEntry) {
  // The message is grouped by column, not by row: fields 0 to 7 are pictures, 8 to 15 costs, 16 to
  // 23 names, and field 24 is the factor for all rows.
  std::vector<std::string> fields;
  for (int r = 1; r <= 8; ++r) fields.push_back(std::to_string(100 + r));
  for (int r = 1; r <= 8; ++r) fields.push_back(std::to_string(r * 10));
  for (int r = 1; r <= 8; ++r) fields.push_back("Item " + std::to_string(r));
  fields.push_back("0.25");
  // Old offers show that the list is replaced: it ends with nine entries, the blank one at index 0
  // and the eight rows, so row r is found at index r.
  world.tradeOffers.assign(3, TradeOffer{5, "old", 9, 9});
  HandleTradeList(Fields(List(fields)));

  ASSERT_EQ(world.tradeOffers.size(), 9u);
  EXPECT_EQ(world.tradeOffers[0].name, "");
  EXPECT_EQ(world.tradeOffers[0].cost, 0);
  for (int r = 1; r <= 8; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(world.tradeOffers[r].picture, 100 + r);
    EXPECT_EQ(world.tradeOffers[r].cost, r * 10);
    EXPECT_EQ(world.tradeOffers[r].name, "Item " + std::to_string(r));
  }
  // 20 * 0.25 is exactly 5. The rows below land on halves, which go to the even neighbour instead
  // of always up.
  EXPECT_EQ(world.tradeOffers[2].sellValue, 5);
  EXPECT_EQ(world.tradeOffers[1].sellValue, 2) << "2.5 rounds to the even 2";
  EXPECT_EQ(world.tradeOffers[3].sellValue, 8) << "7.5 rounds to the even 8";
  EXPECT_TRUE(ui.tradeOpen);
}

TEST_F(PanelMessagesTest, TradeSellValuesFollowTheFactor) {
  struct Case {
    const char* cost;
    const char* factor;
    int32_t sellValue;
  };
  // The factor is read from the front of the text: a leading space or plus sign is accepted and
  // the "x" after 0.5 is ignored. Text without a leading number counts as 0, and so do nan and
  // inf. A negative factor is kept, and halves go to the even number: 7.5 to 8 but 2.5 to 2.
  const Case cases[] = {
      {"15", "0.5", 8},
      {"5", "0.5", 2},
      {"10", " 0.75", 8},
      {"10", "+1.5", 15},
      {"10", "0.5x", 5},
      {"10", "", 0},
      {"10", "half", 0},
      {"10", "nan", 0},
      {"10", "inf", 0},
      {"10", "-0.5", -5},
      {"7", "1", 7},
      {"10", ".5", 5},
      // Far beyond 32 bits: kept at the largest value instead of overflowing.
      {"2000000000", "1000000000000000000000000.0", 2147483647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cost) + " * '" + c.factor + "'");
    // The other fields stay empty. Index 8 is the first cost, behind the eight pictures, and index
    // 24 is the factor, behind the three columns.
    std::vector<std::string> fields(25);
    fields[8] = c.cost;  // row 1's cost
    fields[24] = c.factor;
    HandleTradeList(Fields(List(fields)));
    EXPECT_EQ(world.tradeOffers[1].sellValue, c.sellValue);
  }
}

TEST_F(PanelMessagesTest, AShortTradeListShowsEmptyRowsAndAFactorOfZero) {
  // Both fields count as pictures, for rows 1 and 2. Everything missing reads as empty or 0, the
  // factor included, so the sell values are 0 and the window opens all the same.
  HandleTradeList(Fields(List({"3", "4"})));
  ASSERT_EQ(world.tradeOffers.size(), 9u);
  EXPECT_EQ(world.tradeOffers[1].picture, 3);
  EXPECT_EQ(world.tradeOffers[2].picture, 4);
  EXPECT_EQ(world.tradeOffers[3].picture, 0);
  EXPECT_EQ(world.tradeOffers[8].name, "");
  EXPECT_EQ(world.tradeOffers[1].sellValue, 0);
  EXPECT_TRUE(ui.tradeOpen);
}

TEST_F(PanelMessagesTest, PlayerInfoFillsTheRecordAndOpensThePanel) {
  // The first four fields are name, guild, text and sprite; the last five are the items. "x4" does
  // not start with a number and gives 0, as does the empty field, while -7 is stored as it is.
  HandlePlayerInfo(
      Fields(List({"Ann", "Wardens", "A quiet healer.", "12", "3", "x4", "5", "", "-7"})));
  EXPECT_EQ(world.playerInfoName, "Ann");
  EXPECT_EQ(world.playerInfoGuild, "Wardens");
  EXPECT_EQ(world.playerInfoText, "A quiet healer.");
  EXPECT_EQ(world.playerInfoSprite, 12);
  EXPECT_EQ(world.playerInfoItems, (std::array<int32_t, 5>{3, 0, 5, 0, -7}));
  EXPECT_TRUE(ui.playerInfoOpen);
}

TEST_F(PanelMessagesTest, GuildInvitationWaitsForAnAnswer) {
  world.guildName = "Old";
  // The name is stored without its outer spaces, and it replaces the old guild name before the
  // player has answered. Nothing is sent until then.
  HandleGuildInvited(Fields("  Wardens  "));
  EXPECT_EQ(world.guildName, "Wardens");
  EXPECT_TRUE(ui.invitePending);
  ASSERT_FALSE(ui.chatLog.empty());
  EXPECT_EQ(ui.chatLog.front().text,
            "Click the Guild button on the right of your screen to respond to the guild invite.");
  EXPECT_EQ(ui.chatLog.front().colour, 69);
  EXPECT_TRUE(SentNames().empty());
}

TEST_F(PanelMessagesTest, GuildInvitationIsRejectedAtOnceWhenSetSo) {
  prefs.autoRejectInvites = true;
  world.guildName = "Mine";
  HandleGuildInvited(Fields(" Wardens "));
  // On this path the reply goes out at once and the stored guild name is left alone. The player is
  // told through a notice, not through the chat log.
  EXPECT_EQ(SentNames(), std::vector<std::string>{"GUILD_REJECT"});
  EXPECT_FALSE(ui.invitePending);
  EXPECT_EQ(world.guildName, "Mine");
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_EQ(ui.notices.front(), "You have automatically rejected a guild invite from: Wardens");
  EXPECT_TRUE(ui.chatLog.empty());
}

TEST_F(PanelMessagesTest, GuildDetailsReplaceTheRecordAndCutLongLists) {
  // Old text in every slot exposes any entry the handler fails to overwrite.
  world.guildMembers.fill("stale");
  world.guildListA.fill("stale");
  world.guildListB.fill("stale");
  // The last three fields are lists of their own, split at commas. The first holds 20 names and
  // the second 10, so m21 to m25 and a11 to a12 are cut; the empty third one clears its array.
  HandleGuildDetails(
      Fields(List({"Wardens", "North Hall", "1500", "9", Joined(25, "m"), Joined(12, "a"), ""})));
  EXPECT_EQ(world.guildName, "Wardens");
  EXPECT_EQ(world.guildHall, "North Hall");
  EXPECT_EQ(world.guildSilver, 1500);
  EXPECT_EQ(world.guildSprite, 9);
  EXPECT_EQ(world.guildMembers.front(), "m1");
  EXPECT_EQ(world.guildMembers.back(), "m20") << "members past the 20th are dropped";
  EXPECT_EQ(world.guildListA.back(), "a10");
  for (const std::string& entry : world.guildListB) EXPECT_EQ(entry, "");
  EXPECT_TRUE(ui.guildPanelOpen);

  // A shorter list empties the entries past its end.
  HandleGuildDetails(Fields(List({"Wardens", "", "0", "0", "Ann-Leader,,Bob-Member", "b1"})));
  // The gap between the two commas keeps its place, so Bob-Member is at index 2 and not 1.
  EXPECT_EQ(world.guildMembers[0], "Ann-Leader");
  EXPECT_EQ(world.guildMembers[1], "");
  EXPECT_EQ(world.guildMembers[2], "Bob-Member");
  EXPECT_EQ(world.guildMembers[3], "");
  EXPECT_EQ(world.guildListA[0], "b1");
  EXPECT_EQ(world.guildListA[1], "");
}

// PROMPT runs a dialog, so these use the headless harness.
struct PromptCase {
  const char* name;
  std::vector<std::string> fields;
  const char* id;         // as sent back
  std::vector<int> keys;  // tapped one every two passes from pass 2
  std::string answer;
  bool asks;  // a dialog was shown
};

TEST(PromptTest, AsksTheUserAndRepliesWithTheAnswer) {
  // Yes and no are sent as 1 and 0, and a cancelled text as an empty answer. A kind that is not
  // matched exactly, letter case included, shows no dialog but is still answered with an empty
  // text. The id goes back as a number: " 47abc" becomes 47 and a missing one 0.
  const PromptCase cases[] = {
      {"yes", {"41", "yesno", "Join the duel?"}, "41", {KEY_Y}, "1", true},
      {"no", {"42", "yesno", "Join the duel?"}, "42", {KEY_N}, "0", true},
      {"text", {"43", "text", "Your answer?"}, "43", {KEY_4, KEY_2, KEY_ENTER}, "42", true},
      {"text cancelled", {"44", "text", "Your answer?"}, "44", {KEY_A, KEY_ESCAPE}, "", true},
      {"another kind", {"45", "choice", "Pick one"}, "45", {}, "", false},
      {"a kind in other letters", {"46", "YesNo", "Sure?"}, "46", {}, "", false},
      {"a lenient id", {" 47abc", "yesno", "Sure?"}, "47", {KEY_Y}, "1", true},
      {"no id", {"", "yesno", "Sure?"}, "0", {KEY_Y}, "1", true},
  };
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new harness for each case starts the count of passes and the list of sent messages from
    // nothing.
    DialogHarness h;
    int pass = 2;
    // HandlePrompt returns only after the dialog is over, so the keys are scheduled beforehand: 4,
    // 2 and Enter are tapped at passes 2, 4 and 6.
    for (int key : c.keys) {
      h.TapAt(pass, key);
      pass += 2;
    }
    std::string payload;
    for (const std::string& f : c.fields) payload += f + '\x02';
    HandlePrompt(Fields(payload));
    // Passes run only while a dialog is open, so zero means that the user was not asked.
    EXPECT_EQ(h.Passes() > 0, c.asks);
    if (c.asks) {
      bool shown = false;
      for (const DrawnText& t : h.fonts.drawn) shown |= t.text == c.fields[2];
      EXPECT_TRUE(shown) << "the question was not shown";
    }
    const auto sent = h.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(ToServerName(sent[0].opcode), "PROMPT_REPLY");
    // A single separator stands between id and answer, with none at the end, unlike the lists the
    // server writes.
    EXPECT_EQ(sent[0].payload, c.id + std::string(1, '\x02') + c.answer);
  }
}

std::string Frame(FromServer code, std::string_view payload) {
  // A frame is the start byte, one byte of opcode, the payload and the end byte.
  return std::string(1, FRAME_START) + static_cast<char>(code) + std::string(payload) + FRAME_END;
}

TEST(PromptTest, MessagesBehindAQuestionWaitForItsAnswer) {
  DialogHarness h;
  // Both messages arrive together, so the chat line is already there while the question is open.
  h.tcp.Arrive(Frame(FromServer::PROMPT, List({"9", "yesno", "Trade with Bob?"})) +
               Frame(FromServer::SAY_LINE, "Bob: well?"));
  // A starting value the log cannot plausibly have makes the test fail if the callback at pass 3
  // does not run. That pass comes before the answer at pass 4.
  size_t linesWhileAsking = 99;
  h.At(3, [&] { linesWhileAsking = ui.chatLog.size(); });
  h.TapAt(4, KEY_Y);
  ReceiveMessages();
  EXPECT_EQ(linesWhileAsking, 0u);
  ASSERT_EQ(h.Sent().size(), 1u);
  // The text is put together from two literals because a hex escape takes in the digits after it:
  // "\x021" would be read as one character code.
  EXPECT_EQ(h.Sent()[0].payload, std::string("9\x02") + "1");
  ASSERT_EQ(ui.chatLog.size(), 1u) << "the line behind the question is handled once answered";
  EXPECT_EQ(ui.chatLog.front().text, "Bob: well?");
}

TEST(PromptTest, ClosingTheWindowDuringAQuestionDeclinesItAndThenEndsTheGame) {
  DialogHarness h;
  h.tcp.Arrive(Frame(FromServer::PROMPT, List({"5", "yesno", "Trade with Bob?"})) +
               Frame(FromServer::PROMPT, List({"6", "text", "Why not?"})));
  // The close comes while the first question is open, and no key is scheduled for either. The
  // first gets the answer for no, the second an empty text, and the pass still returns true; the
  // one after it reports the end.
  h.At(3, [&] { h.backend->PushClose(); });
  EXPECT_TRUE(MainLoopPass()) << "the close is taken by the next pass";
  const auto sent = h.Sent();
  ASSERT_EQ(sent.size(), 2u) << "the second question is declined at once";
  EXPECT_EQ(sent[0].payload, std::string("5\x02") + "0");
  EXPECT_EQ(sent[1].payload, std::string("6\x02"));
  EXPECT_FALSE(MainLoopPass());
}

// The program ends, so this runs in a child process; the echoing system shows
// the box on stderr.
TEST(KickedTest, ShowsItsBoxAndEndsTheProgramAtOnce) {
  DialogHarness h;
  EchoingSystem echo(*h.backend->platform().system);
  // Set before the child process starts, so that the box is echoed there.
  Plat().system = &echo;
  h.tcp.Arrive(Frame(FromServer::KICKED, "") + Frame(FromServer::SAY_LINE, "after"));
  // The pattern is anchored at both ends, so the box must be the only output. Returning from
  // ReceiveMessages would print the extra text and fail the test.
  EXPECT_EXIT(
      {
        ReceiveMessages();
        std::fprintf(stderr, "[still running]");
      },
      ::testing::ExitedWithCode(0),
      "^\\[box Arx SP - Esc frees the mouse pointer: You've been kicked from the server!\\]\n$");
}

}  // namespace
}  // namespace arx::test
