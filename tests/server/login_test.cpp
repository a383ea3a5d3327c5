// Class list, account creation and log-in against a running server.
#include <gtest/gtest.h>

#include "lib/accounts.h"
#include "lib/classes.h"
#include "lib/password_hash.h"
#include "server/server_fixture.h"

namespace arx::server::testing {
namespace {

// Entries and their '|' sub-fields are both counted from 1 while Classes() counts from 0, so
// classes[0] is compared with Text(1).
TEST_F(ServerTest, ClassListOffersEveryClassWithNineSubFields) {
  auto client = Connect();
  client->Send(ClientOp::CLASS_LIST_REQUEST, {});
  auto list = client->Expect(ServerOp::CLASS_LIST);
  ASSERT_TRUE(list);
  auto classes = Classes();
  ASSERT_GE(classes.size(), 3u);
  for (size_t i = 0; i < classes.size(); ++i) {
    std::string_view entry = list->Text(static_cast<int>(i) + 1);
    EXPECT_EQ(NthField(entry, 1, '|'), classes[i].name);
    EXPECT_EQ(ParseNumber(NthField(entry, 3, '|')), classes[i].health);
    EXPECT_EQ(NthField(entry, 9, '|'), classes[i].description);
    // A field past the end reads as an empty string, so an empty tenth field shows that the entry
    // stops after nine.
    EXPECT_EQ(NthField(entry, 10, '|'), "");
  }
  // The same trick for the list itself: with three classes, Text(4) must be empty, or the server
  // offered a class too many.
  EXPECT_EQ(list->Text(static_cast<int>(classes.size()) + 1), "");
}

struct CreateCase {
  const char* what;
  std::string name;
  int classIndex;
  std::string machine;
  int expected;
};

TEST_F(ServerTest, CreateAnswersEveryResultCode) {
  // Both limits are set before StartServer so that the server under test runs with them.
  options.maxAccounts = 3;
  options.accountsPerMachine = 2;
  StartServer();
  // The rows build on each other and must keep their order. ALICE is refused and leaves m2 unused;
  // Bob is the second account from m1, so Carol is refused there but gets in from m2. She is the
  // third account of three, which is why Dave is refused although m3 is new.
  const CreateCase cases[] = {
      {"created", "Alice", 0, "m1", 1},
      {"same name in other letter case", "ALICE", 1, "m2", 0},
      {"second from the machine", "Bob", 2, "m1", 1},
      {"third from the machine", "Carol", 0, "m1", 3},
      {"last free place", "Carol", 0, "m2", 1},
      {"server full", "Dave", 0, "m3", 2},
  };
  for (const CreateCase& c : cases)
    EXPECT_EQ(Create(c.name, "ab1234567890x", c.classIndex, c.machine), c.expected) << c.what;
}

TEST_F(ServerTest, CreateRefusesMalformedRequestsAsUnknownError) {
  const CreateCase cases[] = {
      {"class past the list", "Erin", 99, "m", 9},
      {"negative class", "Erin", -1, "m", 9},
      {"name too short", "Ed", 0, "m", 9},
      {"name with a space", "Ed Two", 0, "m", 9},
      {"name too long", std::string(26, 'a'), 0, "m", 9},
  };
  for (const CreateCase& c : cases)
    EXPECT_EQ(Create(c.name, "ab1234567890x", c.classIndex, c.machine), c.expected) << c.what;
  // Erin was refused twice above for her class. Had either request left an account behind, this
  // would answer 0 for a name already taken.
  EXPECT_EQ(Create("Erin"), 1);
}

TEST_F(ServerTest, TheMachineLimitIsOffByDefault) {
  for (const char* name : {"One", "Two", "Three"}) EXPECT_EQ(Create(name), 1) << name;
}

TEST_F(ServerTest, TheFingerprintIsStoredOnlyAsASlowHash) {
  ASSERT_EQ(Create("Alice", "ab1234567890x"), 1);
  // A second store on the server's own database file reads what the running server has written.
  // The lookup in small letters also relies on names matching in any letter case.
  AccountStore store;
  ASSERT_TRUE(store.Open(options.databasePath));
  auto account = store.Find("alice");
  ASSERT_TRUE(account);
  EXPECT_EQ(account->passwordHash.find("ab1234567890x"), std::string::npos);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(account->passwordHash.rfind("$argon2", 0), 0u);
}

struct LoginCase {
  const char* what;
  std::string name;
  std::string fingerprint;
  std::string version;
  int expected;
};

TEST_F(ServerTest, LoginAnswersEveryResultCode) {
  ASSERT_EQ(Create("Alice", "ab1234567890x"), 1);
  ASSERT_EQ(Create("Mallory", "ab1234567890x"), 1);
  AccountStore store;
  ASSERT_TRUE(store.Open(options.databasePath));
  ASSERT_TRUE(store.SetBanned("Mallory", true));
  // The old client sends a valid name and fingerprint, so only its version can cause the 4. The
  // accepted row comes last and leaves Alice logged in for the check after the loop.
  const LoginCase cases[] = {
      {"old client", "Alice", "ab1234567890x", "0.90.1SP", 4},
      {"no such user", "Nobody", "ab1234567890x", "0.90.2SP", 2},
      {"wrong fingerprint", "Alice", "abXXXXXXXXXXX", "0.90.2SP", 0},
      {"banned", "Mallory", "ab1234567890x", "0.90.2SP", 5},
      {"accepted, name in other case", "aLiCe", "ab1234567890x", "0.90.2SP", 1},
  };
  // Every client is kept until the end of the test: Alice's must still be connected when she logs
  // in again, and clients[3] is the banned one whose closing is awaited.
  std::vector<std::unique_ptr<ProbeClient>> clients;
  for (const LoginCase& c : cases) {
    clients.push_back(Connect());
    EXPECT_EQ(Login(*clients.back(), c.name, c.fingerprint, c.version), c.expected) << c.what;
  }
  auto again = Connect();
  // A second log-in gets the same 0 as a wrong fingerprint, so the code alone does not tell the
  // two apart.
  EXPECT_EQ(Login(*again, "Alice"), 0) << "already logged in";
  EXPECT_TRUE(clients[3]->WaitClosed(3000)) << "a banned log-in is disconnected";
}

TEST_F(ServerTest, AcceptedLoginSendsTheMapEntryAndTheOwnState) {
  auto alice = Enter("Alice");
  auto bob = Connect();
  Create("Bob");
  ASSERT_EQ(Login(*bob, "Bob"), 1);

  // The quest list is awaited as the sign that the entry messages have arrived. Those that came
  // before it stay queued, and TakeAll hands them over in the order they were sent.
  ASSERT_TRUE(bob->Expect(ServerOp::QUEST_LIST));
  auto all = bob->TakeAll();
  std::vector<ServerOp> order;
  std::vector<std::string> names;
  for (const Received& r : all) {
    order.push_back(r.op());
    if (r.op() == ServerOp::CHARACTER_INFO) names.emplace_back(r.Text(2));
  }
  // Guards the indexing below, which would otherwise read past the end of a short list.
  ASSERT_GE(order.size(), 4u);
  EXPECT_EQ(order[0], ServerOp::MAP_CHANGE);
  EXPECT_EQ(all[0].Number(1), 1);
  EXPECT_EQ(order[1], ServerOp::CHARACTERS_CLEAR);
  EXPECT_EQ(order[2], ServerOp::OBJECTS_CLEAR);
  // Compares the whole list, so a character told twice or in another order fails as well as a
  // missing one.
  EXPECT_EQ(names, (std::vector<std::string>{"Alice", "Bob"}));
  for (ServerOp op : {ServerOp::MAX_HP, ServerOp::HP, ServerOp::MAX_BLOOD, ServerOp::BLOOD,
                      ServerOp::ATTRIBUTE_PROGRESS, ServerOp::INVENTORY_SET,
                      ServerOp::EQUIPPED_SLOTS, ServerOp::SKILL_LIST}) {
    EXPECT_NE(std::find(order.begin(), order.end(), op), order.end())
        << ServerOpName(static_cast<uint8_t>(op));
  }
  auto hp =
      std::find_if(all.begin(), all.end(), [](auto& r) { return r.op() == ServerOp::MAX_HP; });
  EXPECT_EQ(hp->Number(1), Classes()[0].health);

  auto seen = alice->Expect(ServerOp::CHARACTER_INFO);
  ASSERT_TRUE(seen) << "the others on the map see the newcomer";
  EXPECT_EQ(seen->Text(2), "Bob");
}

TEST_F(ServerTest, GameMastersAppearWithCharacterKindSix) {
  ASSERT_EQ(Create("Greta"), 1);
  {
    // The inner block closes this store before anyone logs in. The flag is set while Greta is
    // offline, so her log-in finds it in place.
    AccountStore store;
    ASSERT_TRUE(store.Open(options.databasePath));
    ASSERT_TRUE(store.SetGameMaster("greta", true));
  }
  auto walker = Enter("Walker");
  auto greta = Enter("Greta");
  auto seen = walker->Expect(ServerOp::CHARACTER_INFO);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->Text(2), "Greta");
  EXPECT_EQ(seen->Number(3), GAME_MASTER_KIND);
}

}  // namespace
}  // namespace arx::server::testing

