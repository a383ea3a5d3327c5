// Chat lines, notices, the skill and quest lists and the god-view switch as the
// server sends them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/ClientGlobals.h"
#include "net/PacketConstants.h"
#include "support/harness.h"

namespace arx {
namespace {

// Calls the handlers directly with ready-made Fields, so neither a socket nor framing takes part.
class SocialMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_.emplace([this](Platform& p) {
      p.fonts = &fonts;
      p.clock = &clock;
    });
  }
  // Members are destroyed in reverse order, so fonts and clock would go before platform_, which
  // points to them. Resetting it here ends the scope while both still exist.
  void TearDown() override { platform_.reset(); }

  // Every field is followed by the separator, as the server writes lists.
  static std::string List(const std::vector<std::string>& fields) {
    // The trailing separator leaves an empty field at the end of each list, which the handlers
    // must not take for another entry.
    std::string payload;
    for (const auto& field : fields) payload += field + '\x02';
    return payload;
  }
  static std::vector<std::string> SkillNames() {
    std::vector<std::string> names;
    for (const auto& skill : world.skills) names.push_back(skill.name);
    return names;
  }

  std::optional<test::PlatformScope> platform_;
  test::FakeFonts fonts;
  test::FakeClock clock;
};

TEST_F(SocialMessagesTest, ChatLinesTakeTheirOpcodeAsColour) {
  struct Case {
    void (*handler)(const Fields&);
    int colour;
  };
  // The number is the colour the line is stored with; 11 for a say line, for instance, is also the
  // opcode that message arrives under.
  const Case cases[] = {{HandleBroadcastLine, 8}, {HandleSayLine, 11},   {HandleEmoteLine, 12},
                        {HandleInfoLine, 13},     {HandleErrorLine, 15}, {HandleGuildChatLine, 69},
                        {HandleTellLine, 9}};
  for (const auto& c : cases) {
    c.handler(Fields("Ann: hello"));
    ASSERT_FALSE(ui.chatLog.empty());
    // New lines go to the front, so front() is the line just handled although the earlier ones are
    // still in the log.
    EXPECT_EQ(ui.chatLog.front().text, "Ann: hello");
    EXPECT_EQ(ui.chatLog.front().colour, c.colour);
  }
}

TEST_F(SocialMessagesTest, NoticeGoesToTheNoticeList) {
  HandleNotice(Fields("The gate opens."));
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_EQ(ui.notices.front(), "The gate opens.");
}

// The sender's name is taken from the text itself, the part before " tells you,". Any other
// wording must leave the last target as it was.
TEST_F(SocialMessagesTest, OnlyATellToUsSetsTheReplyTarget) {
  HandleTellLine(Fields("Bob says you, hi"));
  EXPECT_EQ(world.lastTellTarget, "");
  HandleTellLine(Fields("Bob tells you, hi there"));
  EXPECT_EQ(world.lastTellTarget, "Bob");
  HandleTellLine(Fields("Cid tells you hi"));
  EXPECT_EQ(world.lastTellTarget, "Bob") << "without the comma it is not a tell to us";
}

TEST_F(SocialMessagesTest, SkillsAreSortedDescendingIgnoringCase) {
  prefs.lastSkill = "Fire";
  // Descending without regard to case gives Ice, fire, bolt. The stored "Fire" is then looked up
  // with its case and not found, so the first skill of the sorted list replaces it.
  HandleSkillList(Fields(List({"fire", "1", "11", "Ice", "2", "22", "bolt", "3", "33"})));
  EXPECT_EQ(SkillNames(), (std::vector<std::string>{"Ice", "fire", "bolt"}));
  EXPECT_EQ(prefs.lastSkill, "Ice") << "a name in another letter case is not the same skill";
  // Number and gesture must move along with their name: "fire" came first in the message and is
  // now second.
  EXPECT_EQ(world.skills[1].number, 1);
  EXPECT_EQ(world.skills[1].gesture, "11");
}

TEST_F(SocialMessagesTest, SkillListKeepsAKnownTabSkillAndSkipsEmptyNames) {
  prefs.lastSkill = "bolt";
  // Skills come in threes, so skipping an empty name must skip its number and gesture too, or "9"
  // would be read as a name.
  HandleSkillList(Fields(List({"", "9", "99", "bolt", "3", "33"})));
  EXPECT_EQ(SkillNames(), (std::vector<std::string>{"bolt"}));
  EXPECT_EQ(prefs.lastSkill, "bolt");
}

TEST_F(SocialMessagesTest, AnEmptySkillListLeavesTheTabSkill) {
  prefs.lastSkill = "Heal";
  // An old entry, there to show that an empty list replaces the skills rather than leaving them.
  world.skills.push_back(Skill{"Heal", 2, ""});
  HandleSkillList(Fields(""));
  EXPECT_TRUE(world.skills.empty());
  EXPECT_EQ(prefs.lastSkill, "Heal");
}

TEST_F(SocialMessagesTest, QuestsComeInPairsAndAnEmptyTitleGivesAnEmptyQuest) {
  // The second pair has an empty title, and its text is dropped as well: the quest keeps its place
  // in the list but holds nothing.
  HandleQuestList(Fields(List({"Rats", "Clear the cellar", "", "ignored"})));
  ASSERT_EQ(world.quests.size(), 2u);
  EXPECT_EQ(world.quests[0].name, "Rats");
  EXPECT_EQ(world.quests[0].text, "Clear the cellar");
  EXPECT_EQ(world.quests[1].name, "");
  EXPECT_EQ(world.quests[1].text, "");

  // A lone field is no pair, so it adds no quest, and the two from before are cleared.
  HandleQuestList(Fields("no separator"));
  EXPECT_TRUE(world.quests.empty());
}

TEST_F(SocialMessagesTest, GodViewOn) {
  HandleGodViewOn(Fields(""));
  EXPECT_TRUE(world.godView);
}

}  // namespace
}  // namespace arx
