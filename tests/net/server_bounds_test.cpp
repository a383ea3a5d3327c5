// What a hostile or broken server can make the client keep: every text and
// list it sends is cut quietly at a cap, whatever the message.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ClientGlobals.h"
#include "core/chat_log.h"
#include "core/logon.h"
#include "net/PacketConstants.h"
#include "net/net_fixture.h"
#include "net/packets.h"

namespace arx::test {
namespace {

// Takes the opcode as FromServer so that the cases below name their messages; the payload is
// passed on as given, separators included.
std::string Frame(FromServer code, const std::string& payload) {
  return BuildFrame(static_cast<uint8_t>(code), payload);
}

// Puts separators only between fields, so the last one ends with the frame. To get a trailing
// separator, pass an empty last field, as the QUEST_LIST text case does.
std::string Join(const std::vector<std::string>& fields) {
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += FIELD_SEPARATOR;
    out += fields[i];
  }
  return out;
}

// `count` copies of `entry`, each followed by a separator.
std::string Repeated(const std::string& entry, int count) {
  // Unlike Join, this ends with a separator. An entry may hold separators of its own: "q",
  // separator, "t" repeated 12000 times makes 12000 quests of two fields each.
  std::string out;
  for (int i = 0; i < count; ++i) out += entry + FIELD_SEPARATOR;
  return out;
}

// Capacity rather than size: a text cut to its cap may still hold the large buffer it arrived in,
// and that memory should count.
size_t Bytes(const std::string& s) { return s.capacity(); }

// Every byte of text and list the server's messages fill, so that a bound on
// what the client keeps is checked by size rather than by time.
size_t KeptBytes() {
  // Bytes still waiting for the end of their frame count as kept too, since an unfinished message
  // can grow without reaching a handler.
  size_t bytes = session.streamBuffer.Pending().size() + Bytes(ui.viewerText);
  for (const ChatLine& l : ui.chatLog) bytes += sizeof l + Bytes(l.text);
  for (const std::string& n : ui.notices) bytes += sizeof n + Bytes(n);
  for (const Character& c : world.characters) bytes += sizeof c + Bytes(c.name) + Bytes(c.title);
  for (const Quest& q : world.quests) bytes += sizeof q + Bytes(q.name) + Bytes(q.text);
  for (const Skill& s : world.skills) bytes += sizeof s + Bytes(s.name) + Bytes(s.gesture);
  for (const ClassEntry& c : ui.classes) bytes += sizeof c + Bytes(c.name) + Bytes(c.description);
  for (const TradeOffer& t : world.tradeOffers) bytes += sizeof t + Bytes(t.name);
  // Here, and for the guild lists below, only the text is added, not the size of the slots
  // themselves.
  for (const InventorySlot& s : world.inventory) bytes += Bytes(s.name);
  for (const FloatText& t : world.floatTexts) bytes += sizeof t + Bytes(t.text);
  bytes += world.effects.size() * sizeof(Effect);
  bytes += world.deathAnimations.size() * sizeof(DeathAnimation);
  bytes += Bytes(world.playerInfoName) + Bytes(world.playerInfoGuild) +
           Bytes(world.playerInfoText) + Bytes(world.guildName) + Bytes(world.guildHall);
  for (const std::string& s : world.guildMembers) bytes += Bytes(s);
  for (const std::string& s : world.guildListA) bytes += Bytes(s);
  for (const std::string& s : world.guildListB) bytes += Bytes(s);
  return bytes;
}

// Feeds raw server bytes through the fake TCP into the real handlers, so the caps are tested on
// the path that live messages take.
class ServerBoundsTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    // Copied after the base SetUp, so that only fonts and sound are replaced and the rest of the
    // platform stays as the base left it.
    Platform p = Plat();
    p.fonts = &fonts;
    p.sound = &sound;
    SetPlatform(p);
    // The same name as in the CHARACTER_INFO frame called player below, which makes that being the
    // client's own.
    session.userName = "Hero";
  }
  // Hands everything queued to the real handlers.
  void Deliver(const std::string& bytes) {
    // One call of ReceiveMessages need not empty the socket, so the loop goes on until nothing
    // waits. Checks made after Deliver see every complete message handled.
    tcp.Arrive(bytes);
    while (tcp.Waiting() > 0) ReceiveMessages();
  }
  // The platform set in SetUp holds pointers to these two, so they belong to the fixture and last
  // as long as the test.
  FakeFonts fonts;
  RecordingSound sound;
};

