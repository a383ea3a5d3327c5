// Guilds against a running server: founding, invitations, ranks, the purse,
// guild chat, relations, the guild look and the guild hall.
#include "lib/guilds.h"

#include <gtest/gtest.h>

#include "common/cell_kinds.h"
#include "lib/halls.h"
#include "server/server_fixture.h"

namespace arx::server::testing {
namespace {

// Plays out guild life between several clients of one running server and checks what the actor,
// the fellow members and outsiders are told. The fixture sets low prices, writes a map pair for
// the first hall and enters Alice, Bob and Carol; most tests then found a guild with Alice leading
// and Bob as member. State is checked through a details request, which first throws away the
// client's pending lines, so chat lines that matter must be read before it. Because the clients
// are separate connections, a test waits for one client's reply before another client acts on the
// result. The name rules are tested apart, without a server.
class GuildTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    // Prices and maps have to be in place before StartServer. The prices are small because a fresh
    // character carries 50 silver: founding leaves Alice 40, enough to pay for a look or a hall by
    // deposit.
    options.guildPrice = 10;
    options.guildLookPrice = 30;
    options.guildHallPrice = 20;
    WriteHall();
    StartServer();
    alice = Enter("Alice");
    bob = Enter("Bob");
    carol = Enter("Carol");
  }

  // Map 2 gets the hall's door and the warp behind it, and map 14 is the
  // hall inside, as in the sample world.
  void WriteHall() {
    const Hall& hall = HALLS[0];
    MapFile outside = OpenMap();
    outside.header.exits[2] = 1;
    outside.cells[hall.doorX][hall.doorY].kind = CELL_KIND_DOOR;
    outside.cells[hall.doorX][hall.doorY - 1].kind = 3;
    // The coordinates repeat the cell marked just above, one step beyond the door, so the two must
    // be changed together.
    outside.header.warps[0] = {static_cast<int16_t>(hall.insideMap), 0,
                               static_cast<int8_t>(hall.doorX),
                               static_cast<int8_t>(hall.doorY - 1)};
    ASSERT_TRUE(WriteMapFile(options.mapsDir + "/2.map", outside));
    MapFile inside = OpenMap();
    inside.cells[10][13].kind = 3;
    // The way back: this warp names map 2, as the one on map 2 names the inside map.
    inside.header.warps[0] = {2, 0, 10, 13};
    ASSERT_TRUE(
        WriteMapFile(options.mapsDir + "/" + std::to_string(hall.insideMap) + ".map", inside));
  }

  // The next line of the kind, or "(none)".
  static std::string LineOf(ProbeClient& client, ServerOp op) {
    auto line = client.Expect(op);
    // Returning text keeps the checks to one line and makes a missing reply show up as "(none)"
    // beside the expected sentence.
    return line ? line->payload : "(none)";
  }

  // Alice founds "Night Owls"; Bob is invited and joins.
  void FoundWithBob() {
    alice->Send(ClientOp::GUILD_CREATE, {"Night Owls"});
    ASSERT_EQ(LineOf(*alice, ServerOp::GUILD_CHAT_LINE),
              "You have founded the guild Night Owls for 10 silver.");
    // The name is sent in lower case on purpose; the confirmation further down spells it "Bob", so
    // players are found whatever the case.
    alice->Send(ClientOp::GUILD_INVITE, {"bob"});
    // Bob must have the invitation before he answers. His connection and Alice's are independent,
    // so a join sent at once could reach the server before the invite.
    auto invited = bob->Expect(ServerOp::GUILD_INVITED);
    ASSERT_TRUE(invited);
    EXPECT_EQ(invited->payload, "Night Owls");
    bob->Send(ClientOp::GUILD_JOIN, {});
    // Alice's chat lines are read in the order they were caused: founding, invitation, joining.
    // Leaving one unread would shift every later LineOf on her GUILD_CHAT_LINE.
    ASSERT_EQ(LineOf(*alice, ServerOp::GUILD_CHAT_LINE),
              "You have invited Bob to join Night Owls.");
    ASSERT_EQ(LineOf(*alice, ServerOp::GUILD_CHAT_LINE), "Bob has joined the guild.");
    Drain();
  }

