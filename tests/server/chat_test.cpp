// Talking against a running server: say, emote, broadcast, tells, the player
// list and the away flag.
#include "lib/chat.h"

#include <gtest/gtest.h>

#include "server/server_fixture.h"

namespace arx::server::testing {
namespace {

// Seats three players on a live server, Alice and Bob together and Carol on another map, and
// checks who receives which line when one of them speaks. What must arrive is awaited with Expect;
// what must not arrive is checked with Receives over a short wait. SetUp places Carol before she
// enters and ends once Alice has been told of Bob, so the tests start with him known to her
// client.
class ChatTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    Create("Alice");
    Create("Bob");
    Create("Carol");
    PlaceAccount("Carol", 2, 5, 5);  // on another map
    alice = Enter("Alice");
    bob = Enter("Bob");
    carol = Enter("Carol");
    ASSERT_TRUE(InfoOf(*alice, "Bob"));
  }

  // The text of the next line of that kind, or "(none)".
  static std::string LineOf(ProbeClient& client, ServerOp op, int timeoutMs = 3000) {
    auto line = client.Expect(op, timeoutMs);
    return line ? line->payload : "(none)";
  }

  std::unique_ptr<ProbeClient> alice, bob, carol;
};

TEST_F(ChatTest, SayAndEmoteReachTheMapOnly) {
  alice->Send(ClientOp::SAY, {"hello there"});
  EXPECT_EQ(LineOf(*bob, ServerOp::SAY_LINE), "Alice: hello there");
  EXPECT_EQ(LineOf(*alice, ServerOp::SAY_LINE), "Alice: hello there");
  alice->Send(ClientOp::EMOTE, {"laughs"});
  EXPECT_EQ(LineOf(*bob, ServerOp::EMOTE_LINE), "Alice laughs");
  EXPECT_FALSE(carol->Receives(ServerOp::SAY_LINE, 100));
  // The wait on the line above has already given a stray line time to arrive, so no further wait
  // is needed.
  EXPECT_FALSE(carol->Receives(ServerOp::EMOTE_LINE, 0));
}

TEST_F(ChatTest, BroadcastReachesEveryMap) {
  bob->Send(ClientOp::BROADCAST, {"market at noon"});
  for (ProbeClient* client : {alice.get(), bob.get(), carol.get()})
    EXPECT_EQ(LineOf(*client, ServerOp::BROADCAST_LINE), "Bob: market at noon");
}

TEST_F(ChatTest, TellsReachTheNamedPlayerInTheReplyForm) {
  // The first word is the name, matched here in lower case, and the rest is the message.
  alice->Send(ClientOp::TELL, {"carol meet me at the well"});
  EXPECT_EQ(LineOf(*carol, ServerOp::TELL_LINE), "Alice tells you, meet me at the well");
  EXPECT_EQ(LineOf(*alice, ServerOp::TELL_LINE), "You tell Carol, meet me at the well");
  EXPECT_FALSE(bob->Receives(ServerOp::TELL_LINE, 100));
}

TEST_F(ChatTest, TellsToUnknownOrOfflineNamesAnswerWithAnError) {
  Create("Dora");  // exists, never logged in
  // A name nobody has and a character who is offline get the same answer.
  for (const char* target : {"Nobody", "Dora"}) {
    alice->Send(ClientOp::TELL, {std::string(target) + " are you there"});
    EXPECT_EQ(LineOf(*alice, ServerOp::ERROR_LINE), std::string(target) + " is not online.");
  }
  bob.reset();  // Bob leaves
  // Without this wait the tell could reach the server while Bob still counts as online.
  ASSERT_TRUE(alice->Expect(ServerOp::CHARACTER_REMOVE));
  alice->Send(ClientOp::TELL, {"Bob still there?"});
  EXPECT_EQ(LineOf(*alice, ServerOp::ERROR_LINE), "Bob is not online.");
}

TEST_F(ChatTest, WhoListsEveryoneOnline) {
  bob->Send(ClientOp::WHO, {});
  auto window = bob->Expect(ServerOp::TEXT_WINDOW);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->Text(1), "- Players Online -");
  EXPECT_EQ(window->Text(2), "Alice");
  EXPECT_EQ(window->Text(3), "Bob");
  // Carol is listed although she stands on another map.
  EXPECT_EQ(window->Text(4), "Carol");
  EXPECT_EQ(window->Text(5), "3 players online");
}

TEST_F(ChatTest, AwayTogglesTheTitleAndIsToldToSenders) {
  bob->Send(ClientOp::SAY, {std::string(AWAY_COMMAND)});
  auto title = alice->Expect(ServerOp::CHARACTER_TITLE);
  ASSERT_TRUE(title);
  EXPECT_EQ(title->Number(1), IdOf("Bob"));
  EXPECT_EQ(title->Text(2), "Bob (away)");
  EXPECT_FALSE(alice->Receives(ServerOp::SAY_LINE, 100)) << "the command is not said aloud";

  alice->Send(ClientOp::TELL, {"Bob lunch?"});
  EXPECT_EQ(LineOf(*alice, ServerOp::INFO_LINE), "Bob is away from the keyboard.");

  // The same command again ends the away state and gives back the plain title.
  bob->Send(ClientOp::SAY, {std::string(AWAY_COMMAND)});
  title = alice->Expect(ServerOp::CHARACTER_TITLE);
  ASSERT_TRUE(title);
  EXPECT_EQ(title->Text(2), "Bob");
}

TEST_F(ChatTest, FrameBytesInChatTextNeverReachOthers) {
  // A text holding the end and field bytes would otherwise cut or inject frames.
  alice->Send(ClientOp::SAY, {std::string("hi\x03\x01\x0e"
                                          "evil\x02x")});
  auto line = bob->Expect(ServerOp::SAY_LINE);
  ASSERT_TRUE(line);
  // The bytes 03, 01 and 02 are gone and 0e stays. The literal is split after \x0e because the e
  // of "evil" is a hex digit and would be read as part of the escape.
  EXPECT_EQ(line->payload,
            "Alice: hi\x0e"
            "evilx");
  alice->Send(ClientOp::SAY, {std::string(1000, 'a')});
  line = bob->Expect(ServerOp::SAY_LINE);
  ASSERT_TRUE(line);
  // The cut applies to the text alone: the name and colon come on top of MAX_CHAT_TEXT.
  EXPECT_EQ(line->payload.size(), std::string("Alice: ").size() + MAX_CHAT_TEXT);
}

TEST_F(ChatTest, EmptyChatIsNotPassedOn) {
  alice->Send(ClientOp::SAY, {"   "});
  alice->Send(ClientOp::BROADCAST, {""});
  // A tell holding just a name has no message to pass on.
  alice->Send(ClientOp::TELL, {"Bob"});
  EXPECT_FALSE(bob->Receives(ServerOp::SAY_LINE, 150));
  EXPECT_FALSE(bob->Receives(ServerOp::BROADCAST_LINE, 0));
  EXPECT_FALSE(bob->Receives(ServerOp::TELL_LINE, 0));
}

}  // namespace
}  // namespace arx::server::testing
