/*
 * Hands the periodic functions and their intervals in milliseconds to the task list; RunDueTasks,
 * called in each drawing pass, works through that list, so a task waits for a pass.
 */
#include "app/startup_tasks.h"

#include "core/ClientGlobals.h"
#include "core/TaskList.h"
#include "core/animations.h"
#include "core/chat_log.h"
#include "net/PacketConstants.h"
#include "net/senders.h"
#include "render/world_view.h"
#include "ui/walking.h"

namespace arx {

namespace {

void SendKeepAlive() { msg::Keepalive(); }

void ReportSteps() {
  // The task stays registered after the game is left, so it has to check for itself.
  if (session.inGame) SendPathReport();
}

}  // namespace

void AntiTamperGuard() {}
void AntiTamperSlot() {}

void RegisterStartupTasks() {
  AddTask(ToggleTilePhase, 500, false);
  AddTask(SendKeepAlive, 10000, false);
  AddTask(ReportSteps, 10000, false);
  AddTask(ExpireNotice, 3000, false);
  AddTask(AntiTamperGuard, 1000, false);
  AddTask(AntiTamperSlot, 10, false);
}

}  // namespace arx