  // Forgets what each client has been sent so far.
  void Drain() {
    for (ProbeClient* client : {alice.get(), bob.get(), carol.get()})
      if (client) UpToBarrier(*client);
  }

  std::optional<Received> Details(ProbeClient& client, const std::string& name = "") {
    // Older lines are dropped first, so the answer cannot be mistaken for an earlier one. In the
    // reply, field 1 is the guild's name, 2 its hall, 3 the purse, 4 the look, 5 the roster as
    // Name-Rank pairs, 6 the allies and 7 the enemies. Without a name the asker's own guild is
    // described.
    UpToBarrier(client);
    client.Send(ClientOp::GUILD_INFO, {name});
    return client.Expect(ServerOp::GUILD_DETAILS);
  }

  // Resetting one of these ends that player's connection, which the restart test relies on.
  std::unique_ptr<ProbeClient> alice, bob, carol;
};

TEST_F(GuildTest, FoundingChargesTheFounderAndTitlesShowTheGuild) {
  alice->Send(ClientOp::GUILD_CREATE, {"Night Owls"});
  // Bob is the one listening: the new title must reach bystanders, not just the founder.
  auto title = bob->Expect(ServerOp::CHARACTER_TITLE);
  ASSERT_TRUE(title);
  EXPECT_EQ(title->Number(1), IdOf("Alice"));
  EXPECT_EQ(title->Text(2), "Alice <Night Owls>");
  alice->Send(ClientOp::PURSE, {});
  // 50 at the start less the price of 10 leaves 40.
  EXPECT_EQ(LineOf(*alice, ServerOp::INFO_LINE), "You carry 40 silver.");

  auto details = Details(*alice);
  ASSERT_TRUE(details);
  EXPECT_EQ(details->Text(1), "Night Owls");
  EXPECT_EQ(details->Text(2), "None");
  // The founding price is not paid into the purse, which starts at 0.
  EXPECT_EQ(details->Number(3), 0);
  EXPECT_EQ(details->Text(5), "Alice-Leader");

  // A newcomer sees the tag in the entry too.
  auto dora = Enter("Dora");
  dora->Send(ClientOp::WHO, {});
  auto who = dora->Expect(ServerOp::TEXT_WINDOW);
  ASSERT_TRUE(who);
  EXPECT_EQ(who->Text(2), "Alice <Night Owls>");
}

TEST_F(GuildTest, FoundingIsRefusedWithAReason) {
  alice->Send(ClientOp::GUILD_CREATE, {"Night Owls"});
  ASSERT_TRUE(alice->Expect(ServerOp::GUILD_CHAT_LINE));
  // The first row differs from the existing guild in case alone, so names are unique regardless of
  // case, and the error repeats the spelling asked for. "ab" is one letter short and "An Extremely
  // Long Guild" has 23 characters against a limit of 20. The last row has a valid, unused name, so
  // membership is the sole reason left.
  struct Case {
    ProbeClient* who;
    std::string name;
    std::string error;
  } cases[] = {
      {bob.get(), "NIGHT OWLS", "There is already a guild called NIGHT OWLS."},
      {bob.get(), "ab", "A guild name is 3 to 20 letters, digits and single spaces."},
      {bob.get(), "Owls,Inc", "A guild name is 3 to 20 letters, digits and single spaces."},
      {bob.get(), "An Extremely Long Guild",
       "A guild name is 3 to 20 letters, digits and single spaces."},
      {alice.get(), "Second Guild", "You are already in a guild."},
  };
  for (const Case& c : cases) {
    c.who->Send(ClientOp::GUILD_CREATE, {c.name});
    EXPECT_EQ(LineOf(*c.who, ServerOp::ERROR_LINE), c.error) << c.name;
  }
  // Founding costs more than a fresh character carries after giving most away.
  carol->Send(ClientOp::GIVE_SILVER, {"Bob", 45});
  // Carol now has 50 - 45 = 5 silver, below the price of 10.
  ASSERT_TRUE(carol->Expect(ServerOp::INFO_LINE));
  carol->Send(ClientOp::GUILD_CREATE, {"Poor Folk"});
  EXPECT_EQ(LineOf(*carol, ServerOp::ERROR_LINE), "Founding a guild costs 10 silver.");
}