const std::string HUGE_TEXT(50000, 'x');  // fits a message, not a field

// Each case sends one oversized text or list and then measures what the client kept of it. The
// expected value is the cap exactly, so cutting too early fails as well as cutting too late.
TEST_F(ServerBoundsTest, EveryTextAndListIsCutAtItsCap) {
  // Sent ahead of the two floating-text cases, so that a being of our own exists when their
  // messages arrive.
  const std::string player =
      Frame(FromServer::CHARACTER_INFO, Join({"t", "Hero", "2", "3", "5", "5", "1", "400", "1"}));
  struct Case {
    const char* message;
    const char* field;
    std::string bytes;
    // Called only after delivery, and reads the globals at that time. The use of at() makes an
    // entry that never arrived throw instead of reading past the end.
    std::function<size_t()> kept;
    size_t expected;
  };
  // A local copy as size_t, so that the sums below and the comparison with size() use one type.
  const size_t TEXT = FIELD_TEXT_LIMIT;
  // Some expected values are derived. TEXT_WINDOW joins its lines with one character: a cut line,
  // "a" and another cut line give TEXT + 1 + 1 + 1 + TEXT. Lines that are all empty leave just the
  // joins, one fewer than the number of fields. A class is one field split at '|' after the cut,
  // so "Knight|" (7) and seven pairs such as "1|" (14) take 21 characters from its description.
  const Case cases[] = {
      {"SAY_LINE", "the line", Frame(FromServer::SAY_LINE, HUGE_TEXT),
       [] { return ui.chatLog.at(0).text.size(); }, TEXT},
      {"TELL_LINE", "the line", Frame(FromServer::TELL_LINE, HUGE_TEXT),
       [] { return ui.chatLog.at(0).text.size(); }, TEXT},
      {"NOTICE", "the notice", Frame(FromServer::NOTICE, HUGE_TEXT),
       [] { return ui.notices.at(0).size(); }, TEXT},
      {"TEXT_WINDOW", "each line",
       Frame(FromServer::TEXT_WINDOW, Join({HUGE_TEXT.substr(0, 9000), "a", HUGE_TEXT})),
       [] { return ui.viewerText.size(); }, TEXT + 1 + 1 + 1 + TEXT},
      {"TEXT_WINDOW", "the number of lines",
       Frame(FromServer::TEXT_WINDOW, std::string(50000, FIELD_SEPARATOR)),
       [] { return ui.viewerText.size(); }, size_t{FIELD_COUNT_LIMIT} - 1},
      {"CHARACTER_INFO", "the name",
       Frame(FromServer::CHARACTER_INFO,
             Join({"t", HUGE_TEXT, "2", "3", "5", "5", "1", "400", "9"})),
       [] { return world.characters.at(0).name.size(); }, TEXT},
      {"CHARACTER_TITLE", "the title",
       Frame(FromServer::CHARACTER_INFO, Join({"t", "Orc", "2", "3", "5", "5", "1", "400", "9"})) +
           Frame(FromServer::CHARACTER_TITLE, Join({"9", HUGE_TEXT})),
       [] { return world.characters.at(0).title.size(); }, TEXT},
      {"CHARACTER_INFO", "the number of beings",
       [] {
         std::string s;
         // Every frame has an id of its own; repeating one id would not show how many different
         // beings are kept.
         for (int id = 1; id <= 3000; ++id)
           s += Frame(FromServer::CHARACTER_INFO,
                      Join({"t", "Orc", "2", "3", "5", "5", "1", "400", std::to_string(id)}));
         return s;
       }(),
       [] { return world.characters.size(); }, CHARACTER_LIMIT},
      {"EFFECT", "the number of effects",
       [] {
         std::string s;
         // These frames are identical, so the count shows that effects are added one by one and
         // not merged.
         for (int i = 0; i < 3000; ++i)
           s += Frame(FromServer::EFFECT, Join({"0", "100000", "100", "0", "5", "5", "0"}));
         return s;
       }(),
       [] { return world.effects.size(); }, EFFECT_LIMIT},
      {"FLOAT_TEXT_SELF", "the number of texts",
       player +
           [] {
             std::string s;
             for (int i = 0; i < 3000; ++i) s += Frame(FromServer::FLOAT_TEXT_SELF, "1");
             return s;
           }(),
       [] { return world.floatTexts.size(); }, FLOAT_TEXT_LIMIT},
      {"FLOAT_TEXT_AHEAD", "the text", player + Frame(FromServer::FLOAT_TEXT_AHEAD, HUGE_TEXT),
       [] { return world.floatTexts.at(0).text.size(); }, TEXT},
      {"QUEST_LIST", "the quest text", Frame(FromServer::QUEST_LIST, Join({"q", HUGE_TEXT, ""})),
       [] { return world.quests.at(0).text.size(); }, TEXT},
      {"QUEST_LIST", "the number of quests",
       Frame(FromServer::QUEST_LIST, Repeated("q" + std::string(1, FIELD_SEPARATOR) + "t", 12000)),
       [] { return world.quests.size(); }, QUEST_LIMIT},
      {"SKILL_LIST", "the number of skills",
       Frame(FromServer::SKILL_LIST, Repeated(Join({"s", "1", "g"}), 8000)),
       [] { return world.skills.size(); }, SKILL_LIMIT},
      {"SKILL_LIST", "the skill name",
       Frame(FromServer::SKILL_LIST, Join({HUGE_TEXT, "1", "g", ""})),
       [] { return world.skills.at(0).name.size(); }, TEXT},
      {"CLASS_LIST", "the number of classes",
       Frame(FromServer::CLASS_LIST, Repeated("Knight|1|2|3|4|5|6|7|d", 2500)),
       [] { return ui.classes.size(); }, static_cast<size_t>(CLASS_LIST_LIMIT)},
      {"CLASS_LIST", "the description",
       Frame(FromServer::CLASS_LIST, "Knight|1|2|3|4|5|6|7|" + HUGE_TEXT),
       [] { return ui.classes.at(0).description.size(); }, TEXT - 21},
      {"PLAYER_INFO", "the description",
       Frame(FromServer::PLAYER_INFO, Join({"Bob", "g", HUGE_TEXT, "1"})),
       [] { return world.playerInfoText.size(); }, TEXT},
      {"GUILD_DETAILS", "the member list",
       Frame(FromServer::GUILD_DETAILS, Join({"G", "H", "1", "1", HUGE_TEXT, "a", "b"})),
       [] { return world.guildMembers[0].size(); }, TEXT},
      {"TRADE_LIST", "an offer's name",
       Frame(FromServer::TRADE_LIST, Join({"1", "1", "1", "1", "1", "1", "1", "1", "5", "5", "5",
                                           "5", "5", "5", "5", "5", HUGE_TEXT})),
       [] { return world.tradeOffers.at(1).name.size(); }, TEXT},
      {"INVENTORY_SET", "the item name",
       Frame(FromServer::INVENTORY_SET, Join({"1", HUGE_TEXT, "3"})),
       [] { return world.inventory[3].name.size(); }, TEXT},
  };
  for (const Case& c : cases) {
    // Several cases share a message name, so the label needs the field as well.
    SCOPED_TRACE(std::string(c.message) + ": " + c.field);
    // Clears what the previous case left, so that at(0) is this case's entry. The name and the
    // connection are set again afterwards because the reset covers session state too.
    ResetClientState();
    session.userName = "Hero";
    session.serverConnection = FakeTcp::HANDLE;
    Deliver(c.bytes);
    EXPECT_EQ(c.kept(), c.expected);
  }
}