namespace arx::server::testing {
namespace {

TEST_F(ServerTest, ASlowLoginHoldsNobodyElseUp) {
  auto alice = Enter("Alice");
  auto carol = Enter("Carol");
  // Waits until Alice has been told of Carol, which shows that they share a map and that chat can
  // pass between them.
  ASSERT_TRUE(InfoOf(*alice, "Carol"));
  // An account hashed at the production cost takes long to verify.
  options.hashCost = HashCost::INTERACTIVE;
  // The restart makes the server take up the new hash cost, and the slow account is added while it
  // is down. The old connections end with it, so Alice and Carol enter again below.
  StopServer();
  {
    AccountStore store;
    ASSERT_TRUE(store.Open(options.databasePath));
    Account slow;
    slow.name = "Slowpoke";
    slow.passwordHash = HashFingerprint("ab1234567890x", HashCost::INTERACTIVE);
    ASSERT_TRUE(store.Create(&slow));
  }
  StartServer();
  alice = Enter("Alice");
  carol = Enter("Carol");
  ASSERT_TRUE(InfoOf(*alice, "Carol"));

  auto slow = Connect();
  slow->Send(ClientOp::LOGIN, {"Slowpoke", "ab1234567890x", "0.90.2SP"});
  alice->Send(ClientOp::SAY, {"anyone?"});
  ASSERT_TRUE(carol->Expect(ServerOp::SAY_LINE));
  // A wait of 0 looks only at what has already arrived. The log-in was sent before the chat line,
  // so a server that verified the hash in its main loop would have answered it first.
  EXPECT_FALSE(slow->Receives(ServerOp::LOGIN_RESULT, 0)) << "the chat did not wait for the hash";
  auto result = slow->Expect(ServerOp::LOGIN_RESULT, 10000);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->Number(1), 1);
}

}  // namespace
}  // namespace arx::server::testing
