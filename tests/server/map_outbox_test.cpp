// Frames kept once per map must reach each connection exactly as if they had
// been copied into every receiver's output at once: the same bytes, in the
// same order among its own messages, none of its own player's left-out
// frames, nothing from before it joined or after it left, across rounds.
#include "lib/map_outbox.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "lib/connection.h"

namespace arx::server::testing {
namespace {

constexpr int NOBODY = -1;

struct Step {
  enum Kind { POST, OWN, JOIN, LEAVE, FLUSH } kind;
  int who = NOBODY;  // the receiver; for POST the one left out
  const char* text = "";
};

// Runs the steps on three connections through the outbox, and on three
// strings by copying at once; the two must agree.
void Check(const char* name, const std::vector<Step>& steps) {
  SCOPED_TRACE(name);
  MapOutbox outbox;
  std::array<Connection, 3> connections{Connection(-1, 1, 0), Connection(-1, 2, 0),
                                        Connection(-1, 3, 0)};
  std::array<std::string, 3> expected;
  std::array<bool, 3> joined{};
  for (const Step& step : steps) {
    switch (step.kind) {
      case Step::POST:
        outbox.Post(step.text, step.who == NOBODY ? nullptr : &connections[step.who]);
        for (int c = 0; c < 3; ++c)
          if (joined[c] && c != step.who) expected[c] += step.text;
        break;
      case Step::OWN:
        connections[step.who].Send(step.text);
        expected[step.who] += step.text;
        break;
      case Step::JOIN:
        connections[step.who].Follow(&outbox);
        joined[step.who] = true;
        break;
      case Step::LEAVE:
        connections[step.who].Follow(nullptr);
        joined[step.who] = false;
        break;
      case Step::FLUSH:
        for (Connection& c : connections) c.CatchUp();
        break;
    }
  }
  for (int c = 0; c < 3; ++c) {
    connections[c].CatchUp();
    EXPECT_EQ(connections[c].PendingOutput(), expected[c]) << "connection " << c;
  }
}

TEST(MapOutbox, EachReceiverGetsWhatCopyingAtOnceWouldHaveGiven) {
  using S = Step;
  Check("left-out frames and own messages interleave", {{S::JOIN, 0},
                                                        {S::JOIN, 1},
                                                        {S::JOIN, 2},
                                                        {S::POST, 0, "a0."},
                                                        {S::OWN, 1, "own1."},
                                                        {S::POST, 1, "b1."},
                                                        {S::POST, NOBODY, "all."},
                                                        {S::OWN, 0, "own0."},
                                                        {S::POST, 2, "c2."},
                                                        {S::POST, 0, "d0."}});
  Check("join and leave in the middle of a round", {{S::JOIN, 0},
                                                    {S::JOIN, 1},
                                                    {S::POST, 0, "before2."},
                                                    {S::JOIN, 2},
                                                    {S::POST, 1, "with2."},
                                                    {S::LEAVE, 0},
                                                    {S::POST, NOBODY, "without0."},
                                                    {S::JOIN, 0},
                                                    {S::POST, 2, "back0."}});
  Check("rounds after the box emptied", {{S::JOIN, 0},
                                         {S::JOIN, 1},
                                         {S::POST, 0, "r1."},
                                         {S::FLUSH},
                                         {S::POST, 1, "r2."},
                                         {S::OWN, 0, "own."},
                                         {S::FLUSH},
                                         {S::FLUSH},
                                         {S::POST, NOBODY, "r3."},
                                         {S::JOIN, 2},
                                         {S::POST, 0, "r3b."}});
  Check("a receiver that falls a round behind", {{S::JOIN, 0},
                                                 {S::JOIN, 1},
                                                 {S::POST, NOBODY, "x."},
                                                 {S::OWN, 0, "o."},
                                                 {S::POST, 1, "y."},
                                                 {S::OWN, 0, "p."},
                                                 {S::POST, 0, "z."}});
  Check("a lone receiver's own frame goes nowhere",
        {{S::JOIN, 0}, {S::POST, 0, "mine."}, {S::JOIN, 1}, {S::POST, 0, "seen."}});
}

// The loop only sends the connections on its list, so the first frame of a
// round lists every receiver, and one joining during the round too.
TEST(MapOutbox, AFrameListsEveryReceiverForTheFlush) {
  Connection::WorkLists lists;
  MapOutbox outbox;
  Connection a(-1, 1, 0), b(-1, 2, 0), late(-1, 3, 0);
  for (Connection* c : {&a, &b, &late}) c->WatchedBy(&lists);
  a.Follow(&outbox);
  b.Follow(&outbox);
  EXPECT_TRUE(lists.output.empty());
  outbox.Post("one", &a);
  EXPECT_EQ(lists.output, (std::vector<Connection*>{&a, &b}));
  late.Follow(&outbox);
  outbox.Post("two", nullptr);
  EXPECT_EQ(lists.output, (std::vector<Connection*>{&a, &b, &late}));
  // The flush: everyone catches up and the next frame lists them again.
  for (Connection* c : lists.output) {
    c->TakenOffList();
    c->CatchUp();
  }
  lists.output.clear();
  EXPECT_EQ(b.PendingOutput(), "onetwo");
  EXPECT_EQ(late.PendingOutput(), "two");
  outbox.Post("three", &b);
  EXPECT_EQ(lists.output.size(), 3u);
  // A receiver dropped while behind does not keep the box from emptying.
  {
    Connection dropped(-1, 4, 0);
    dropped.Follow(&outbox);
    outbox.Post("four", nullptr);
  }
  lists.output.clear();
  for (Connection* c : {&a, &b, &late}) {
    c->TakenOffList();
    c->CatchUp();
  }
  outbox.Post("five", nullptr);
  EXPECT_EQ(lists.output.size(), 3u);
  for (Connection* c : {&a, &b, &late}) c->WatchedBy(nullptr);
}

}  // namespace
}  // namespace arx::server::testing
