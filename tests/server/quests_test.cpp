// Townsfolk and quests in the generated sample world: who stands where and
// talks, each kind of quest taken from the elder and completed, and the
// first fight the README sends a newcomer to.
#include "lib/quests.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "common/cell_kinds.h"
#include "lib/accounts.h"
#include "lib/classes.h"
#include "lib/sample_world.h"
#include "lib/townsfolk.h"
#include "server/life_fixture.h"

namespace arx::server::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr int TOWN = 5, INN = 16, LAKE = 7, PEN = 4;
constexpr int RAT = 23;

class QuestTest : public LifeTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    for (const datagen::WorldMap& map : datagen::BuildWorld(1)) {
      if (map.number == TOWN) townRat = map.file.header.spawns[0];
      ASSERT_TRUE(WriteMapFile(folder + "/maps/" + std::to_string(map.number) + ".map", map.file));
    }
    ASSERT_EQ(townRat.a, RAT) << "the town's practice rat";
    WritePen(townRat.e);
    options.manualClock = true;
    options.idleTimeoutMs = 1 << 30;
    StartServer();
    Tick(0);
  }

  // The West Meadow is replaced by a pen: a rat with `health` shut in a
  // pocket at (10, 10), open only below, back 3 s after it dies.
  void WritePen(int health) {
    MapFile pen = OpenMap();
    for (auto [x, y] : {std::pair{9, 10}, {11, 10}, {10, 9}})
      pen.cells[x][y].kind = CELL_KIND_BLOCKED;
    pen.header.spawns[0] = {RAT, 10, 10, 3000, static_cast<int16_t>(health), 1};
    ASSERT_TRUE(WriteMapFile(folder + "/maps/" + std::to_string(PEN) + ".map", pen));
  }

  // Walks into Elder Maren (from below) and answers her question.
  void TakeFromElder(ProbeClient& client, bool yes = true) {
    UpToBarrier(client);
    client.Send(ClientOp::MOVE, {UP});
    auto prompt = client.Expect(ServerOp::PROMPT);
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->Text(2), "yesno");
    EXPECT_THAT(std::string(prompt->Text(3)), StartsWith("Elder Maren asks: "));
    client.Send(ClientOp::PROMPT_REPLY, {prompt->Number(1), yes ? "1" : "0"});
  }

  // The hero is a game master so that it can warp from errand to errand:
  // logging out and back in elsewhere would race the server's save.
  void WarpTo(ProbeClient& client, int map, int x, int y) {
    client.Send(ClientOp::GOD_WARP, {map, x, y});
    auto change = client.Expect(ServerOp::MAP_CHANGE);
    ASSERT_TRUE(change);
    ASSERT_EQ(change->Number(1), map);
    UpToBarrier(client);
  }

  std::unique_ptr<ProbeClient> BesideElder(const std::string& name) {
    const TownspersonInfo& elder = TownspersonOf(ROLE_ELDER);
    return EnterAt(name, WARRIOR, elder.map, elder.homeX, elder.homeY + 1);
  }

  static std::string LineOf(ProbeClient& client, ServerOp op) {
    auto line = client.Expect(op);
    return line ? line->payload : "(none)";
  }

  // Attacks the penned rat from below until it dies; false if the player
  // fell first (it wakes at full health at the start). What came with the
  // last swing is kept in `lastSwing`.
  bool KillPennedRat(ProbeClient& client, const std::string& name) {
    const int rat = FIRST_CREATURE_ID + PEN * 1000;  // the map's first spawn
    for (int swing = 0; swing < 400; ++swing) {
      client.Send(ClientOp::ATTACK, {UP});
      Tick(400);
      lastSwing = UpToBarrier(client);
      for (const Received& m : lastSwing) {
        if (m.op() == ServerOp::CHARACTER_DIED && m.Number(1) == rat) return true;
        if (m.op() == ServerOp::HP && m.Number(1) == 0) return false;
      }
    }
    ADD_FAILURE() << name << " never finished the fight";
    return false;
  }

  std::string LastSwingLine(ServerOp op, std::string_view prefix) const {
    for (const Received& m : lastSwing)
      if (m.op() == op && m.payload.rfind(prefix, 0) == 0) return m.payload;
    return "(none)";
  }

  std::deque<Received> lastSwing;
  SpawnSlot townRat;
};

TEST_F(QuestTest, TownsfolkStandWhereTheyBelongWithTitles) {
  struct Case {
    int map, x, y;
    std::vector<std::string> names;
  } cases[] = {
      {TOWN, 10, 11, {"Elder Maren", "Farmer Jod", "Lady Wyn", "Little Pip"}},
      {10, 9, 9, {"Shopkeeper Bram"}},
      {INN, 7, 11, {"Innkeeper Hilda"}},
  };
  int visitor = 0;
  for (const Case& c : cases) {
    auto client = EnterAt("Visitor" + std::to_string(++visitor), WARRIOR, c.map, c.x, c.y);
    std::vector<std::string> seen;
    for (const Received& m : entry)
      if (m.op() == ServerOp::CHARACTER_INFO && m.Number(3) == TOWNSFOLK_KIND) {
        EXPECT_EQ(m.Text(1), m.Text(2)) << "the title is the name";
        seen.push_back(std::string(m.Text(2)));
      }
    EXPECT_EQ(seen, c.names) << "map " << c.map;
  }
}

