// Placeholder until the web side channels are built: a fatal fault reports the
// code section on stderr and ends the process; no update notice is fetched.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "core/ClientGlobals.h"
#include "net/web.h"

namespace arx {

namespace {
void OnFatalSignal(int signal) {
  const char prefix[] = "Error! Last Code Section: ";
  ssize_t ignored = write(STDERR_FILENO, prefix, sizeof prefix - 1);
  ignored = write(STDERR_FILENO, session.codeSection.data(), session.codeSection.size());
  ignored = write(STDERR_FILENO, "\n", 1);
  (void)ignored;
  _exit(128 + signal);
}
}  // namespace

void InstallFatalErrorHandler() {
  for (int signal : {SIGSEGV, SIGILL, SIGFPE, SIGBUS, SIGABRT}) std::signal(signal, OnFatalSignal);
}

void UpdateNoticeThread(int) {}

}  // namespace arx