// The case of the report: three chat texts of 900 KB each, then more of every
// kind of message than any real server sends. The client keeps a few MB at
// most and still handles what follows.
TEST_F(ServerBoundsTest, AHostileStreamKeepsTheClientSmall) {
  // 900 * 1024 is 921600 bytes, sent as a single field and so far longer than HUGE_TEXT.
  const std::string chat900k(900 * 1024, 'x');
  for (int i = 0; i < 3; ++i) Deliver(Frame(FromServer::SAY_LINE, chat900k));
  EXPECT_TRUE(ui.chatLog.empty()) << "a message longer than any real one is dropped whole";
  // The discarded messages must not linger in the stream buffer either, which KeptBytes includes.
  EXPECT_LE(KeptBytes(), SERVER_MESSAGE_LIMIT);

  // Each round stays within what a message may hold, so these are handled and not dropped; the
  // caps on fields and lists have to do the work.
  for (int round = 0; round < 200; ++round) {
    // Makes the texts of each round differ, so that no round merely repeats the one before.
    const std::string tag = std::to_string(round);
    std::string bytes = Frame(FromServer::SAY_LINE, tag + HUGE_TEXT);
    bytes += Frame(FromServer::NOTICE, tag + HUGE_TEXT);
    bytes += Frame(FromServer::TEXT_WINDOW, Repeated(tag + HUGE_TEXT.substr(0, 2500), 20));
    // Ids go up in tens from 0 to 1990, so 200 different beings arrive, each with an overlong
    // first field and an overlong name.
    bytes += Frame(FromServer::CHARACTER_INFO,
                   Join({HUGE_TEXT.substr(0, 30000), tag + HUGE_TEXT.substr(0, 25000), "2", "3",
                         "5", "5", "1", "400", std::to_string(round * 10)}));
    bytes += Frame(FromServer::QUEST_LIST, Repeated(Join({tag, HUGE_TEXT.substr(0, 3000)}), 20));
    bytes += Frame(FromServer::EFFECT, Join({"0", "100000", "100", "0", "5", "5", "0"}));
    Deliver(bytes);
  }
  // An ordinary line after the flood shows that the stream is still cut at the right places; the
  // newest line is at index 0.
  Deliver(Frame(FromServer::SAY_LINE, "still here"));
  ASSERT_FALSE(ui.chatLog.empty());
  EXPECT_EQ(ui.chatLog[0].text, "still here");
  // 4 << 20 is 4194304 bytes, for everything KeptBytes counts together.
  EXPECT_LE(KeptBytes(), size_t{4} << 20);
}

