#pragma once
// Procedures run at fixed intervals, or once after a delay, on the main thread.
// Polled: the main loop and the dialog loops call RunDueTasks once per pass.

#include <cstdint>

#include "core/ClientGlobals.h"

namespace arx {

// Appends a task to `session.tasks` that first becomes due `intervalMs` - 1
// ms from now (the platform clock). The same procedure may be registered any
// number of times; each registration is its own task.
void AddTask(TaskProcedure procedure, int32_t intervalMs, bool oneShot);

// Runs, in list order, every task that was registered before this call and
// whose interval has passed at `now`; one-shot tasks that ran are removed.
// Times are compared by 32-bit signed differences, so the counter may wrap.
void RunDueTasks(uint32_t now);

}  // namespace arx
