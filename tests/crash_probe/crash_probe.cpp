// A client that fails on purpose, and the reporter it starts, for the
// crash-report tests (tests/net/crash_report_test.cpp).
//
//   arx_crash_probe fail SECTION USER KIND   install the handler, enter the
//                                            section, fail (segv, ill, fpe, abort,
//                                            or thread-overflow: overflow the
//                                            stack of a thread the platform
//                                            started)
//   arx_crash_probe --crash-report FD        the reporter on the headless
//                                            backend: yes/no answers from
//                                            $ARX_PROBE_ANSWERS ("yes,no"), what
//                                            it did written to $ARX_PROBE_LOG
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "app/main.h"
#include "core/ClientGlobals.h"
#include "core/program.h"
#include "net/web.h"
#include "platform/headless/headless.h"
#include "platform/system_posix.h"

namespace {

volatile int zero = 0;
volatile int one = 1;
volatile int quotient = 0;

// The processor's own division fault, not the sanitizer's report of it.
__attribute__((no_sanitize("undefined"))) void DivideByZero() { quotient = one / zero; }

// Each call keeps a block of its own on the stack until the stack runs out.
__attribute__((noinline)) int Recurse(int depth) {
  volatile char block[1024];
  block[0] = static_cast<char>(depth);
  return Recurse(depth + 1) + block[0];  // THE OVERFLOW
}

[[noreturn]] void Fail(const std::string& kind) {
  if (kind == "thread-overflow") {
    arx::StartDetachedThread([] { quotient = Recurse(0); });
    for (;;) pause();
  }
  if (kind == "ill") __builtin_trap();
  if (kind == "fpe") DivideByZero();
  if (kind == "abort") std::abort();
  *reinterpret_cast<volatile int*>(static_cast<uintptr_t>(16 + zero)) = 1;  // THE FAULT
  std::abort();
}

// The headless system, with a fault in the first yes/no box when asked to.
class FaultingSystem : public arx::System {
 public:
  explicit FaultingSystem(arx::System& real) : real_(real) {}
  void MessageBox(const std::string& t, const std::string& m) override { real_.MessageBox(t, m); }
  bool AskYesNoBox(const std::string& title, const std::string& text) override { Fail("segv"); }
  bool TextPrompt(const std::string& t, const std::string& m, const std::string& i, std::string& a,
                  bool masked) override {
    return real_.TextPrompt(t, m, i, a, masked);
  }
  void SetScreenSaver(bool enabled) override { real_.SetScreenSaver(enabled); }
  bool OpenAddress(const std::string& url) override { return real_.OpenAddress(url); }
  bool StartProgram(const std::string& p, const std::vector<std::string>& a,
                    const std::string& w) override {
    return real_.StartProgram(p, a, w);
  }
  bool StartProgramWithEnvironment(const std::string& p, const std::vector<std::string>& a,
                                   const std::vector<std::string>& e) override {
    return real_.StartProgramWithEnvironment(p, a, e);
  }
  uint32_t VolumeSerial() override { return real_.VolumeSerial(); }
  std::string ProfileFolder() override { return real_.ProfileFolder(); }
  int64_t FileCreationTime(const std::string& p) override { return real_.FileCreationTime(p); }
  int Random(int bound) override { return real_.Random(bound); }
  void StartThread(std::function<void()> body) override { real_.StartThread(std::move(body)); }

 private:
  arx::System& real_;
};

// The headless backend as the reporter sees it, answering from the script.
class ScriptedBackend : public arx::Backend {
 public:
  ScriptedBackend() : headless_(arx::CreateHeadless()) {}
  bool Init() override {
    headless_->Init();
    std::vector<bool> answers;
    const char* script = std::getenv("ARX_PROBE_ANSWERS");
    for (std::string rest = script ? script : ""; !rest.empty();) {
      const size_t comma = rest.find(',');
      answers.push_back(rest.substr(0, comma) == "yes");
      rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
    }
    headless_->AnswerYesNo(answers);
    // As the client left it: off while it ran.
    headless_->platform().system->SetScreenSaver(false);
    platform_ = headless_->platform();
    if (std::getenv("ARX_PROBE_FAULT_IN_REPORTER")) {
      faulting_ = std::make_unique<FaultingSystem>(*platform_.system);
      platform_.system = faulting_.get();
    }
    return true;
  }
  void Shutdown() override {}
  arx::Platform& platform() override { return platform_; }
  arx::HeadlessBackend& headless() { return *headless_; }

 private:
  std::unique_ptr<arx::HeadlessBackend> headless_;
  std::unique_ptr<FaultingSystem> faulting_;
  arx::Platform platform_;
};

// One line per thing the reporter did, fields separated by tabs.
void WriteLog(arx::HeadlessBackend& headless) {
  const char* path = std::getenv("ARX_PROBE_LOG");
  if (path == nullptr) return;
  const std::string temporary = std::string(path) + ".tmp";
  {
    std::ofstream out(temporary);
    for (const auto& dialog : headless.Dialogs())
      out << (dialog.kind == arx::HeadlessBackend::Dialog::YES_NO ? "YES_NO" : "MESSAGE") << '\t'
          << dialog.title << '\t' << dialog.text << '\n';
    for (const std::string& address : headless.OpenedAddresses())
      out << "OPEN\t" << address << '\n';
    for (const auto& started : headless.StartedPrograms()) out << "START\t" << started.path << '\n';
    out << "SCREEN_SAVER\t" << (headless.ScreenSaverEnabled() ? "on" : "off") << '\n';
  }
  std::rename(temporary.c_str(), path);
}

}  // namespace

int main(int argc, char** argv) {
  if (arx::IsCrashReporterCall(argc, argv)) {
    ScriptedBackend backend;
    const int code = arx::RunCrashReporter(backend, argc, argv);
    WriteLog(backend.headless());
    return code;
  }
  if (argc != 5 || std::strcmp(argv[1], "fail") != 0) return 2;
  if (!arx::InstallFatalErrorHandler()) return 3;
  arx::ResetClientState();
  arx::session.userName = argv[3];
  arx::SetCodeSection(argv[2]);
  Fail(argv[4]);
}
