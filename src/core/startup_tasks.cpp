#include "core/startup_tasks.h"

#include "core/ClientGlobals.h"
#include "core/TaskList.h"
#include "core/chat_log.h"

namespace arx {

namespace {

// Placeholders until the map animation, the keep-alive sender and the step
// report are built; each does nothing.
void ToggleTilePhasePlaceholder() {}
void SendKeepAlivePlaceholder() {}
void SendPathReportPlaceholder() {}

void ReportSteps() {
  if (session.inGame) SendPathReportPlaceholder();
}

}  // namespace

void AntiTamperGuard() {}
void AntiTamperSlot() {}

void RegisterStartupTasks() {
  AddTask(ToggleTilePhasePlaceholder, 500, false);
  AddTask(SendKeepAlivePlaceholder, 10000, false);
  AddTask(ReportSteps, 10000, false);
  AddTask(ExpireNotice, 3000, false);
  AddTask(AntiTamperGuard, 1000, false);
  AddTask(AntiTamperSlot, 10, false);
}

}  // namespace arx
