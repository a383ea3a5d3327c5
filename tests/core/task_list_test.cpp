/*
 * Drives the task list through its public calls: AddTask stamps an entry in session.tasks from the
 * fake clock, and RunDueTasks runs what is due at the time passed to it. That time and the clock
 * are separate inputs, so a test must set the clock itself wherever a task is registered, even
 * from inside a running procedure. Procedures report through ran or through the shared world,
 * session and ui state. The last tests use the real startup tasks and check their order, the
 * frames they send and how notices expire.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup_tasks.h"
#include "core/ClientGlobals.h"
#include "core/TaskList.h"
#include "core/chat_log.h"
#include "net/PacketConstants.h"
#include "support/fake_tcp.h"
#include "support/harness.h"

namespace arx {
namespace {

// Procedures are plain function pointers, so what they did is recorded here.
std::vector<std::string> ran;

void ProcA() { ran.push_back("A"); }
void ProcB() { ran.push_back("B"); }

void ReRegistersItself() {
  ran.push_back("again");
  // Appends to session.tasks while RunDueTasks is still working through it. The new stamp comes
  // from the clock, not from the time of the pass.
  AddTask(ReRegistersItself, 100, true);
}

// The own character's step re-arm: waits out the arrival freeze by
// registering itself again.
void StepReArm() {
  if (!world.arrivalFreeze) {
    session.stepReady = true;
  } else {
    AddTask(StepReArm, 200, true);
  }
}

void EndArrivalFreeze() { world.arrivalFreeze = false; }

class TaskListTest : public ::testing::Test {
 protected:
  void SetUp() override { ran.clear(); }
  void AddAt(uint32_t time, TaskProcedure procedure, int32_t interval, bool oneShot) {
    // AddTask takes no time argument, so the clock has to be set first.
    platform.clock.now = time;
    AddTask(procedure, interval, oneShot);
  }
  test::FakeCorePlatform platform;
};

TEST_F(TaskListTest, FirstRunIsOneMillisecondEarlyAndMissedRunsCollapse) {
  AddAt(1000, ProcA, 500, false);
  RunDueTasks(1498);
  EXPECT_TRUE(ran.empty());
  // The stamp is one less than the clock, 999 here, so 500 ms have passed at 1499 and only 499 at
  // 1498.
  RunDueTasks(1499);
  EXPECT_EQ(ran.size(), 1u);

  // Missed by several intervals: one run, and the next is measured from it.
  RunDueTasks(4000);
  EXPECT_EQ(ran.size(), 2u);
  RunDueTasks(4499);
  EXPECT_EQ(ran.size(), 2u);
  RunDueTasks(4500);
  EXPECT_EQ(ran.size(), 3u);
}

TEST_F(TaskListTest, OneShotRunsOnceAndIsRemoved) {
  AddAt(0, ProcA, 100, true);
  RunDueTasks(50);
  EXPECT_EQ(session.tasks.size(), 1u);
  RunDueTasks(100);
  RunDueTasks(1000);
  EXPECT_EQ(ran, std::vector<std::string>{"A"});
  EXPECT_TRUE(session.tasks.empty());
}

TEST_F(TaskListTest, OneShotThatRegistersItselfAgainRunsOnlyInALaterCall) {
  AddAt(0, ReRegistersItself, 100, true);
  platform.clock.now = 100;
  RunDueTasks(100);
  EXPECT_EQ(ran.size(), 1u);
  ASSERT_EQ(session.tasks.size(), 1u) << "the old task is gone, the new one stays";
  EXPECT_EQ(session.tasks[0].lastRun, 99);

  // 198 - 99 is 99, one short of the interval; 199 makes it 100.
  RunDueTasks(198);
  EXPECT_EQ(ran.size(), 1u);
  RunDueTasks(199);
  EXPECT_EQ(ran.size(), 2u);
  EXPECT_EQ(session.tasks.size(), 1u);
}

TEST_F(TaskListTest, TaskAddedDuringARunSurvivesEvenWhenStampedWithThatTime) {
  // The clock has moved one tick past the pass's time, so the new task's
  // lastRun equals the pass's time; it was never run and must stay.
  AddAt(0, ReRegistersItself, 100, true);
  // The new task is stamped 201 - 1 = 200, so a stamp equal to the pass time does not prove that a
  // task ran.
  platform.clock.now = 201;
  RunDueTasks(200);
  ASSERT_EQ(session.tasks.size(), 1u);
  EXPECT_EQ(session.tasks[0].lastRun, 200);
  RunDueTasks(300);
  EXPECT_EQ(ran.size(), 2u);
}

TEST_F(TaskListTest, OneShotNotYetDueStaysWhenItsStampEqualsThePassTime) {
  AddAt(101, ProcA, 50, true);  // lastRun 100
  RunDueTasks(100);
  ASSERT_EQ(session.tasks.size(), 1u) << "a task that did not run is never removed";
  RunDueTasks(150);
  EXPECT_EQ(ran, std::vector<std::string>{"A"});
  EXPECT_TRUE(session.tasks.empty());
}

TEST_F(TaskListTest, SameProcedureTwiceGivesIndependentTasksInOrder) {
  AddAt(0, ProcA, 100, false);
  AddAt(50, ProcB, 10, true);
  AddAt(50, ProcA, 10, true);
  // The first A is stamped -1 and has waited exactly 100; the other two are stamped 49 and have
  // waited 50 of their 10. All three run, in registration order.
  RunDueTasks(99);
  EXPECT_EQ(ran, (std::vector<std::string>{"A", "B", "A"}));
  ASSERT_EQ(session.tasks.size(), 1u);
  EXPECT_FALSE(session.tasks[0].oneShot);

  ran.clear();
  RunDueTasks(150);
  EXPECT_TRUE(ran.empty());
  RunDueTasks(199);
  EXPECT_EQ(ran, std::vector<std::string>{"A"});
}

TEST_F(TaskListTest, CounterWrapAround) {
  const uint32_t start = 0xFFFFFF00u;
  AddAt(start, ProcA, 500, false);
  // The stamp is 0xFFFFFEFF, and unsigned subtraction still gives 499 elapsed across the wrap.
  RunDueTasks(start + 498);  // the counter has wrapped to 0xF2 by now
  EXPECT_TRUE(ran.empty());
  RunDueTasks(start + 499);
  EXPECT_EQ(ran.size(), 1u);
  RunDueTasks(start + 998);
  EXPECT_EQ(ran.size(), 1u);
  RunDueTasks(start + 999);
  EXPECT_EQ(ran.size(), 2u);
}

TEST_F(TaskListTest, StepReArmWaitsForTheArrivalFreezeToEnd) {
  world.arrivalFreeze = true;
  session.stepReady = false;
  AddAt(0, StepReArm, 200, true);
  AddAt(0, EndArrivalFreeze, 300, true);

  uint32_t readyAt = 0;
  // In steps of 16, StepReArm first runs at 208, still frozen, and registers again with stamp 207.
  // The freeze ends at 304, and the second run comes at 416.
  for (uint32_t now = 0; now <= 1000 && !session.stepReady; now += 16) {
    platform.clock.now = now;
    RunDueTasks(now);
    if (session.stepReady) readyAt = now;
  }
  ASSERT_TRUE(session.stepReady);
  EXPECT_GE(readyAt, 300u);
  // Worst case: the freeze ends just after a check, which costs another full interval plus one 16
  // ms step.
  EXPECT_LE(readyAt, 300u + 200u + 16u);
  EXPECT_TRUE(session.tasks.empty());
}

TEST_F(TaskListTest, StartupTasksAreRegisteredInOrder) {
  platform.clock.now = 7000;
  RegisterStartupTasks();
  const std::vector<int32_t> intervals{500, 10000, 10000, 3000, 1000, 10};
  ASSERT_EQ(session.tasks.size(), intervals.size());
  for (size_t i = 0; i < intervals.size(); ++i) {
    EXPECT_EQ(session.tasks[i].interval, intervals[i]) << i;
    EXPECT_FALSE(session.tasks[i].oneShot) << i;
    EXPECT_EQ(session.tasks[i].lastRun, 6999) << i;
  }
  EXPECT_EQ(session.tasks[3].procedure, &ExpireNotice);
  EXPECT_EQ(session.tasks[4].procedure, &AntiTamperGuard);
  EXPECT_EQ(session.tasks[5].procedure, &AntiTamperSlot);
}

TEST_F(TaskListTest, StartupTasksSendKeepAliveAndStepsOnlyInGame) {
  test::FakeTcp tcp;
  Platform withTcp = Plat();
  withTcp.tcp = &tcp;
  SetPlatform(withTcp);
  session.serverConnection = test::FakeTcp::HANDLE;
  RegisterStartupTasks();
  world.stepHistory.push_back({1, 4, 5});
  auto opcodes = [&] {
    std::vector<ToServer> out;
    for (const std::string& frame : tcp.sent) {
      // The opcode is the second byte of a frame.
      out.push_back(static_cast<ToServer>(static_cast<uint8_t>(frame.at(1))));
    }
    return out;
  };

  RunDueTasks(9998);
  EXPECT_TRUE(tcp.sent.empty());
  RunDueTasks(9999);
  EXPECT_EQ(opcodes(), std::vector<ToServer>{ToServer::KEEPALIVE});
  EXPECT_EQ(world.stepHistory.size(), 1u) << "no step report before the game";

  session.inGame = true;
  // Both 10000 ms tasks last ran at 9999, so both are due again; the keep-alive goes out first.
  RunDueTasks(19999);
  EXPECT_EQ(opcodes(), (std::vector<ToServer>{ToServer::KEEPALIVE, ToServer::KEEPALIVE,
                                              ToServer::PATH_REPORT}));
  EXPECT_TRUE(world.stepHistory.empty());
}

TEST_F(TaskListTest, NoticeExpirySkipsOneTurnAfterAnAddition) {
  RegisterStartupTasks();
  AddNotice("old");
  // Clears the flag by hand so that the first expiry run removes the notice instead of skipping
  // its turn.
  ui.noticeAdded = false;
  RunDueTasks(3000);
  EXPECT_TRUE(ui.notices.empty());

  AddNotice("first");
  AddNotice("second");
  RunDueTasks(6000);  // a notice was added since the last run: only the flag clears
  EXPECT_EQ(ui.notices, (std::vector<std::string>{"second", "first"}));
  EXPECT_FALSE(ui.noticeAdded);
  RunDueTasks(9000);
  // Notices are kept newest first, so expiry takes the oldest from the back, one per run.
  EXPECT_EQ(ui.notices, std::vector<std::string>{"second"});
  RunDueTasks(12000);
  RunDueTasks(15000);
  EXPECT_TRUE(ui.notices.empty());
}

}  // namespace
}  // namespace arx