TEST_F(GuildTest, InvitationsAreAnsweredAndOnlyTheInvitedMayJoin) {
  alice->Send(ClientOp::GUILD_CREATE, {"Night Owls"});
  ASSERT_TRUE(alice->Expect(ServerOp::GUILD_CHAT_LINE));
  // Joining before any invitation exists must fail; the same request is repeated below after one
  // was declined.
  carol->Send(ClientOp::GUILD_JOIN, {});
  EXPECT_EQ(LineOf(*carol, ServerOp::ERROR_LINE), "You have no guild invitation waiting.");

  alice->Send(ClientOp::GUILD_INVITE, {"Carol"});
  ASSERT_TRUE(carol->Expect(ServerOp::GUILD_INVITED));
  carol->Send(ClientOp::GUILD_REJECT, {});
  EXPECT_EQ(LineOf(*carol, ServerOp::INFO_LINE), "You have declined the invitation.");
  ASSERT_TRUE(alice->Expect(ServerOp::GUILD_CHAT_LINE));  // the invitation's confirmation
  EXPECT_EQ(LineOf(*alice, ServerOp::GUILD_CHAT_LINE), "Carol has declined the invitation.");
  // Declining uses the invitation up, so it cannot be accepted afterwards.
  carol->Send(ClientOp::GUILD_JOIN, {});
  EXPECT_EQ(LineOf(*carol, ServerOp::ERROR_LINE), "You have no guild invitation waiting.");

  alice->Send(ClientOp::GUILD_INVITE, {"Nobody"});
  EXPECT_EQ(LineOf(*alice, ServerOp::ERROR_LINE), "Nobody is not online.");
  // Bob has no guild here because this test founds one without FoundWithBob.
  bob->Send(ClientOp::GUILD_INVITE, {"Carol"});
  EXPECT_EQ(LineOf(*bob, ServerOp::ERROR_LINE), "You are not in a guild.");
}

TEST_F(GuildTest, GuildChatReachesMembersOnly) {
  FoundWithBob();
  alice->Send(ClientOp::GUILD_CHAT, {"meet at the lake"});
  EXPECT_EQ(LineOf(*bob, ServerOp::GUILD_CHAT_LINE), "[Night Owls] Alice: meet at the lake");
  // The speaker gets the same line back as the other members.
  EXPECT_EQ(LineOf(*alice, ServerOp::GUILD_CHAT_LINE), "[Night Owls] Alice: meet at the lake");
  // Both members have their line by now, so the message has been handled and its absence among
  // Carol's lines means something.
  EXPECT_FALSE(Got(UpToBarrier(*carol), ServerOp::GUILD_CHAT_LINE));

  carol->Send(ClientOp::GUILD_CHAT, {"let me in"});
  // The refusal is awaited first, so Bob's lines are searched after the server has dealt with
  // Carol's message.
  EXPECT_EQ(LineOf(*carol, ServerOp::ERROR_LINE), "You are not in a guild.");
  EXPECT_FALSE(Got(UpToBarrier(*bob), ServerOp::GUILD_CHAT_LINE));

  bob->Send(ClientOp::GUILD_WHO, {});
  auto who = bob->Expect(ServerOp::TEXT_WINDOW);
  ASSERT_TRUE(who);
  EXPECT_EQ(who->Text(2), "Alice (Leader)");
  EXPECT_EQ(who->Text(3), "Bob (Member)");
  // The closing row counts members online against all members.
  EXPECT_EQ(who->Text(4), "2 of 2 members online");
}

