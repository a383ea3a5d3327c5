#include <algorithm>
#include <atomic>

#include "core/ClientGlobals.h"
#include "core/program.h"

namespace arx {

namespace {
std::function<void(const std::string&)> observer;

std::atomic<const char*> crashSection{""};
// Two copies of the account name: the handler reads the one that is not being
// written, so it never sees half a name or freed memory.
constexpr size_t CRASH_NAME_CAPACITY = 64;
char crashNames[2][CRASH_NAME_CAPACITY + 1] = {};
std::atomic<int> crashNameShown{0};

void PublishUserName(const std::string& name) {
  const int next = 1 - crashNameShown.load();
  const size_t length = std::min(name.size(), CRASH_NAME_CAPACITY);
  std::copy_n(name.data(), length, crashNames[next]);
  crashNames[next][length] = '\0';
  crashNameShown.store(next);
}
}  // namespace

void SetCodeSection(const char* name) {
  session.codeSection = name;
  crashSection.store(name);
  PublishUserName(session.userName);
  if (observer) observer(session.codeSection);
}

const char* CodeSectionForCrash() { return crashSection.load(); }
const char* UserNameForCrash() { return crashNames[crashNameShown.load()]; }

void SetCodeSectionObserver(std::function<void(const std::string&)> watch) {
  observer = std::move(watch);
}

}  // namespace arx
