// FatalErrorHandler. Everything that runs inside the signal handler is
// async-signal-safe: it formats into a buffer prepared at start-up, writes to a
// descriptor opened at start-up, starts the reporter with _Fork and execve and
// ends with _exit. The boxes, the report and the repair are the reporter's,
// a separate process (crash_report.cpp).
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/program.h"
#include "net/web.h"
#include "platform/system_posix.h"

extern char** environ;

namespace arx {

namespace {

constexpr int FATAL_SIGNALS[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGSYS};
constexpr int MAX_FRAMES = 64;

// Prepared at start-up; the handler only reads them.
int recordFd = -1;
char reporterPath[PATH_MAX];
char programPath[PATH_MAX];
char fdText[16];
char* reporterArgv[4];
pid_t mainThread = 0;

std::atomic<pid_t> handlingThread{0};

// A line buffer that formats without the heap or locale.
class RecordWriter {
 public:
  void Text(const char* text) {
    while (*text) Byte(*text++);
  }
  void Decimal(int64_t value) {
    if (value < 0) {
      Byte('-');
      value = -value;
    }
    char digits[24];
    int n = 0;
    do {
      digits[n++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value > 0 && n < 24);
    while (n > 0) Byte(digits[--n]);
  }
  void Hex(uint64_t value) {
    static constexpr char HEX[] = "0123456789abcdef";
    Text("0x");
    char digits[16];
    int n = 0;
    do {
      digits[n++] = HEX[value & 15];
      value >>= 4;
    } while (value != 0);
    while (n > 0) Byte(digits[--n]);
  }
  void Byte(char c) {
    if (used_ == sizeof buffer_) Flush();
    buffer_[used_++] = c;
  }
  void Flush() {
    size_t done = 0;
    while (done < used_) {
      const ssize_t n = write(recordFd, buffer_ + done, used_ - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    used_ = 0;
  }

 private:
  char buffer_[4096];
  size_t used_ = 0;
};

RecordWriter writer;

pid_t ThreadId() { return static_cast<pid_t>(syscall(SYS_gettid)); }

uint64_t FaultingInstruction(void* context) {
#if defined(__x86_64__)
  return static_cast<uint64_t>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
  return static_cast<uint64_t>(static_cast<ucontext_t*>(context)->uc_mcontext.pc);
#else
  return 0;
#endif
}

void WriteFrames(uint64_t pc) {
  void* frames[MAX_FRAMES];
  const int count = backtrace(frames, MAX_FRAMES);
  // The unwinder passes through the handler and the signal trampoline before
  // it reaches the interrupted frame; start there when it is found.
  int first = 0;
  for (int i = 0; i < count; ++i) {
    if (reinterpret_cast<uint64_t>(frames[i]) == pc) {
      first = i + 1;
      break;
    }
  }
  writer.Text("frames ");
  writer.Hex(pc);
  for (int i = first; i < count; ++i) {
    writer.Byte(' ');
    writer.Hex(reinterpret_cast<uint64_t>(frames[i]));
  }
  writer.Byte('\n');
}

void WriteMaps() {
  writer.Text("maps\n");
  writer.Flush();
  const int maps = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (maps < 0) return;
  char chunk[4096];
  for (;;) {
    const ssize_t n = read(maps, chunk, sizeof chunk);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) writer.Byte(chunk[i]);
  }
  writer.Flush();
  close(maps);
}

void WriteRecord(int signal, const siginfo_t* info, void* context) {
  lseek(recordFd, 0, SEEK_SET);
  ftruncate(recordFd, 0);
  writer.Text("arx-crash 1\nsignal ");
  writer.Decimal(signal);
  writer.Text("\ncode ");
  writer.Decimal(info ? info->si_code : 0);
  writer.Text("\naddress ");
  writer.Hex(info ? reinterpret_cast<uint64_t>(info->si_addr) : 0);
  writer.Text("\npid ");
  writer.Decimal(getpid());
  writer.Text("\nsender ");
  writer.Decimal(info && info->si_code <= 0 ? info->si_pid : 0);
  writer.Text("\nsection ");
  writer.Text(CodeSectionForCrash());
  writer.Text("\nprogram ");
  writer.Text(programPath);
  writer.Text("\nuser ");
  writer.Text(UserNameForCrash());
  writer.Byte('\n');
  WriteFrames(context ? FaultingInstruction(context) : 0);
  WriteMaps();
}

void StartReporter() {
  const pid_t child = _Fork();
  if (child != 0) return;
  // The record descriptor is kept from every other program we start; only
  // the reporter inherits it.
  fcntl(recordFd, F_SETFD, 0);
  // The handler runs with every signal blocked, and a program inherits the
  // mask: the reporter would be killed outright by a fault of its own.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  execve(reporterPath, reporterArgv, environ);
  _exit(127);
}

void FatalErrorHandler(int signal, siginfo_t* info, void* context) {
  const pid_t self = ThreadId();
  // A signal sent to the process by someone else (kill -SEGV) may land on any
  // thread; the report names the main thread's place.
  if (info != nullptr && info->si_code == SI_USER && info->si_pid != getpid() &&
      self != mainThread && mainThread != 0) {
    syscall(SYS_tgkill, getpid(), mainThread, signal);
    return;
  }
  pid_t expected = 0;
  if (!handlingThread.compare_exchange_strong(expected, self)) {
    // A fault inside the handler ends at once; a second thread's fault waits
    // for the first report, whose _exit ends every thread.
    if (expected == self) _exit(128 + signal);
    for (;;) pause();
  }
  WriteRecord(signal, info, context);
  StartReporter();
  _exit(128 + signal);
}

void QuietExit(int signal) { _exit(128 + signal); }

bool PrepareReporter(const std::string& reporter) {
  const ssize_t n = readlink("/proc/self/exe", programPath, sizeof programPath - 1);
  if (n <= 0) return false;
  programPath[n] = '\0';
  if (reporter.empty()) {
    std::memcpy(reporterPath, programPath, static_cast<size_t>(n) + 1);
  } else {
    if (reporter.size() >= sizeof reporterPath) return false;
    std::memcpy(reporterPath, reporter.c_str(), reporter.size() + 1);
  }
  if (recordFd < 0) recordFd = memfd_create("arx-crash-record", MFD_CLOEXEC);
  if (recordFd < 0) return false;
  std::snprintf(fdText, sizeof fdText, "%d", recordFd);
  static char argument[32];
  std::strncpy(argument, REPORTER_ARGUMENT, sizeof argument - 1);
  reporterArgv[0] = reporterPath;
  reporterArgv[1] = argument;
  reporterArgv[2] = fdText;
  reporterArgv[3] = nullptr;
  return true;
}

}  // namespace

bool InstallFatalErrorHandler(const std::string& reporter) {
  if (!PrepareReporter(reporter)) return false;
  mainThread = ThreadId();
  // The first backtrace loads the unwinder; later calls, in the handler, do
  // not allocate.
  void* warmUp[2];
  backtrace(warmUp, 2);
  // A stack overflow leaves no stack to run the handler on; the threads we
  // start get theirs from the thread start.
  UseAlternateSignalStack();
  struct sigaction action {};
  action.sa_sigaction = FatalErrorHandler;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigfillset(&action.sa_mask);
  for (const int signal : FATAL_SIGNALS) sigaction(signal, &action, nullptr);
  return true;
}

void InstallQuietFaultHandler() {
  struct sigaction action {};
  action.sa_handler = QuietExit;
  sigfillset(&action.sa_mask);
  for (const int signal : FATAL_SIGNALS) sigaction(signal, &action, nullptr);
}

}  // namespace arx