TEST_F(GuildTest, RanksDecideWhoMayPromoteDemoteAndKick) {
  FoundWithBob();
  alice->Send(ClientOp::GUILD_INVITE, {"Carol"});
  ASSERT_TRUE(carol->Expect(ServerOp::GUILD_INVITED));
  carol->Send(ClientOp::GUILD_JOIN, {});
  ASSERT_EQ(LineOf(*alice, ServerOp::GUILD_CHAT_LINE),
            "You have invited Carol to join Night Owls.");
  ASSERT_EQ(LineOf(*alice, ServerOp::GUILD_CHAT_LINE), "Carol has joined the guild.");
  Drain();

  // A plain member may do none of it.
  struct Refused {
    ClientOp op;
    std::string error;
  } refused[] = {
      {ClientOp::GUILD_KICK, "Only the guild's leader and officers may do that."},
      {ClientOp::GUILD_PROMOTE, "Only the guild's leader may do that."},
      {ClientOp::GUILD_DEMOTE, "Only the guild's leader may do that."},
      {ClientOp::GUILD_INVITE, "Only the guild's leader and officers may do that."},
      {ClientOp::GUILD_DISBAND, "Only the guild's leader may do that."},
  };
  for (const Refused& r : refused) {
    bob->Send(r.op, {"Carol"});
    EXPECT_EQ(LineOf(*bob, ServerOp::ERROR_LINE), r.error)
        << ClientOpName(static_cast<uint8_t>(r.op));
  }

  alice->Send(ClientOp::GUILD_PROMOTE, {"Bob"});
  EXPECT_EQ(LineOf(*alice, ServerOp::GUILD_CHAT_LINE), "Bob has been promoted to Officer.");
  Drain();
  // An officer kicks a member but not the leader.
  bob->Send(ClientOp::GUILD_KICK, {"Alice"});
  // Bob is an Officer now, and a kick needs a target of strictly lower rank, which the leader is
  // not.
  EXPECT_EQ(LineOf(*bob, ServerOp::ERROR_LINE), "You may only kick members of a lower rank.");
  bob->Send(ClientOp::GUILD_KICK, {"Carol"});
  // The kicked player and the remaining members get different sentences, and Alice's names who did
  // it.
  EXPECT_EQ(LineOf(*carol, ServerOp::GUILD_CHAT_LINE), "You have been kicked from Night Owls.");
  EXPECT_EQ(LineOf(*alice, ServerOp::GUILD_CHAT_LINE),
            "Carol has been kicked from the guild by Bob.");
  auto details = Details(*alice);
  ASSERT_TRUE(details);
  EXPECT_EQ(details->Text(5), "Alice-Leader,Bob-Officer");

  Drain();
  alice->Send(ClientOp::GUILD_DEMOTE, {"Bob"});
  EXPECT_EQ(LineOf(*alice, ServerOp::GUILD_CHAT_LINE), "Bob has been demoted to Member.");
  alice->Send(ClientOp::GUILD_DEMOTE, {"Bob"});
  // Member is the bottom rank, so a second demotion is refused and does not remove Bob from the
  // guild.
  EXPECT_EQ(LineOf(*alice, ServerOp::ERROR_LINE), "Bob holds the lowest rank already.");
  // Promoting twice hands the guild over.
  alice->Send(ClientOp::GUILD_PROMOTE, {"Bob"});
  // Bob goes from Member to Officer to Leader, and Alice drops to Officer in the same step, so the
  // guild keeps a single leader.
  alice->Send(ClientOp::GUILD_PROMOTE, {"Bob"});
  details = Details(*alice);
  ASSERT_TRUE(details);
  EXPECT_EQ(details->Text(5), "Alice-Officer,Bob-Leader");
}

TEST_F(GuildTest, DepositsFillThePurseAndEverythingSurvivesARestart) {
  FoundWithBob();
  bob->Send(ClientOp::GUILD_DEPOSIT, {60});
  // The whole deposit is refused, not cut down to 50; the 15 silver found after the restart
  // depends on that.
  EXPECT_EQ(LineOf(*bob, ServerOp::ERROR_LINE), "You carry only 50 silver.");
  bob->Send(ClientOp::GUILD_DEPOSIT, {35});
  EXPECT_EQ(LineOf(*alice, ServerOp::GUILD_CHAT_LINE),
            "Bob has deposited 35 silver; the purse holds 35.");
  alice->Send(ClientOp::GUILD_PICK_2, {"Nobody Here"});
  EXPECT_EQ(LineOf(*alice, ServerOp::ERROR_LINE), "There is no guild called Nobody Here.");

  // The old connections are given up before the server is started anew, and Bob then comes back on
  // a fresh one.
  alice.reset();
  bob.reset();
  carol.reset();
  StartServer();
  auto back = Enter("Bob");
  back->Send(ClientOp::PURSE, {});
  // 50 - 35 = 15, since the refused deposit of 60 took nothing.
  EXPECT_EQ(LineOf(*back, ServerOp::INFO_LINE), "You carry 15 silver.");
  auto details = Details(*back);
  ASSERT_TRUE(details);
  EXPECT_EQ(details->Text(1), "Night Owls");
  EXPECT_EQ(details->Number(3), 35);
  // Alice has not logged in again, yet she is listed as leader: the roster holds members who are
  // offline.
  EXPECT_EQ(details->Text(5), "Alice-Leader,Bob-Member");
}

