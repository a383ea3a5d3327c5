/*
 * Drives account creation through clicks, with a scripted server and a headless backend in place
 * of the real ones. The create click connects, asks for the class list and waits for it, so a list
 * must be arranged before that click. The creation screen's button then either shows one box or
 * sends a single CREATE_ACCOUNT message. Tests read the outcome from the shared ui and session
 * state, from backend->Dialogs(), which keeps growing, and from server->Received(), which hands
 * over messages once and so also serves to discard earlier ones.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/password_fingerprint.h"
#include "core/ClientGlobals.h"
#include "core/chat_log.h"
#include "net/ClientLogon.h"
#include "net/machine_id.h"
#include "support/logon_fixture.h"

namespace arx::test {

namespace {

// The intro screen's create button.
constexpr int CREATE_X = 200, CREATE_Y = 360;

class CreateTest : public LogonTest {
 protected:
  void SetUp() override {
    LogonTest::SetUp();
    // The name check needs its word list filled; the first case of
    // ChecksRunInOrderAndStopAtTheFirstFailure depends on it.
    BuildBadWords();
  }

  // Goes out on each connection, so one call serves several attempts. Fields run name, sprite,
  // health, blood, strength, endurance, wisdom, agility, description. The middle record's name is
  // only spaces, which leaves two usable classes.
  void OfferClasses() {
    server->SendOnConnect(FromServer::CLASS_LIST,
                          {"Warrior|3|120|10|14|12|6|8|Strong and slow",
                           "  |9|1|1|1|1|1|1|nameless", "Mage|4|80|30|6|7|15|9|Frail, but wise"});
  }

  // Fills the creation screen's fields and presses its create button.
  std::vector<std::string> BoxesAfterCreating(const char* name, const char* password,
                                              const char* again) {
    session.userName = name;
    session.password = password;
    ui.passwordAgain = again;
    // Only boxes added after this count are returned; an empty result means that all checks
    // passed.
    const size_t before = backend->Dialogs().size();
    ClickAt(500, 290);
    std::vector<std::string> boxes;
    for (size_t i = before; i < backend->Dialogs().size(); ++i) {
      EXPECT_EQ(backend->Dialogs()[i].title, "Create Failed");
      boxes.push_back(backend->Dialogs()[i].text);
    }
    return boxes;
  }
};

TEST_F(CreateTest, ClassListOpensTheCreationScreenSkippingEmptyNames) {
  OfferClasses();
  ClickAt(CREATE_X, CREATE_Y);
  EXPECT_EQ(ui.loginScreen, LOGIN_SCREEN_CREATE);
  EXPECT_EQ(ui.selectedClass, 0);
  ASSERT_EQ(ui.classes.size(), 2u);
  const ClassEntry& mage = ui.classes[1];
  EXPECT_EQ(mage.name, "Mage");
  EXPECT_EQ(mage.sprite, 4);
  EXPECT_EQ(mage.health, 80);
  EXPECT_EQ(mage.blood, 30);
  EXPECT_EQ(mage.strength, 6);
  EXPECT_EQ(mage.endurance, 7);
  // Wisdom comes before agility in the record: "15|9" gives wisdom 15 and agility 9.
  EXPECT_EQ(mage.wisdom, 15);
  EXPECT_EQ(mage.agility, 9);
  EXPECT_EQ(mage.description, "Frail, but wise");
  const auto sent = server->Received();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].opcode, ToServer::CLASS_LIST_REQUEST);
  EXPECT_TRUE(sent[0].sequenced);
}

// Both connections deliver the same two classes, so a list that was not emptied in between would
// hold four.
TEST_F(CreateTest, ASecondAttemptStartsFromAnEmptyList) {
  OfferClasses();
  StartCreate();
  StartCreate();
  EXPECT_EQ(ui.classes.size(), 2u);
}

TEST_F(CreateTest, NoClassListWithin6000PassesTimesOut) {
  const uint32_t start = backend->Now();
  StartCreate();
  EXPECT_EQ(ui.logonStatus,
            "Could not create: No class data received (timeout). Please try again later.");
  EXPECT_EQ(ui.loginScreen, LOGIN_SCREEN_INTRO);
  // Now() is the backend's own clock, moved on by the pauses, so the difference can be compared
  // exactly.
  EXPECT_EQ(backend->Now() - start, 6000u) << "one 1 ms pause per waiting pass";
}

TEST_F(CreateTest, ClassListArrivingLateIsStillTaken) {
  // The hook runs inside the wait, on each pause, and plays a slow server. It sends only once
  // connected, at a multiple of 500 ms, and stops as soon as a class has been taken.
  backend->OnSleep([this](uint32_t) {
    if (server->connects == 1 && ui.classes.empty() && backend->Now() % 500 == 0)
      server->Send(FromServer::CLASS_LIST, {"Rogue|5|90|10|8|8|8|14|Quick"});
  });
  StartCreate();
  // The hook captures this test, so it is removed before the test ends.
  backend->OnSleep(nullptr);
  EXPECT_EQ(ui.loginScreen, LOGIN_SCREEN_CREATE);
  ASSERT_EQ(ui.classes.size(), 1u);
}

TEST_F(CreateTest, ConnectionFailureStaysOnTheIntroScreen) {
  server->refuse = true;
  ClickAt(CREATE_X, CREATE_Y);
  EXPECT_EQ(ui.logonStatus,
            "Could not create: Error connecting to the server. Please try again later.");
  EXPECT_EQ(ui.loginScreen, LOGIN_SCREEN_INTRO);
}

TEST_F(CreateTest, ChecksRunInOrderAndStopAtTheFirstFailure) {
  OfferClasses();
  ClickAt(CREATE_X, CREATE_Y);
  // Discards the class list request, so that the last check sees only what the attempts sent.
  server->Received();
  struct Case {
    const char* name;
    const char* password;
    const char* again;
    const char* box;
  };
  // The first row breaks three rules at once (name, length, match) and must show only the name
  // box. In the last row the passwords differ by a leading space, which shows that they are
  // compared untrimmed.
  const Case cases[] = {
      {"shit99", "ab", "cd", "Please choose a more appropriate name!"},
      {"ab", "secret", "secret",
       "Could not create: Username and Password must be at least 3 characters long!"},
      {"alice", "se", "se",
       "Could not create: Username and Password must be at least 3 characters long!"},
      {"alice", "secret1", "secret2", "Could not create: Passwords do not match!"},
      {"alice", " secret", "secret", "Could not create: Passwords do not match!"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BoxesAfterCreating(c.name, c.password, c.again), std::vector<std::string>{c.box})
        << c.name << "/" << c.password << "/" << c.again;
    EXPECT_EQ(ui.loginScreen, LOGIN_SCREEN_CREATE);
  }
  // Two classes have indexes 0 and 1, so 2 is the first invalid one. The other fields are valid
  // here, so that the class check is reached.
  ui.selectedClass = 2;  // past the list
  EXPECT_EQ(BoxesAfterCreating("alice", "secret", "secret"),
            std::vector<std::string>{"Could not create: You must choose a class!"});
  EXPECT_TRUE(server->Received().empty()) << "nothing is sent after a failed check";
}

TEST_F(CreateTest, SendsTheUntrimmedFingerprintChosenClassAndVolumeSerial) {
  // The top bit is set on purpose: the serial must be sent as unsigned decimal, 4275878552, where
  // a signed 32-bit conversion would give a negative number.
  backend->SetVolumeSerial(0xFEDCBA98u);
  OfferClasses();
  ClickAt(CREATE_X, CREATE_Y);
  server->Received();
  ClickAt(150, 97);  // second row of the class list
  EXPECT_EQ(ui.selectedClass, 1);
  // Equal in their first 8 characters, so they match.
  EXPECT_TRUE(BoxesAfterCreating("alice", " abcdefgh1", " abcdefgh2").empty());
  EXPECT_EQ(ui.loginScreen, LOGIN_SCREEN_INTRO);
  const auto sent = server->Received();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].opcode, ToServer::CREATE_ACCOUNT);
  EXPECT_FALSE(sent[0].sequenced);
  EXPECT_EQ(sent[0].fields, (std::vector<std::string>{"alice", PasswordFingerprint(" abcdefgh1"),
                                                      "1", "0.90.2SP", "4275878552"}));
  // Logging in later fingerprints the trimmed password: a different value.
  EXPECT_NE(sent[0].fields[1], PasswordFingerprint("abcdefgh1"));
}

TEST_F(CreateTest, ClassClicksAreLimitedToTheLastEntry) {
  OfferClasses();
  ClickAt(CREATE_X, CREATE_Y);
  struct Case {
    int x, y, selected;
  };
  // The first row covers y 75 to 94 and the second starts at 95. A click at y 300 is below both
  // entries but still inside the list, so it selects the last one. The click at y 76 goes back to
  // 0 so that the two outside clicks after it would show a change if they counted.
  const Case cases[] = {{143, 75, 0},  {267, 94, 0},  {200, 95, 1},
                        {200, 300, 1}, {142, 95, 1},  // outside: unchanged
                        {200, 76, 0},  {268, 120, 0}, {200, 301, 0}};
  for (const Case& c : cases) {
    ClickAt(c.x, c.y);
    EXPECT_EQ(ui.selectedClass, c.selected) << c.x << "," << c.y;
  }
}

TEST_F(CreateTest, CreditsClickAtTheOriginGivesANewIdentifierEveryAttempt) {
  backend->SetProfileFolder(::testing::TempDir());
  // A file left by an earlier run would supply its own creation time; without it the time part is
  // 0.
  std::filesystem::remove(std::filesystem::path(::testing::TempDir()) / PROFILE_STAND_IN_FILE);
  ClickAt(520, 350);  // credits
  ASSERT_EQ(ui.loginScreen, LOGIN_SCREEN_CREDITS);
  // Only the exact origin sets the flag and stays on the credits; one pixel to the right leaves
  // them as usual.
  ClickAt(0, 0);
  EXPECT_TRUE(session.altMachineId);
  EXPECT_EQ(ui.loginScreen, LOGIN_SCREEN_CREDITS);
  ClickAt(1, 0);
  EXPECT_EQ(ui.loginScreen, LOGIN_SCREEN_INTRO);

  OfferClasses();
  std::vector<std::string> ids;
  for (int attempt = 0; attempt < 3; ++attempt) {
    // A successful creation returns to the intro screen, so the same button works again in each
    // round.
    ClickAt(CREATE_X, CREATE_Y);
    server->Received();
    ASSERT_TRUE(BoxesAfterCreating("alice", "secret", "secret").empty());
    const auto sent = server->Received();
    ASSERT_EQ(sent.size(), 1u);
    ids.push_back(sent[0].fields[4]);
  }
  for (const std::string& id : ids) {
    // The last 14 characters are the creation time, equal in all three, so the difference checked
    // below must come from the part before them.
    ASSERT_GT(id.size(), 14u);
    EXPECT_EQ(id.substr(id.size() - 14), "19700101000000") << "no profile file: time 0";
  }
  EXPECT_NE(ids[0], ids[1]);
  EXPECT_NE(ids[1], ids[2]);
}

TEST(MachineIdTest, CreationTimeIsFourteenDigitsInUtc) {
  EXPECT_EQ(FormatCreationTime(0), "19700101000000");
  EXPECT_EQ(FormatCreationTime(1700000000), "20231114221320");
  // A leap day in a century year, 29 February 2000, exercises the calendar rule for years
  // divisible by 400.
  EXPECT_EQ(FormatCreationTime(951782400), "20000229000000");
}

TEST_F(CreateTest, EveryResultCode) {
  struct Case {
    const char* code;
    const char* status;
  };
  const Case cases[] = {
      {"0", "Create Failed - User already exists."},
      {"2", "Create Failed - Server has reached maximum capacity. Please contact an admin."},
      {"3", "Create Failed - An account has already been created on this computer."},
      {"1", "Create Success - Congratulations, you may now login and begin playing!"},
      {"9", "Create Failed - An unknown error occurred."},
      {"", "Create Failed - An unknown error occurred."},
  };
  OfferClasses();
  StartCreate();
  // All results arrive over the one connection, one per pass. Codes outside the known set, the
  // empty one included, give the unknown error text.
  for (const Case& c : cases) {
    server->Send(FromServer::CREATE_RESULT, {c.code});
    Passes(1);
    EXPECT_EQ(ui.logonStatus, c.status) << '"' << c.code << '"';
  }
}

TEST_F(CreateTest, AServerCannotGrowTheClassListWithoutEnd) {
  StartCreate();
  for (int i = 0; i < 30; ++i) {
    std::string many;
    // Each record ends in the byte 2, so one string carries 100 classes and the 30 messages
    // together offer 3000.
    for (int j = 0; j < 100; ++j) many += "C|1|1|1|1|1|1|1|x\x02";
    server->Send(FromServer::CLASS_LIST, {many});
    Passes(1);
  }
  EXPECT_EQ(static_cast<int>(ui.classes.size()), CLASS_LIST_LIMIT);
}

}  // namespace
}  // namespace arx::test