// Wrapping measures about as much as it keeps on the first line, not the
// whole of a long text.
TEST_F(ServerBoundsTest, WrappingALongTextMeasuresOnlyItsBeginning) {
  // Adds up the length of every text it is asked to measure, while the widths still come from
  // FakeFonts. The total stands for the work done, which makes the test independent of the
  // machine's speed.
  struct CountingFonts : FakeFonts {
    size_t measured = 0;
    int TextWidth(FontId font, std::string_view text) override {
      measured += text.size();
      return FakeFonts::TextWidth(font, text);
    }
  } counting;
  Platform p = Plat();
  p.fonts = &counting;
  SetPlatform(p);
  const std::string text(1 << 20, 'x');
  // The fake font is 8 wide per character, so the width is reached after CHAT_WRAP_WIDTH / 8 of
  // them, however long the text is.
  EXPECT_EQ(PrefixReaching(1, text, CHAT_WRAP_WIDTH), size_t{CHAT_WRAP_WIDTH / 8});
  // Room for measuring several growing prefixes, yet far below the 1048576 characters of the text,
  // so measuring it whole even once would fail.
  EXPECT_LT(counting.measured, size_t{CHAT_WRAP_WIDTH / 8} * 40);
  counting.measured = 0;
  // A text that never reaches the width comes back at its full length, 5 here and 0 for the empty
  // one.
  EXPECT_EQ(PrefixReaching(1, "short", CHAT_WRAP_WIDTH), 5u);
  EXPECT_EQ(PrefixReaching(1, "", CHAT_WRAP_WIDTH), 0u);
}

}  // namespace
}  // namespace arx::test