TEST_F(QuestTest, TownsfolkAnswerWhenInspectedOrWalkedInto) {
  auto shopper = EnterAt("Shopper", WARRIOR, 10, 9, 9);
  shopper->Send(ClientOp::INSPECT, {"Shopkeeper Bram"});
  EXPECT_EQ(LineOf(*shopper, ServerOp::SAY_LINE),
            "Shopkeeper Bram: Welcome! Step up to the counter and have a look at my wares.");
  // Somebody on another map does not answer.
  shopper->Send(ClientOp::INSPECT, {"Elder Maren"});
  EXPECT_EQ(LineOf(*shopper, ServerOp::ERROR_LINE), "Nobody by that name is here.");

  // Walking into the elder asks a question and does not move the walker.
  auto newcomer = BesideElder("Newcomer");
  newcomer->Send(ClientOp::MOVE, {UP});
  auto prompt = newcomer->Expect(ServerOp::PROMPT);
  ASSERT_TRUE(prompt);
  EXPECT_EQ(prompt->Text(3),
            "Elder Maren asks: Rats are eating the town's grain. Will you slay three of them?");
  auto back = InfoOf(*newcomer, "Newcomer");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Number(6), TownspersonOf(ROLE_ELDER).homeY + 1);
  // Declined, the quest stays on offer.
  newcomer->Send(ClientOp::PROMPT_REPLY, {prompt->Number(1), "0"});
  EXPECT_EQ(LineOf(*newcomer, ServerOp::SAY_LINE), "Elder Maren: Another time, then.");

  // A client does not step into her; its walk into her arrives as a turn
  // towards her, which asks too. A turn away from her asks nothing.
  newcomer->Send(ClientOp::TURN, {DOWN});
  newcomer->Send(ClientOp::TURN, {UP});
  auto asked = newcomer->Expect(ServerOp::PROMPT);
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->Text(3), prompt->Text(3));
  newcomer->Send(ClientOp::PROMPT_REPLY, {asked->Number(1), "0"});
  EXPECT_EQ(LineOf(*newcomer, ServerOp::SAY_LINE), "Elder Maren: Another time, then.");
}

// A map reloaded with a wall where a townsperson stands moves her to the
// nearest free cell, as it moves players and creatures.
TEST_F(QuestTest, AReloadedMapMovesATownspersonOutOfANewWall) {
  const TownspersonInfo& elder = TownspersonOf(ROLE_ELDER);
  ASSERT_EQ(Create("Maker"), 1);
  {
    AccountStore store;
    ASSERT_TRUE(store.Open(options.databasePath));
    ASSERT_TRUE(store.SetGameMaster("Maker", true));
  }
  auto visitor = BesideElder("Visitor");
  const std::string path = folder + "/maps/" + std::to_string(elder.map) + ".map";
  MapFile town;
  ASSERT_TRUE(ReadMapFile(path, town, MapRead::AllFields));
  town.cells[elder.homeX][elder.homeY].kind = CELL_KIND_BLOCKED;
  ASSERT_TRUE(WriteMapFile(path, town));

  ProbeClient editor;
  ASSERT_TRUE(editor.Connect(server->port()));
  editor.Send(ClientOp::GOD_RELOAD_MAP, {"Maker", "ab1234567890x", "0.90.2SP", elder.map});
  EXPECT_EQ(LineOf(editor, ServerOp::INFO_LINE), "Map " + std::to_string(elder.map) + " reloaded.");
  ASSERT_TRUE(visitor->Expect(ServerOp::MAP_CHANGE));
  auto seen = InfoOf(*visitor, elder.name);
  ASSERT_TRUE(seen) << "the visitor is told where the elder stands now";
  const int x = seen->Number(5), y = seen->Number(6);
  EXPECT_FALSE(x == elder.homeX && y == elder.homeY) << "still inside the new wall";
  EXPECT_EQ(std::abs(x - elder.homeX) + std::abs(y - elder.homeY), 1);
}

TEST_F(QuestTest, TheLogListsEveryQuestAndWhoOffersIt) {
  auto newcomer = BesideElder("Newcomer");
  newcomer->Send(ClientOp::MOVE, {UP});
  auto prompt = newcomer->Expect(ServerOp::PROMPT);
  ASSERT_TRUE(prompt);
  newcomer->Send(ClientOp::PROMPT_REPLY, {prompt->Number(1), "1"});
  EXPECT_THAT(LineOf(*newcomer, ServerOp::INFO_LINE), StartsWith("Quest taken: Rats in the Pens."));
  auto log = newcomer->Expect(ServerOp::QUEST_LIST);
  ASSERT_TRUE(log);
  ASSERT_EQ(Quests().size() * 2 - 1,
            static_cast<size_t>(std::count(log->payload.begin(), log->payload.end(), '\x02')));
  EXPECT_EQ(log->Text(1), "Rats in the Pens");
  EXPECT_THAT(std::string(log->Text(2)), StartsWith("Rats slain: 0 of 3. "));
  EXPECT_EQ(log->Text(3), "The Lost Shield (offered)");
  EXPECT_THAT(std::string(log->Text(4)), StartsWith("Offered by Elder Maren in Arx Town. "));
}

