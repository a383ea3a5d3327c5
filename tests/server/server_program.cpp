/*
 * Runs the built arx-server as a child process and follows it through its standard error. Start
 * must come first: it spawns the child with a pipe, and the reading methods append what arrives
 * there to log_, where WaitForPort and WaitForLog search. Terminate and Kill send a signal and
 * then collect the child through Wait, after which pid_ is -1. ProgramFolder supplies the maps and
 * arguments for such runs.
 */
#include "server/server_program.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>

#include "server/server_fixture.h"

// POSIX leaves this declaration to the program; posix_spawn needs it to hand our environment to
// the child.
extern char** environ;

namespace arx::server::testing {
namespace {

int64_t NowMs() {
  using namespace std::chrono;
  // A steady clock keeps the deadlines right when the wall clock is set.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

const std::string PROGRAM = std::string(ARX_BINARY_DIR) + "/arx-server";

ServerProgram::~ServerProgram() {
  // The check matters beyond tidiness: kill with a pid of -1 would signal every process we may
  // reach. waitpid then keeps the child from staying behind as a zombie.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (errFd_ >= 0) close(errFd_);
}

bool ServerProgram::Start(const std::vector<std::string>& args) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<char*> argv{const_cast<char*>(PROGRAM.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int rc = posix_spawn(&pid_, PROGRAM.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Our copy of the write end must go, or the pipe would never report its end and the loop in Wait
  // would not finish.
  close(pipeFds[1]);
  if (errFd_ >= 0) close(errFd_);
  errFd_ = pipeFds[0];
  return rc == 0;
}

// True means that more may come, and a timeout counts as that. False means the pipe has ended or
// the read failed.
bool ServerProgram::ReadLog(int timeoutMs) {
  pollfd p{errFd_, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) <= 0) return true;
  char buffer[65536];
  ssize_t n = read(errFd_, buffer, sizeof buffer);
  if (n <= 0) return false;
  log_.append(buffer, static_cast<size_t>(n));
  return true;
}

int ServerProgram::WaitForPort(int timeoutMs) {
  std::regex listening("listening on [0-9.]+:([0-9]+)");
  int64_t deadline = NowMs() + timeoutMs;
  while (NowMs() < deadline) {
    if (!ReadLog(50)) return 0;
    std::smatch m;
    if (std::regex_search(log_, m, listening)) return std::stoi(m[1]);
  }
  return 0;
}

// Searches the whole log so far, so text that came before the call counts at once.
bool ServerProgram::WaitForLog(const std::string& text, int timeoutMs) {
  int64_t deadline = NowMs() + timeoutMs;
  while (log_.find(text) == std::string::npos) {
    if (NowMs() >= deadline || !ReadLog(50)) return log_.find(text) != std::string::npos;
  }
  return true;
}

// Takes what is waiting without blocking. Calling it during long runs keeps the pipe from filling
// up, which would block the server on its next log write.
void ServerProgram::Drain() {
  while (true) {
    pollfd p{errFd_, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) return;
    char buffer[65536];
    ssize_t n = read(errFd_, buffer, sizeof buffer);
    if (n <= 0) return;
    log_.append(buffer, static_cast<size_t>(n));
  }
}

int ServerProgram::Terminate() {
  kill(pid_, SIGTERM);
  return Wait();
}

void ServerProgram::Kill() {
  kill(pid_, SIGKILL);
  Wait();
}

void ServerProgram::Signal(int signal) { kill(pid_, signal); }

int ServerProgram::Wait() {
  int status = 0;
  pid_t done = waitpid(pid_, &status, 0);
  pid_ = -1;
  // Reads on after the exit until the pipe ends, so the last lines are in log_ too.
  while (ReadLog(1000)) {
  }
  // An exit with code 2 gives 2; a child ended by a signal, as after Kill, gives -1.
  return done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunToEnd(const std::vector<std::string>& args) {
  ServerProgram program;
  if (!program.Start(args)) return -1;
  return program.Wait();
}

void ProgramFolder::SetUp() {
  if (!std::filesystem::exists(PROGRAM)) GTEST_SKIP() << "arx-server is not built";
  char pattern[] = "/tmp/arx-server-program-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  folder = pattern;
  WriteTestWorld(folder + "/maps");
}

void ProgramFolder::TearDown() {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

// Each call names the same database file, so a second run in one test finds the accounts of the
// first.
std::vector<std::string> ProgramFolder::Args(std::vector<std::string> more) const {
  std::vector<std::string> args = {
      "--port", "0", "--maps", folder + "/maps", "--db", folder + "/a.db", "--start-map", "1"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

}  // namespace arx::server::testing