TEST_F(GuildTest, PickModesSetAndClearAlliesAndEnemies) {
  FoundWithBob();
  carol->Send(ClientOp::GUILD_CREATE, {"Red Foxes"});
  ASSERT_TRUE(carol->Expect(ServerOp::GUILD_CHAT_LINE));
  // Three guilds are needed and the fixture's Bob is already in Alice's, so a fourth player founds
  // the last one.
  auto dora = Enter("Dora");
  dora->Send(ClientOp::GUILD_CREATE, {"Grey Wolves"});
  ASSERT_TRUE(dora->Expect(ServerOp::GUILD_CHAT_LINE));

  // The guild list is the "- Guilds -" window the pick modes click in.
  alice->Send(ClientOp::GUILD_LIST, {});
  auto list = alice->Expect(ServerOp::TEXT_WINDOW);
  ASSERT_TRUE(list);
  // The window's title is field 1, so entries start at Text(2). The guilds stand in the order they
  // were founded, not by alphabet.
  EXPECT_EQ(list->payload, "- Guilds -\x02Night Owls\x02Red Foxes\x02Grey Wolves");

  bob->Send(ClientOp::GUILD_PICK_1, {"Red Foxes"});
  EXPECT_EQ(LineOf(*bob, ServerOp::ERROR_LINE),
            "Only the guild's leader and officers may do that.");
  alice->Send(ClientOp::GUILD_PICK_1, {"Red Foxes"});
  alice->Send(ClientOp::GUILD_PICK_2, {"Grey Wolves"});
  // The first two picks made Red Foxes an ally and Grey Wolves an enemy. This one leaves both as
  // allies, and the next moves Red Foxes over, so a guild is in one list at a time.
  alice->Send(ClientOp::GUILD_PICK_1, {"Grey Wolves"});  // from enemies to allies
  alice->Send(ClientOp::GUILD_PICK_2, {"Red Foxes"});    // and the other way
  auto details = Details(*alice);
  ASSERT_TRUE(details);
  EXPECT_EQ(details->Text(6), "Grey Wolves");
  EXPECT_EQ(details->Text(7), "Red Foxes");

  // The third pick mode clears a relation: Red Foxes leaves the enemies while the ally stays.
  alice->Send(ClientOp::GUILD_PICK_3, {"Red Foxes"});
  details = Details(*alice);
  ASSERT_TRUE(details);
  EXPECT_EQ(details->Text(6), "Grey Wolves");
  EXPECT_EQ(details->Text(7), "");
  // Another guild's record, asked for by name, shows its own lists.
  details = Details(*carol, "night owls");
  ASSERT_TRUE(details);
  // The lookup ignores case, and the reply gives the name as it was founded.
  EXPECT_EQ(details->Text(1), "Night Owls");
  EXPECT_EQ(details->Text(6), "Grey Wolves");

  // A guild that is disbanded leaves the others' lists.
  dora->Send(ClientOp::GUILD_DISBAND, {});
  // Dora's confirmation shows the disbanding is done before Alice asks on her own connection.
  ASSERT_TRUE(dora->Expect(ServerOp::GUILD_CHAT_LINE));
  details = Details(*alice);
  ASSERT_TRUE(details);
  EXPECT_EQ(details->Text(6), "");
}

