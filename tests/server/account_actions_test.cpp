// A fresh character's start, giving silver, changing the password and
// deleting the character, against a running server.
#include "lib/account_actions.h"

#include <gtest/gtest.h>

#include <map>

#include "lib/classes.h"
#include "lib/item_catalogue.h"
#include "server/server_fixture.h"

namespace arx::server::testing {
namespace {

// Plays the part of clients on a live server: a test sends an operation through a ProbeClient and
// compares the text or fields of the reply. Expect hands out messages of one kind in the order
// they came, so a line that a test provokes and leaves unread would be taken for a later answer.
// Where something has to outlast the server, the clients are dropped, StartServer runs again and
// the same accounts log in anew.
class AccountActionsTest : public ServerTest {
 protected:
  static std::string LineOf(ProbeClient& client, ServerOp op) {
    auto line = client.Expect(op);
    return line ? line->payload : "(none)";
  }
  static std::string Purse(ProbeClient& client) {
    // LineOf takes the next INFO_LINE whatever caused it, so the client is brought up to the
    // barrier before the question is sent.
    UpToBarrier(client);
    client.Send(ClientOp::PURSE, {});
    return LineOf(client, ServerOp::INFO_LINE);
  }
  // Logs in and returns every message of the entry, the quest log last.
  std::deque<Received> EntryOf(ProbeClient& client, const std::string& name) {
    EXPECT_EQ(Login(client, name), 1) << name;
    auto quests = client.Expect(ServerOp::QUEST_LIST);
    // Expect has already taken the quest list out of the queue, so TakeAll returns the rest of the
    // entry and the list is put back at the end. If it did not come in time, the entry is returned
    // without it.
    std::deque<Received> entry = client.TakeAll();
    if (quests) entry.push_back(*quests);
    return entry;
  }
  static std::vector<std::string> InfoLines(const std::deque<Received>& entry) {
    std::vector<std::string> lines;
    for (const Received& m : entry)
      if (m.op() == ServerOp::INFO_LINE) lines.push_back(m.payload);
    return lines;
  }
};

TEST_F(AccountActionsTest, EveryClassStartsWithQuickItemsFirstAndItsWeaponWorn) {
  for (int classIndex = 0; classIndex < static_cast<int>(Classes().size()); ++classIndex) {
    const std::string name = std::string("Fresh") + Classes()[classIndex].name;
    ASSERT_EQ(Create(name, "ab1234567890x", classIndex), 1);
    auto client = Connect();
    std::map<int, int> pack;  // slot -> picture
    std::vector<int> worn;
    for (const Received& m : EntryOf(*client, name)) {
      // Field 3 is the slot and field 1 the picture; a later message for the same slot replaces
      // the earlier one.
      if (m.op() == ServerOp::INVENTORY_SET) pack[m.Number(3)] = m.Number(1);
      if (m.op() == ServerOp::EQUIPPED_SLOTS) {
        worn.clear();
        // Field 1 lands in worn[0], so a PLACE_ constant indexes worn directly while its field
        // number is one higher.
        for (int place = 1; place <= EQUIP_PLACES; ++place) worn.push_back(m.Number(place));
      }
    }
    SCOPED_TRACE(name);
    // Ctrl+1..4 reach slots 0-3: things to eat and drink, never equipment.
    for (int slot = 0; slot < START_QUICK_SLOTS; ++slot) {
      // Checked first because pack[slot] would quietly add a missing slot with picture 0.
      ASSERT_TRUE(pack.count(slot)) << slot;
      EXPECT_EQ(ItemInfoOf(pack[slot]).use, ItemUse::RESTORE) << slot;
    }
    ASSERT_EQ(worn.size(), static_cast<size_t>(EQUIP_PLACES));
    EXPECT_EQ(worn[PLACE_WEAPON], START_WEAPON_SLOT);
    // A worn entry holds a slot number, not a picture, so the item itself is looked up through
    // pack.
    EXPECT_EQ(ItemInfoOf(pack[START_WEAPON_SLOT]).place, PLACE_WEAPON);
    // Enough for bread and a potion at the shop.
    EXPECT_EQ(Purse(*client), "You carry " + std::to_string(START_SILVER) + " silver.");
  }
}

TEST_F(AccountActionsTest, OnlyTheFirstLogInGreets) {
  ASSERT_EQ(Create("Newbie"), 1);
  auto first = Connect();
  auto lines = InfoLines(EntryOf(*first, "Newbie"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("/help"), std::string::npos);
  EXPECT_NE(lines[0].find("Elder Maren"), std::string::npos);
  first.reset();
  // The greeting is remembered across a restart.
  StartServer();
  auto again = Connect();
  EXPECT_TRUE(InfoLines(EntryOf(*again, "Newbie")).empty());
}

TEST_F(AccountActionsTest, AwayEndsWhenThePlayerActs) {
  auto alice = Enter("Alice");
  auto bob = Enter("Bob");
  alice->Send(ClientOp::SAY, {"\\afk"});
  auto title = bob->Expect(ServerOp::CHARACTER_TITLE);
  ASSERT_TRUE(title);
  EXPECT_EQ(title->Text(2), "Alice (away)");
  // Asking about the world is no sign of life; a step is.
  alice->Send(ClientOp::PURSE, {});
  alice->Send(ClientOp::MOVE, {0});
  title = bob->Expect(ServerOp::CHARACTER_TITLE);
  ASSERT_TRUE(title);
  EXPECT_EQ(title->Text(2), "Alice");
  ASSERT_TRUE(bob->Expect(ServerOp::CHARACTER_MOVE));
  // The order is the proof: had PURSE ended the away state, "You are back." would stand before the
  // purse line. Alice's three lines were left unread until now, so they come out in the order they
  // were sent.
  for (const char* line :
       {"You are now away from the keyboard.", "You carry 50 silver.", "You are back."})
    EXPECT_EQ(LineOf(*alice, ServerOp::INFO_LINE), line);
}

TEST_F(AccountActionsTest, SilverChangesHandsOnOneMapAndSurvivesARestart) {
  Create("Carol");
  // Set before she enters, so Carol is online but on another map than Alice.
  PlaceAccount("Carol", 2, 5, 5);
  auto alice = Enter("Alice");
  auto bob = Enter("Bob");
  auto carol = Enter("Carol");
  struct Case {
    std::string name;
    int amount;
    std::string error;
  } refused[] = {
      {"Bob", 51, "You carry only 50 silver."}, {"Bob", 0, "Give at least one silver."},
      {"Bob", -5, "Give at least one silver."}, {"Carol", 5, "Carol is not here."},
      {"Nobody", 5, "Nobody is not here."},     {"Alice", 5, "You keep your own silver."},
  };
  // 51 is one more than the 50 silver Alice carries. A refusal must leave her purse alone, or the
  // sums after the restart would be off.
  for (const Case& c : refused) {
    alice->Send(ClientOp::GIVE_SILVER, {c.name, c.amount});
    EXPECT_EQ(LineOf(*alice, ServerOp::ERROR_LINE), c.error) << c.name << " " << c.amount;
  }
  alice->Send(ClientOp::GIVE_SILVER, {"bob", 30});
  EXPECT_EQ(LineOf(*alice, ServerOp::INFO_LINE), "You give 30 silver to Bob.");
  EXPECT_EQ(LineOf(*bob, ServerOp::INFO_LINE), "Alice gives you 30 silver.");

  alice.reset();
  bob.reset();
  carol.reset();
  StartServer();
  alice = Enter("Alice");
  bob = Enter("Bob");
  EXPECT_EQ(Purse(*alice), "You carry 20 silver.");
  EXPECT_EQ(Purse(*bob), "You carry 80 silver.");
}

TEST_F(AccountActionsTest, ANewPasswordReplacesTheOld) {
  auto alice = Enter("Alice");
  alice->Send(ClientOp::CHANGE_PASSWORD, {"zz9876543210q"});
  EXPECT_EQ(LineOf(*alice, ServerOp::INFO_LINE), "Your password has been changed.");
  // The refused empty password must not undo the change before it, which the last log-in confirms.
  alice->Send(ClientOp::CHANGE_PASSWORD, {""});
  EXPECT_EQ(LineOf(*alice, ServerOp::ERROR_LINE), "That password cannot be used.");
  alice.reset();

  auto client = Connect();
  EXPECT_EQ(Login(*client, "Alice", "ab1234567890x"), 0);  // the old one
  client = Connect();
  EXPECT_EQ(Login(*client, "Alice", "zz9876543210q"), 1);
}

TEST_F(AccountActionsTest, DeletionSaysFarewellAndTheNameIsGone) {
  // The price is set before StartServer so that the new server runs with it; 10 is within the 50
  // silver a new character carries.
  options.guildPrice = 10;
  StartServer();
  auto alice = Enter("Alice");
  auto bob = Enter("Bob");
  // Alice leads a guild Bob is in: it passes to him.
  alice->Send(ClientOp::GUILD_CREATE, {"Night Owls"});
  alice->Send(ClientOp::GUILD_INVITE, {"Bob"});
  ASSERT_TRUE(bob->Expect(ServerOp::GUILD_INVITED));
  bob->Send(ClientOp::GUILD_JOIN, {});
  // Takes the joining line out of Bob's queue, so the next guild line he reads is the one about
  // Alice leaving.
  ASSERT_EQ(LineOf(*bob, ServerOp::GUILD_CHAT_LINE), "Bob has joined the guild.");

  alice->Send(ClientOp::DELETE_CHARACTER, {});
  EXPECT_EQ(LineOf(*alice, ServerOp::NOTICE), "Farewell, Alice. Your character has been deleted.");
  EXPECT_TRUE(alice->Expect(ServerOp::KICKED));
  EXPECT_TRUE(alice->WaitClosed(3000));
  auto removed = bob->Expect(ServerOp::CHARACTER_REMOVE);
  ASSERT_TRUE(removed);
  EXPECT_EQ(removed->Number(1), IdOf("Alice"));
  EXPECT_EQ(LineOf(*bob, ServerOp::GUILD_CHAT_LINE), "Alice has left the guild.");
  bob->Send(ClientOp::GUILD_INFO, {});
  auto details = bob->Expect(ServerOp::GUILD_DETAILS);
  ASSERT_TRUE(details);
  EXPECT_EQ(details->Text(5), "Bob-Leader");

  auto client = Connect();
  EXPECT_EQ(Login(*client, "Alice"), 2);  // no such user
  // The name can be taken again, with a fresh character.
  EXPECT_EQ(Create("Alice"), 1);
}

}  // namespace
}  // namespace arx::server::testing
