// The account store and the fingerprint hash, without a running server.
#include <gtest/gtest.h>

#include "lib/accounts.h"
#include "lib/classes.h"
#include "lib/password_hash.h"

namespace arx::server {
namespace {

// Tests the account store on a fresh in-memory database for each case, and the fingerprint hash by
// itself. A case builds an account with Make, hands it to Create, and then looks it up again by
// name, so that it checks what was stored and not the object it still holds. Hashing has to be
// initialised before Make is called, which SetUp sees to.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InitPasswordHashing());
    ASSERT_TRUE(store.Open(":memory:"));
  }

  // Only builds the account; nothing is stored until the test passes it to Create.
  Account Make(const std::string& name, const std::string& machine = "m") {
    Account a;
    a.name = name;
    a.passwordHash = HashFingerprint("fp", HashCost::FAST);
    a.machineId = machine;
    a.character = NewCharacter(Classes()[1], 1, 10, 10);
    return a;
  }

  AccountStore store;
};

TEST_F(StoreTest, NamesAreUniqueWithoutRegardToLetterCase) {
  Account a = Make("Alice");
  ASSERT_TRUE(store.Create(&a));
  // Differs from the stored name in letter case alone, so it must be refused. The lookups below
  // ignore case too, yet give back the spelling first stored.
  Account b = Make("aLICE");
  EXPECT_FALSE(store.Create(&b));
  EXPECT_TRUE(store.NameTaken("ALICE"));
  ASSERT_TRUE(store.Find("alice"));
  EXPECT_EQ(store.Find("alice")->name, "Alice");
  EXPECT_EQ(store.Count(), 1);
}

TEST_F(StoreTest, TheSavedCharacterComesBackWhole) {
  Account a = Make("Alice");
  ASSERT_TRUE(store.Create(&a));
  // A reference into the account, changed after Create so that only SaveCharacter can carry the
  // new values. They include a negative map, a zero coordinate and a silver amount above
  // 4,294,967,295, which 32 bits could not hold.
  SavedCharacter& c = a.character;
  c.map = -3;
  c.x = 20;
  c.y = 0;
  c.direction = 2;
  c.hp = 7;
  c.wisdom = {42, 250};
  c.silver = 5'000'000'000;
  c.inventory[0] = {};
  c.inventory[32] = {true, 17, "Moon Stone"};
  c.equipped = {32, -1, 3, -1, 0};
  ASSERT_TRUE(store.SaveCharacter(a.id, c));

  auto back = store.Find("Alice");
  ASSERT_TRUE(back);
  const SavedCharacter& d = back->character;
  EXPECT_EQ(std::tie(d.map, d.x, d.y, d.direction, d.hp),
            std::tie(c.map, c.x, c.y, c.direction, c.hp));
  EXPECT_EQ(d.wisdom.progress, 42);
  EXPECT_EQ(d.wisdom.needed, 250);
  EXPECT_EQ(d.silver, c.silver);
  EXPECT_FALSE(d.inventory[0].present);
  // Slot 1 was never touched, so emptying slot 0 must not shift or drop its neighbours.
  EXPECT_TRUE(d.inventory[1].present) << "the class's second starting item";
  EXPECT_TRUE(d.inventory[32].present);
  EXPECT_EQ(d.inventory[32].name, "Moon Stone");
  EXPECT_EQ(d.inventory[32].graphic, 17);
  EXPECT_EQ(d.equipped, c.equipped);
}

TEST_F(StoreTest, FlagsAndMachineCountsFollowTheAccounts) {
  for (auto [name, machine] : {std::pair{"Ann", "pc1"}, {"Ben", "pc1"}, {"Cid", "pc2"}}) {
    Account a = Make(name, machine);
    ASSERT_TRUE(store.Create(&a));
  }
  EXPECT_EQ(store.CountFromMachine("pc1"), 2);
  EXPECT_EQ(store.CountFromMachine("pc3"), 0);
  // The two flags are set on different accounts, so a change that reached the wrong row or the
  // wrong flag would show below.
  EXPECT_TRUE(store.SetGameMaster("ben", true));
  EXPECT_TRUE(store.SetBanned("CID", true));
  EXPECT_FALSE(store.SetBanned("Nobody", true));
  EXPECT_TRUE(store.Find("Ben")->gameMaster);
  EXPECT_FALSE(store.Find("Ben")->banned);
  EXPECT_TRUE(store.Find("Cid")->banned);
  EXPECT_TRUE(store.SetGameMaster("Ben", false));
  EXPECT_FALSE(store.Find("Ben")->gameMaster);
}

TEST_F(StoreTest, NamesAreDataNotSql) {
  // Pasted into SQL text, the quote would end the string and the rest would run as a statement.
  // The count afterwards shows that the table is still there.
  Account a = Make("Robert'); DROP TABLE accounts;--");
  ASSERT_TRUE(store.Create(&a));
  EXPECT_TRUE(store.Find("Robert'); DROP TABLE accounts;--"));
  EXPECT_EQ(store.Count(), 1);
}

TEST(FingerprintHash, VerifiesOnlyTheSameFingerprintAndSaltsEveryHash) {
  ASSERT_TRUE(InitPasswordHashing());
  std::string first = HashFingerprint("Hxq3Zc9LrUe2A", HashCost::FAST);
  std::string second = HashFingerprint("Hxq3Zc9LrUe2A", HashCost::FAST);
  // Equal fingerprints give different hashes, so stored hashes can't be compared as strings; a
  // check has to go through VerifyFingerprint.
  EXPECT_NE(first, second);
  EXPECT_TRUE(VerifyFingerprint(first, "Hxq3Zc9LrUe2A"));
  EXPECT_TRUE(VerifyFingerprint(second, "Hxq3Zc9LrUe2A"));
  EXPECT_FALSE(VerifyFingerprint(first, "Hxq3Zc9LrUe2B"));
  EXPECT_FALSE(VerifyFingerprint(first, ""));
  EXPECT_FALSE(VerifyFingerprint("", "Hxq3Zc9LrUe2A"));
  EXPECT_FALSE(VerifyFingerprint("Hxq3Zc9LrUe2A", "Hxq3Zc9LrUe2A"))
      << "a clear value never verifies";
}

}  // namespace
}  // namespace arx::server