TEST_F(GuildTest, AGuildLookIsBoughtFromThePurseAndSeenByOthers) {
  FoundWithBob();
  alice->Send(ClientOp::GUILD_BUY_SPRITE, {9});
  EXPECT_EQ(LineOf(*alice, ServerOp::ERROR_LINE), "A guild look costs 30 silver of the purse.");
  alice->Send(ClientOp::GUILD_BUY_SPRITE, {7});
  // The purse is still empty, yet the complaint is about the look, so what is offered is checked
  // before the price.
  EXPECT_EQ(LineOf(*alice, ServerOp::ERROR_LINE), "That look is not offered to guilds.");
  alice->Send(ClientOp::GUILD_DEPOSIT, {40});
  ASSERT_TRUE(alice->Expect(ServerOp::GUILD_CHAT_LINE));
  // Clears Carol's waiting lines so that the sprite changes read next come from the purchase.
  Drain();
  alice->Send(ClientOp::GUILD_BUY_SPRITE, {9});
  // One purchase changes every member, and Carol is told of them one by one, Alice first and then
  // Bob.
  for (const char* member : {"Alice", "Bob"}) {
    auto sprite = carol->Expect(ServerOp::CHARACTER_SPRITE);
    ASSERT_TRUE(sprite) << member;
    EXPECT_EQ(sprite->Number(1), IdOf(member));
    EXPECT_EQ(sprite->Number(2), 9);
  }
  auto details = Details(*bob);
  ASSERT_TRUE(details);
  // 40 deposited less 30 for the look leaves 10.
  EXPECT_EQ(details->Number(3), 10);
  EXPECT_EQ(details->Number(4), 9);
  // Inspecting a member shows the guild and the look.
  carol->Send(ClientOp::INSPECT, {"Bob"});
  auto info = carol->Expect(ServerOp::PLAYER_INFO);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->Text(2), "Night Owls");
  EXPECT_EQ(info->Number(4), 9);
}

TEST_F(GuildTest, AHallIsBoughtAndItsDoorOpensOnlyForMembers) {
  const Hall& hall = HALLS[0];
  FoundWithBob();
  alice->Send(ClientOp::GUILD_BUY_HALL, {});
  // The price is taken from the purse, not from Alice, who still carries 40 silver herself.
  EXPECT_EQ(LineOf(*alice, ServerOp::ERROR_LINE),
            "The Woodcutter's Cabin costs 20 silver of the guild's purse.");
  bob->Send(ClientOp::GUILD_DEPOSIT, {25});
  ASSERT_TRUE(bob->Expect(ServerOp::GUILD_CHAT_LINE));
  bob->Send(ClientOp::GUILD_BUY_HALL, {});
  // The purse now holds 25, enough for the price of 20, so Bob's rank is what stops him.
  EXPECT_EQ(LineOf(*bob, ServerOp::ERROR_LINE), "Only the guild's leader may do that.");
  alice->Send(ClientOp::GUILD_BUY_HALL, {});
  EXPECT_EQ(LineOf(*bob, ServerOp::GUILD_CHAT_LINE),
            "The guild has bought the Woodcutter's Cabin.");
  auto details = Details(*alice);
  ASSERT_TRUE(details);
  EXPECT_EQ(details->Text(2), "Woodcutter's Cabin");
  // 25 - 20 = 5.
  EXPECT_EQ(details->Number(3), 5);

  // Eve (a member) and Dora (not) start out below the door and walk up.
  Create("Eve");
  Create("Dora");
  // Positions are stored before either player enters, so they appear in the door's column: Eve one
  // step below the door and Dora two.
  PlaceAccount("Eve", 2, hall.doorX, hall.doorY + 1);
  PlaceAccount("Dora", 2, hall.doorX, hall.doorY + 2);
  auto member = Enter("Eve");
  alice->Send(ClientOp::GUILD_INVITE, {"Eve"});
  ASSERT_TRUE(member->Expect(ServerOp::GUILD_INVITED));
  member->Send(ClientOp::GUILD_JOIN, {});
  ASSERT_EQ(LineOf(*member, ServerOp::GUILD_CHAT_LINE), "Eve has joined the guild.");
  // The first step takes Eve onto the door and the second onto the warp cell behind it, which
  // sends her inside.
  member->Send(ClientOp::MOVE, {1});
  member->Send(ClientOp::MOVE, {1});
  auto change = member->Expect(ServerOp::MAP_CHANGE);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->Number(1), hall.insideMap);
  member->Send(ClientOp::GUILD_HALL_INFO, {});
  EXPECT_EQ(LineOf(*member, ServerOp::INFO_LINE),
            "This is the Woodcutter's Cabin, the hall of the guild Night Owls.");

  auto stranger = Enter("Dora");
  // Dora's first step brings her right below the door; the second is the one the door refuses.
  stranger->Send(ClientOp::MOVE, {1});  // to where Eve stood
  stranger->Send(ClientOp::MOVE, {1});
  EXPECT_EQ(LineOf(*stranger, ServerOp::NOTICE),
            "The Woodcutter's Cabin is the hall of Night Owls; its door opens only for its "
            "members.");
  // The notice alone would not prove she was kept out, so a change of map is ruled out as well.
  EXPECT_FALSE(Got(UpToBarrier(*stranger), ServerOp::MAP_CHANGE));
  stranger->Send(ClientOp::GUILD_HALL_INFO, {});
  EXPECT_EQ(LineOf(*stranger, ServerOp::ERROR_LINE), "You are not in a guild hall.");

  // Sold, the hall is open to all again and half its price is back.
  Drain();
  alice->Send(ClientOp::GUILD_SELL_HALL, {});
  // Half of the hall's price of 20 is 10. Reading this line also makes sure the sale is complete
  // before Dora tries the door again.
  EXPECT_EQ(LineOf(*alice, ServerOp::GUILD_CHAT_LINE),
            "The guild has sold the Woodcutter's Cabin for 10 silver.");
  UpToBarrier(*stranger);
  // Having been refused, Dora still stands just below the door, so two steps now take her over it
  // and onto the warp.
  stranger->Send(ClientOp::MOVE, {1});
  stranger->Send(ClientOp::MOVE, {1});
  change = stranger->Expect(ServerOp::MAP_CHANGE);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->Number(1), hall.insideMap);
}

