/*
 * Checks the message catalogue by walking the 256 possible codes in both directions, and the
 * reader that splits a payload into fields. A code has a separate name for each direction, an
 * empty name marks it as unused there, and the dispatch table must agree with the names from the
 * server.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "net/PacketConstants.h"

namespace arx {
namespace {

using namespace std::string_literals;

TEST(Catalogue, NamesAreUniqueWithinEachDirection) {
  std::set<std::string_view> toServer, fromServer;
  int toCount = 0, fromCount = 0;
  for (int code = 0; code < 256; ++code) {
    auto to = ToServerName(static_cast<uint8_t>(code));
    auto from = FromServerName(static_cast<uint8_t>(code));
    if (!to.empty()) toServer.insert(to), ++toCount;
    if (!from.empty()) fromServer.insert(from), ++fromCount;
  }
  // A set drops duplicates while the counter does not, so two codes sharing a name make the size
  // fall short of the count.
  EXPECT_EQ(toServer.size(), static_cast<size_t>(toCount));
  EXPECT_EQ(fromServer.size(), static_cast<size_t>(fromCount));
}

TEST(Catalogue, SameCodeMeansDifferentThingsEachWay) {
  const struct {
    uint8_t code;
    std::string_view toServer, fromServer;
  } cases[] = {{8, "BROADCAST", "BROADCAST_LINE"},
               {9, "TELL", "TELL_LINE"},
               {69, "GUILD_CHAT", "GUILD_CHAT_LINE"},
               {72, "GUILD_INFO", "GUILD_DETAILS"},
               {6, "", ""},
               {21, "MOVE", ""},
               {135, "", "QUEST_LIST"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ToServerName(c.code), c.toServer) << int(c.code);
    EXPECT_EQ(FromServerName(c.code), c.fromServer) << int(c.code);
  }
  EXPECT_EQ(MessageName(ToServer::PROMPT_REPLY), "PROMPT_REPLY");
  EXPECT_EQ(static_cast<int>(FromServer::CHARACTER_INFO), '"');
}

TEST(Catalogue, ExactlyTheServerMessagesHaveHandlers) {
  const DispatchTable& table = ServerDispatch();
  for (int code = 0; code < 256; ++code) {
    bool named = !FromServerName(static_cast<uint8_t>(code)).empty();
    EXPECT_EQ(table[code] != nullptr, named) << code;
  }
}

TEST(Fields, ReadsFieldsLenientlyAndMissingOnesAsEmpty) {
  // Byte 2 separates the fields, which are numbered from 1. The literal is split after "Sir"
  // because the B of "Bob" would otherwise be read as another hex digit of the escape.
  const std::string payload =
      "Sir\x02"
      "Bob\x02 12x\x02\x02-4"s;
  const Fields f(payload);
  EXPECT_EQ(f.Text(1), "Sir");
  EXPECT_EQ(f.Text(2), "Bob");
  // The field is " 12x": the leading blank is skipped and reading stops at the x.
  EXPECT_EQ(f.Int(3), 12);
  EXPECT_EQ(f.Text(4), "");
  EXPECT_EQ(f.Int(4), 0);
  EXPECT_EQ(f.Int(5), -4);
  EXPECT_EQ(f.Text(6), "");
  EXPECT_EQ(f.Int(9), 0);
  EXPECT_EQ(f.Int(2), 0);
  EXPECT_EQ(f.Count(), 5);
  EXPECT_EQ(Fields("").Count(), 0);
  EXPECT_EQ(Fields("x").Count(), 1);
  // One separator stands between two empty fields, whereas an empty payload has none.
  EXPECT_EQ(Fields("\x02"s).Count(), 2);
}

}  // namespace
}  // namespace arx
