/*
 * Runs every sender in a table against the fake TCP and compares the opcode and the payload, cut
 * into fields, with what the row expects. The same table then serves as a checklist: each opcode
 * that has a name must appear in some row, so a new message needs a row here as well as a sender.
 * A last test covers arguments that the senders refuse. Sequence numbers are left to the
 * SendPacket tests.
 */
#include "net/senders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "net/net_fixture.h"

namespace arx::test {
namespace {

using Strings = std::vector<std::string>;

// Every field of a payload, a trailing separator giving a last empty field.
Strings SplitFields(const std::string& payload) {
  // Starting with one empty field makes an empty payload come back as {""} rather than as an empty
  // list, which is what the rows without arguments expect. Likewise "a" plus a separator gives
  // {"a", ""}.
  Strings fields(1);
  for (char c : payload) {
    if (c == FIELD_SEPARATOR)
      fields.emplace_back();
    else
      fields.back() += c;
  }
  return fields;
}

// One call of a sender with fixed arguments and the message it must produce. A sender may have
// several rows, one for each form of its arguments.
struct SenderCase {
  // Printed when a check fails, since all rows run inside a single test.
  const char* name;
  // Takes no arguments: the lambda in the row holds them, so that senders with different
  // signatures fit one table.
  std::function<void()> send;
  ToServer opcode;
  Strings fields;  // {""} for an empty payload
};

// Kept at namespace scope so that the PathReport row's lambda can use it without a capture. Each
// step becomes one comma-joined field followed by a separator, hence the empty third field in that
// row, and the -1 must go out with its sign.
const StepRecord STEPS[] = {{3, 10, 11}, {3, -1, 20}};

// Besides the plain rows, some fix a rule. Login and GuildCreate trim the spaces around their
// text, and Login and CreateAccount add the client version themselves. Tell joins name and text
// with one space, but leaves a line passed as typed alone, double space included. DropItem and
// DropItemAt share an opcode and differ only in the number of fields. An empty PromptReply text
// still sends its empty second field.
const SenderCase SENDERS[] = {
    {"Keepalive", [] { msg::Keepalive(); }, ToServer::KEEPALIVE, {""}},
    {"Login",
     [] { msg::Login("  Bob ", " AbCd12 "); },
     ToServer::LOGIN,
     {"Bob", "AbCd12", "0.90.2SP"}},
    {"CreateAccount",
     [] { msg::CreateAccount("Bob", "fp", 2, "ID-77"); },
     ToServer::CREATE_ACCOUNT,
     {"Bob", "fp", "2", "0.90.2SP", "ID-77"}},
    {"Broadcast", [] { msg::Broadcast("all hear"); }, ToServer::BROADCAST, {"all hear"}},
    {"Tell", [] { msg::Tell("Ann", "hi there"); }, ToServer::TELL, {"Ann hi there"}},
    {"Tell as typed", [] { msg::Tell("Ann  hi"); }, ToServer::TELL, {"Ann  hi"}},
    // Nothing is escaped on the wire: bytes that would end a field or the
    // frame are dropped from text, in every text field.
    {"Tell with framing bytes",
     [] { msg::Tell("A\x02nn", "hi\x03!"); },
     ToServer::TELL,
     {"Ann hi!"}},
    {"Say with framing bytes",
     [] { msg::Say(std::string("a\1b\2c\3d\0e", 9)); },
     ToServer::SAY,
     {"abcde"}},
    {"GodSetSprite with framing bytes",
     [] { msg::GodSetSprite("An\2n", 5); },
     ToServer::GOD_SET_SPRITE,
     {"Ann", "5"}},
    {"Say", [] { msg::Say("\\afk"); }, ToServer::SAY, {"\\afk"}},
    {"Emote", [] { msg::Emote("laughs"); }, ToServer::EMOTE, {"laughs"}},
    {"Who", [] { msg::Who(); }, ToServer::WHO, {""}},
    {"Move", [] { msg::Move(DIR_RIGHT, 187); }, ToServer::MOVE, {"3", "187"}},
    {"TradeBuy", [] { msg::TradeBuy(7); }, ToServer::TRADE_BUY, {"7"}},
    {"TradeSell", [] { msg::TradeSell(0); }, ToServer::TRADE_SELL, {"0"}},
    {"Purse", [] { msg::Purse(); }, ToServer::PURSE, {""}},
    {"Turn", [] { msg::Turn(DIR_UP); }, ToServer::TURN, {"1"}},
    {"Attack none held", [] { msg::Attack(-1); }, ToServer::ATTACK, {"-1"}},
    {"Attack left", [] { msg::Attack(DIR_LEFT); }, ToServer::ATTACK, {"2"}},
    {"Rest", [] { msg::Rest(); }, ToServer::REST, {""}},
    {"Stats", [] { msg::Stats(); }, ToServer::STATS, {""}},
    {"Exp", [] { msg::Exp(); }, ToServer::EXP, {""}},
    {"Inspect", [] { msg::Inspect("Orc Chief"); }, ToServer::INSPECT, {"Orc Chief"}},
    {"UseSkill", [] { msg::UseSkill(12); }, ToServer::USE_SKILL, {"12"}},
    {"PathReport",
     [] { msg::PathReport(STEPS); },
     ToServer::PATH_REPORT,
     {"3,10,11", "3,-1,20", ""}},
    {"GiveSilver", [] { msg::GiveSilver("Ann", 250); }, ToServer::GIVE_SILVER, {"Ann", "250"}},
    {"Inventory", [] { msg::Inventory(); }, ToServer::INVENTORY, {""}},
    {"DropItem", [] { msg::DropItem(4); }, ToServer::DROP_ITEM, {"4"}},
    {"DropItemAt", [] { msg::DropItemAt(4, 9, 0); }, ToServer::DROP_ITEM, {"4", "9", "0"}},
    {"DestroyItem", [] { msg::DestroyItem(32); }, ToServer::DESTROY_ITEM, {"32"}},
    {"UseObject", [] { msg::UseObject(); }, ToServer::USE_OBJECT, {""}},
    {"UseItem", [] { msg::UseItem(1); }, ToServer::USE_ITEM, {"1"}},
    {"GuildCreate",
     [] { msg::GuildCreate(" Night Owls "); },
     ToServer::GUILD_CREATE,
     {"Night Owls"}},
    {"GuildInvite", [] { msg::GuildInvite("Ann"); }, ToServer::GUILD_INVITE, {"Ann"}},
    {"GuildPromote", [] { msg::GuildPromote("Ann"); }, ToServer::GUILD_PROMOTE, {"Ann"}},
    {"GuildDemote", [] { msg::GuildDemote("Ann"); }, ToServer::GUILD_DEMOTE, {"Ann"}},
    {"GuildKick", [] { msg::GuildKick("Ann"); }, ToServer::GUILD_KICK, {"Ann"}},
    {"GuildDeposit", [] { msg::GuildDeposit(1000); }, ToServer::GUILD_DEPOSIT, {"1000"}},
    {"GuildDisband", [] { msg::GuildDisband(); }, ToServer::GUILD_DISBAND, {""}},
    {"GuildList", [] { msg::GuildList(); }, ToServer::GUILD_LIST, {""}},
    {"GuildChat", [] { msg::GuildChat("meet at hall"); }, ToServer::GUILD_CHAT, {"meet at hall"}},
    {"GuildWho", [] { msg::GuildWho(); }, ToServer::GUILD_WHO, {""}},
    {"GuildJoin", [] { msg::GuildJoin(); }, ToServer::GUILD_JOIN, {""}},
    {"GuildInfo own", [] { msg::GuildInfo(""); }, ToServer::GUILD_INFO, {""}},
    {"GuildInfo named", [] { msg::GuildInfo("Owls"); }, ToServer::GUILD_INFO, {"Owls"}},
    {"GuildPick1", [] { msg::GuildPick1("Owls"); }, ToServer::GUILD_PICK_1, {"Owls"}},
    {"GuildPick2", [] { msg::GuildPick2("Owls"); }, ToServer::GUILD_PICK_2, {"Owls"}},
    {"GuildPick3", [] { msg::GuildPick3("Owls"); }, ToServer::GUILD_PICK_3, {"Owls"}},
    {"GuildBuySprite", [] { msg::GuildBuySprite(43); }, ToServer::GUILD_BUY_SPRITE, {"43"}},
    {"GuildLeave", [] { msg::GuildLeave(); }, ToServer::GUILD_LEAVE, {""}},
    {"GuildReject", [] { msg::GuildReject(); }, ToServer::GUILD_REJECT, {""}},
    {"GuildHallInfo", [] { msg::GuildHallInfo(); }, ToServer::GUILD_HALL_INFO, {""}},
    {"GuildBuyHall", [] { msg::GuildBuyHall(); }, ToServer::GUILD_BUY_HALL, {""}},
    {"GuildSellHall", [] { msg::GuildSellHall(); }, ToServer::GUILD_SELL_HALL, {""}},
    {"GodSetSprite", [] { msg::GodSetSprite("Ann", 5); }, ToServer::GOD_SET_SPRITE, {"Ann", "5"}},
    {"GodKick", [] { msg::GodKick("Ann"); }, ToServer::GOD_KICK, {"Ann"}},
    {"GodRespawnObjects", [] { msg::GodRespawnObjects(); }, ToServer::GOD_RESPAWN_OBJECTS, {""}},
    {"GodWarp", [] { msg::GodWarp(12, 0, 20); }, ToServer::GOD_WARP, {"12", "0", "20"}},
    {"GodWarpToMe", [] { msg::GodWarpToMe("Ann"); }, ToServer::GOD_WARP_TO_ME, {"Ann"}},
    {"GodWarpToPlayer", [] { msg::GodWarpToPlayer("Ann"); }, ToServer::GOD_WARP_TO_PLAYER, {"Ann"}},
    {"ClassListRequest", [] { msg::ClassListRequest(); }, ToServer::CLASS_LIST_REQUEST, {""}},
    {"GodView", [] { msg::GodView(); }, ToServer::GOD_VIEW, {""}},
    {"AntiTamperReport",
     [] { msg::AntiTamperReport("r1|r2"); },
     ToServer::ANTI_TAMPER_REPORT,
     {"r1|r2"}},
    {"MapExit", [] { msg::MapExit(DIR_DOWN, 17); }, ToServer::MAP_EXIT, {"0", "17"}},
    {"ChangePassword", [] { msg::ChangePassword("newfp"); }, ToServer::CHANGE_PASSWORD, {"newfp"}},
    {"MoveItem", [] { msg::MoveItem(5, 12); }, ToServer::MOVE_ITEM, {"5", "12"}},
    {"DeleteCharacter", [] { msg::DeleteCharacter(); }, ToServer::DELETE_CHARACTER, {""}},
    {"PromptReply text",
     [] { msg::PromptReply(9, "a name"); },
     ToServer::PROMPT_REPLY,
     {"9", "a name"}},
    {"PromptReply other kind", [] { msg::PromptReply(9, ""); }, ToServer::PROMPT_REPLY, {"9", ""}},
    {"PromptReplyYesNo yes",
     [] { msg::PromptReplyYesNo(3, true); },
     ToServer::PROMPT_REPLY,
     {"3", "1"}},
    {"PromptReplyYesNo no",
     [] { msg::PromptReplyYesNo(3, false); },
     ToServer::PROMPT_REPLY,
     {"3", "0"}},
};

using SendersTest = NetTest;

// The session is not reset between rows, so the sequence number keeps growing; only opcode and
// payload are compared.
TEST_F(SendersTest, EachSenderBuildsItsMessageFieldByField) {
  for (const SenderCase& c : SENDERS) {
    // Sent() decodes whatever the fake still holds, so frames of earlier rows must go first or the
    // count of one below would fail.
    tcp.sent.clear();
    c.send();
    std::vector<ClientMessage> sent = Sent();
    // Asserting here ends the test before sent[0] is read from an empty list.
    ASSERT_EQ(sent.size(), 1u) << c.name;
    EXPECT_EQ(sent[0].opcode, static_cast<uint8_t>(c.opcode)) << c.name;
    // Compared as whole lists, so a missing or extra trailing separator fails too, not just a
    // wrong value.
    EXPECT_EQ(SplitFields(sent[0].payload), c.fields) << c.name;
  }
}

// Catches a named opcode that no row in SENDERS uses.
TEST_F(SendersTest, EveryClientMessageHasASender) {
  // One flag for each value an opcode byte can have, so the byte itself is the index.
  std::vector<bool> covered(256, false);
  for (const SenderCase& c : SENDERS) covered[static_cast<uint8_t>(c.opcode)] = true;
  // The map editor sends this one on a connection of its own, never the client.
  covered[static_cast<uint8_t>(ToServer::GOD_RELOAD_MAP)] = true;
  for (int code = 0; code < 256; ++code) {
    // A code without a name is not a client message and is skipped; gaps in the numbering
    // therefore need no list here.
    if (!ToServerName(static_cast<uint8_t>(code)).empty())
      EXPECT_TRUE(covered[code]) << ToServerName(static_cast<uint8_t>(code));
  }
}

// A refused request must leave no trace: no frame, and no sequence number used up.
TEST_F(SendersTest, InvalidRequestsSendNothing) {
  // One past the highest slot: the table above has slot 7 accepted. In the same way, -1 lies just
  // below the accepted slot 0 of TradeSell.
  msg::TradeBuy(8);
  msg::TradeSell(-1);
  // An empty path has no step to report, so no frame goes out, not even one with an empty payload.
  msg::PathReport({});
  EXPECT_TRUE(tcp.sent.empty());
  // If a refused call still advanced the counter, the next real message would go out with a gap in
  // its numbering.
  EXPECT_EQ(session.sendSequence, 0);
}

}  // namespace
}  // namespace arx::test