TEST_F(GuildTest, LeavingHandsTheGuildOnAndDisbandingEndsIt) {
  FoundWithBob();
  alice->Send(ClientOp::GUILD_LEAVE, {});
  EXPECT_EQ(LineOf(*alice, ServerOp::GUILD_CHAT_LINE), "You have left Night Owls.");
  // Bob is told separately that she left; as the remaining member he becomes leader, which the
  // roster below confirms.
  EXPECT_EQ(LineOf(*bob, ServerOp::GUILD_CHAT_LINE), "Alice has left the guild.");
  auto details = Details(*bob);
  ASSERT_TRUE(details);
  EXPECT_EQ(details->Text(5), "Bob-Leader");
  alice->Send(ClientOp::GUILD_INFO, {});
  EXPECT_EQ(LineOf(*alice, ServerOp::ERROR_LINE), "You are not in a guild.");

  // Clears Carol's earlier title lines, so the next one she gets is due to the disbanding: Bob
  // without the guild's tag.
  Drain();
  bob->Send(ClientOp::GUILD_DISBAND, {});
  EXPECT_EQ(LineOf(*bob, ServerOp::GUILD_CHAT_LINE), "The guild Night Owls has been disbanded.");
  auto title = carol->Expect(ServerOp::CHARACTER_TITLE);
  ASSERT_TRUE(title);
  EXPECT_EQ(title->Text(2), "Bob");
  bob->Send(ClientOp::GUILD_LIST, {});
  auto list = bob->Expect(ServerOp::TEXT_WINDOW);
  ASSERT_TRUE(list);
  // With no guilds left, the list still has one row, which says so.
  EXPECT_EQ(list->Text(2), "(no guilds yet)");
  // The name is free again.
  carol->Send(ClientOp::GUILD_CREATE, {"Night Owls"});
  // Carol pays the usual price, so the disbanded guild no longer counts against the unique name.
  EXPECT_EQ(LineOf(*carol, ServerOp::GUILD_CHAT_LINE),
            "You have founded the guild Night Owls for 10 silver.");
}

TEST(GuildNameTest, NamesFollowTheRules) {
  // The two digit strings sit on either side of the limit: 20 characters pass and 21 fail. Spaces
  // are allowed singly between words, so a doubled or leading one fails, as do the comma, the
  // angle brackets and the hyphen.
  struct Case {
    const char* name;
    bool valid;
  } cases[] = {{"Owl", true},       {"Night Owls 2", true}, {"12345678901234567890", true},
               {"ab", false},       {"Night  Owls", false}, {" Owls", false},
               {"Owls,Inc", false}, {"Owls<x>", false},     {"123456789012345678901", false},
               {"Owls-Team", false}};
  for (const Case& c : cases) EXPECT_EQ(ValidGuildName(c.name), c.valid) << c.name;
}

}  // namespace
}  // namespace arx::server::testing
