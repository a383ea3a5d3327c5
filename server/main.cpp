// arx-server: the stand-in game server, or one administrative action on its
// account database.
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "lib/accounts.h"
#include "lib/log.h"
#include "lib/options.h"
#include "lib/server.h"
#include "web/crash_reports.h"
#include "web/web_host.h"

namespace {

// Signal handlers get no argument of their own to find the server by, so they reach it here. While
// it is null they do nothing.
arx::server::Server* runningServer = nullptr;

void OnSignal(int) {
  if (runningServer) runningServer->Stop();
}

void OnStatusSignal(int) {
  if (runningServer) runningServer->RequestStatus();
}

// Gives the process's exit code. Each action sets ok from the store's answer, and a false one is
// reported as an unknown account.
int RunAdmin(const arx::server::CommandLine& cl) {
  using Kind = arx::server::AdminAction::Kind;
  arx::server::AccountStore accounts;
  if (!accounts.Open(cl.options.databasePath)) return 1;
  const std::string& name = cl.admin.name;
  bool ok = false;
  const char* done = "";
  switch (cl.admin.kind) {
    case Kind::MAKE_GM:
      ok = accounts.SetGameMaster(name, true);
      done = "is now a game master";
      break;
    case Kind::REMOVE_GM:
      ok = accounts.SetGameMaster(name, false);
      done = "is no longer a game master";
      break;
    case Kind::BAN:
      ok = accounts.SetBanned(name, true);
      done = "is banned";
      break;
    case Kind::UNBAN:
      ok = accounts.SetBanned(name, false);
      done = "is no longer banned";
      break;
    case Kind::NONE:
      break;
  }
  if (!ok) {
    std::fprintf(stderr, "arx-server: no account named %s in %s\n", name.c_str(),
                 cl.options.databasePath.c_str());
    return 1;
  }
  std::printf("%s %s\n", name.c_str(), done);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Leaves out the program's own name, argv[0].
  std::vector<std::string> args(argv + 1, argv + argc);
  arx::server::CommandLine cl = arx::server::ParseCommandLine(args);
  if (!cl.error.empty()) {
    std::fprintf(stderr, "arx-server: %s\n%s", cl.error.c_str(), arx::server::UsageText().c_str());
    // A command line that cannot be understood exits with 2, failed work with 1.
    return 2;
  }
  if (cl.showHelp) {
    std::printf("%s", arx::server::UsageText().c_str());
    return 0;
  }
  arx::server::SetLogLevel(cl.options.logLevel);
  // Administrative actions and the crash report listing end here or just below, before a Server is
  // built, so they never listen on a port.
  if (cl.admin.kind != arx::server::AdminAction::Kind::NONE) return RunAdmin(cl);
  if (cl.listCrashReports) {
    arx::server::CrashReportStore reports;
    if (!reports.Open(cl.options.databasePath)) return 1;
    std::printf("%s", arx::server::FormatCrashReports(reports.Newest()).c_str());
    return 0;
  }

  arx::server::Server server(cl.options);
  // Handlers first: a signal that comes as soon as the log says "listening"
  // still stops the server cleanly.
  runningServer = &server;
  // The empty braces zero the flags too. Without SA_RESTART, a blocking system call can return
  // early when a signal arrives.
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // The struct can be reused because sigaction copied it for the two signals above.
  action.sa_handler = OnStatusSignal;
  sigaction(SIGUSR1, &action, nullptr);
  if (!server.Start()) return 1;
  std::unique_ptr<arx::server::WebHost> web;
  // A negative port leaves the web host out; 0 lets it pick a free one. As web is declared after
  // server, it is destroyed first, and its thread is joined then.
  if (cl.options.webPort >= 0) {
    web = std::make_unique<arx::server::WebHost>(arx::server::WebHostOptions{
        cl.options.address, cl.options.webPort, cl.options.newsPath, cl.options.databasePath});
    if (!web->Start()) return 1;
  }
  server.Run();
  // Cleared before the server is destroyed at the end of main, so a late signal finds null and not
  // a dead object.
  runningServer = nullptr;
  return 0;
}