TEST_F(QuestTest, EachKindOfQuestIsCompletedAndPaid) {
  Create("Hero");
  {
    AccountStore store;
    ASSERT_TRUE(store.Open(options.databasePath));
    ASSERT_TRUE(store.SetGameMaster("Hero", true));
  }
  const TownspersonInfo& elder = TownspersonOf(ROLE_ELDER);
  auto hero = BesideElder("Hero");
  for (int quest = 0; quest < 4; ++quest) {
    TakeFromElder(*hero);
    ASSERT_TRUE(hero->Expect(ServerOp::QUEST_LIST)) << quest;
  }
  // Everything is taken: the elder asks how it goes.
  hero->Send(ClientOp::MOVE, {UP});
  EXPECT_THAT(LineOf(*hero, ServerOp::SAY_LINE), StartsWith("Elder Maren: How goes it?"));

  // Talk: the innkeeper.
  WarpTo(*hero, INN, 7, 11);
  hero->Send(ClientOp::INSPECT, {"Innkeeper Hilda"});
  EXPECT_EQ(LineOf(*hero, ServerOp::INFO_LINE),
            "Quest complete: Word to the Inn! You receive 10 silver and a Health Potion.");
  auto gain = hero->Expect(ServerOp::INVENTORY_GAIN);
  ASSERT_TRUE(gain);
  EXPECT_EQ(gain->Number(1), 7);

  // Visit: the lake.
  hero->Send(ClientOp::GOD_WARP, {LAKE, 10, 10});
  EXPECT_EQ(LineOf(*hero, ServerOp::INFO_LINE),
            "Quest complete: The Mirror Lake! You receive 30 silver.");
  UpToBarrier(*hero);

  // Slay: three rats, counted one by one.
  WarpTo(*hero, PEN, 10, 11);
  for (int rat = 1; rat <= 2; ++rat) {
    ASSERT_TRUE(KillPennedRat(*hero, "Hero")) << rat;
    EXPECT_EQ(LastSwingLine(ServerOp::INFO_LINE, "Rats slain"),
              "Rats slain: " + std::to_string(rat) + " of 3.");
    Tick(3000);  // the next one comes
  }
  ASSERT_TRUE(KillPennedRat(*hero, "Hero"));
  EXPECT_EQ(LastSwingLine(ServerOp::INFO_LINE, "Quest complete"),
            "Quest complete: Rats in the Pens! You receive 40 silver.");

  // Bring: a shield bought at the shop, handed to the elder.
  WarpTo(*hero, 10, 9, 9);  // at the shop's counter
  hero->Send(ClientOp::TRADE_BUY, {"4"});
  ASSERT_TRUE(hero->Expect(ServerOp::INVENTORY_GAIN));
  WarpTo(*hero, elder.map, elder.homeX, elder.homeY + 1);
  hero->Send(ClientOp::MOVE, {UP});
  EXPECT_EQ(LineOf(*hero, ServerOp::SAY_LINE), "Elder Maren: You found it! Thank you.");
  EXPECT_EQ(LineOf(*hero, ServerOp::INFO_LINE),
            "Quest complete: The Lost Shield! You receive 60 silver.");
  auto log = hero->Expect(ServerOp::QUEST_LIST);
  ASSERT_TRUE(log);
  for (int quest = 0; quest < 4; ++quest)
    EXPECT_THAT(std::string(log->Text(2 * quest + 2)), StartsWith("Done.")) << quest;

  // Done with everything, the elder has only thanks; the panel counts it.
  hero->Send(ClientOp::MOVE, {UP});
  EXPECT_EQ(LineOf(*hero, ServerOp::SAY_LINE),
            "Elder Maren: You have done all I asked. The town is grateful, friend.");
  hero->Send(ClientOp::INSPECT, {"Hero"});
  auto info = hero->Expect(ServerOp::PLAYER_INFO);
  ASSERT_TRUE(info);
  EXPECT_THAT(std::string(info->Text(3)), HasSubstr("Has completed 4 quests."));
}

// The README sends a newcomer to the town's penned rat: every class wins that
// fight with what it starts with, without potions.
TEST_F(QuestTest, EveryClassWinsTheFirstFight) {
  for (int classIndex = 0; classIndex < static_cast<int>(Classes().size()); ++classIndex) {
    const std::string name = std::string("First") + Classes()[classIndex].name;
    auto fighter = EnterAt(name, classIndex, PEN, 10, 11);
    EXPECT_TRUE(KillPennedRat(*fighter, name)) << name;
    fighter.reset();
    Tick(3000);  // the rat is back for the next one
  }
}

}  // namespace
}  // namespace arx::server::testing
