#include "core/TaskList.h"

#include <algorithm>

#include "platform/platform.h"

namespace arx {

void AddTask(TaskProcedure procedure, int32_t intervalMs, bool oneShot) {
  const auto now = static_cast<int32_t>(Plat().clock->Ticks());
  session.tasks.push_back(Task{procedure, static_cast<int32_t>(static_cast<uint32_t>(now) - 1u),
                               intervalMs, oneShot, false});
}

void RunDueTasks(uint32_t now) {
  auto& tasks = session.tasks;
  // Only the tasks present at the start take part; procedures may append more
  // (which can move the vector), so entries are re-read by index.
  const size_t count = tasks.size();
  const auto stamp = static_cast<int32_t>(now);
  for (size_t i = 0; i < count; ++i) {
    const int32_t elapsed = static_cast<int32_t>(now - static_cast<uint32_t>(tasks[i].lastRun));
    if (elapsed < tasks[i].interval) continue;
    tasks[i].procedure();
    tasks[i].lastRun = stamp;
    tasks[i].ranThisPass = true;
  }
  // Removing by "ran in this pass" rather than by lastRun == now keeps a
  // one-shot that was registered one tick ahead of `now` from vanishing unrun.
  auto first = tasks.begin();
  auto last = first + static_cast<std::ptrdiff_t>(count);
  auto kept = std::remove_if(first, last, [](const Task& t) { return t.oneShot && t.ranThisPass; });
  const auto remaining = kept - first;
  tasks.erase(kept, last);
  for (std::ptrdiff_t i = 0; i < remaining; ++i) tasks[i].ranThisPass = false;
}

}  // namespace arx
