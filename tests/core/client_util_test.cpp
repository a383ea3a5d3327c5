/*
 * Checks the small helpers shared by the client: map cell lookup, tile to pixel conversion,
 * finding the player's own character, and splitting, parsing, trimming and changing the case of
 * text. The text helpers work on their arguments alone, while the map and character lookups read
 * the global world and session. The fixture therefore resets the client state before and after
 * each test. Text is treated as Latin-1, one byte per character.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/ClientGlobals.h"
#include "core/ClientUtil.h"

namespace arx {
namespace {

class ClientUtilTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetClientState(); }
  void TearDown() override { ResetClientState(); }
};

TEST_F(ClientUtilTest, CellKindOutsideTheMapIsBlocked) {
  // The first index is x and the second y; the different kinds at (20, 0) and (0, 0) would show a
  // swap. Valid indexes run from 0 to 20, and anything outside counts as kind 1.
  world.mapCells[0][0].kind = 0;
  world.mapCells[20][20].kind = 9;
  world.mapCells[20][0].kind = 4;
  struct Case {
    int x, y, kind;
  };
  for (const Case& c : {Case{-1, 5, 1}, Case{21, 0, 1}, Case{0, 21, 1}, Case{0, -1, 1},
                        Case{0, 0, 0}, Case{20, 20, 9}, Case{20, 0, 4}}) {
    EXPECT_EQ(CellKind(c.x, c.y), c.kind) << c.x << "," << c.y;
  }
}

TEST_F(ClientUtilTest, BeingIsDrawnSixteenPixelsAboveItsTile) {
  // A tile is 48 pixels wide and high: 20 * 48 = 960, less 16 for y gives 944. The top row
  // therefore has a negative y.
  EXPECT_EQ(TileToPixelX(0), 0);
  EXPECT_EQ(TileToPixelY(0), -16);
  EXPECT_EQ(TileToPixelX(20), 960);
  EXPECT_EQ(TileToPixelY(20), 944);
}

TEST_F(ClientUtilTest, OwnCharacterIsFirstNameMatchIgnoringCase) {
  session.userName = "\xC9lise";  // capital E acute
  auto named = [](int id, const char* name) {
    Character c;
    c.id = id;
    c.name = name;
    return c;
  };
  // Two entries match the user name when case is ignored; the one at index 1 must win over the one
  // at index 2.
  world.characters = {named(1, "Other"), named(2, "\xE9LISE"),  // small e acute
                      named(3, "\xE9lise")};
  Character* own = FindOwnCharacter();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->id, 2);
  EXPECT_EQ(world.playerIndex, 1);

  // Leaves only "Other" and invalidates own, which points into the vector. The failed search must
  // also replace the earlier playerIndex of 1 with -1.
  world.characters.erase(world.characters.begin() + 1, world.characters.end());
  EXPECT_EQ(FindOwnCharacter(), nullptr);
  EXPECT_EQ(world.playerIndex, -1);
}

TEST_F(ClientUtilTest, FieldCountsFromOne) {
  struct Case {
    const char* text;
    char separator;
    int n;
    const char* field;
  };
  // A field that is empty, past the last separator or numbered below 1 gives an empty string, so
  // callers cannot tell these apart. Spaces are kept, as in " hi".
  const Case cases[] = {
      {"a,b,c", ',', 1, "a"},     {"a,b,c", ',', 3, "c"},     {"a,b,c", ',', 4, ""},
      {"a,,c", ',', 2, ""},       {"a,,c", ',', 3, "c"},      {"abc", ',', 1, "abc"},
      {"abc", ',', 2, ""},        {"", ',', 1, ""},           {"a,b,", ',', 3, ""},
      {",x", ',', 1, ""},         {"a,b", ',', 0, ""},        {"a,b", ',', -1, ""},
      {"Bob: hi", ':', 1, "Bob"}, {"Bob: hi", ':', 2, " hi"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Field(c.text, c.separator, c.n), c.field) << '"' << c.text << "\" field " << c.n;
  }
}

TEST_F(ClientUtilTest, ReadNumberIsLenient) {
  struct Case {
    const char* text;
    int32_t value;
  };
  // Leading spaces and tabs are skipped but a newline is not. An optional sign must be followed
  // directly by digits, reading stops at the first other character, and values outside the 32-bit
  // range are clamped to its ends.
  const Case cases[] = {
      {"42", 42},
      {"  \t 42", 42},
      {"-17", -17},
      {"+5", 5},
      {"12abc", 12},
      {"3.9", 3},
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {"- 5", 0},
      {" x5", 0},
      {"\n5", 0},
      {"007", 7},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"2147483648", INT32_MAX},
      {"-2147483649", INT32_MIN},
      {"99999999999999999999999999999999", INT32_MAX},
      {"-99999999999999999999999999999999", INT32_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(ClientUtilTest, CaseCoversLatin1Capitals) {
  // Every pair within A..Z and 192..222 maps both ways, including 215 and 247.
  for (int c = 0; c < 256; ++c) {
    const std::string one(1, static_cast<char>(c));
    // The two ranges lie 32 apart, so 222 pairs with 254, while 223 and 255 have no partner and
    // stay unchanged.
    const bool capital = (c >= 'A' && c <= 'Z') || (c >= 192 && c <= 222);
    const bool small = (c >= 'a' && c <= 'z') || (c >= 224 && c <= 254);
    // The cast matters where char is signed: bytes from 128 up would otherwise compare as negative
    // numbers.
    EXPECT_EQ(static_cast<unsigned char>(LowerCase(one)[0]), capital ? c + 32 : c) << c;
    EXPECT_EQ(static_cast<unsigned char>(UpperCase(one)[0]), small ? c - 32 : c) << c;
  }
  EXPECT_EQ(LowerCase("Hello WORLD 1!"), "hello world 1!");
  EXPECT_TRUE(EqualsIgnoringCase("bOb", "BoB"));
  EXPECT_FALSE(EqualsIgnoringCase("bob", "bob2"));
}

TEST_F(ClientUtilTest, TrimRemovesOnlySpacesAtTheEnds) {
  EXPECT_EQ(Trim("  bob  "), "bob");
  EXPECT_EQ(Trim("a b"), "a b");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim(""), "");
  // Tabs are not trimmed, although ReadNumber skips them.
  EXPECT_EQ(Trim("\tbob\t"), "\tbob\t");
}

}  // namespace
}  // namespace arx
