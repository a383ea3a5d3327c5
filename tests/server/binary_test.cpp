// The arx-server program itself: start-up, a player's visit, clean shutdown
// on SIGTERM, and the game-master admin action.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <regex>

#include "lib/accounts.h"
#include "server/server_fixture.h"

extern char** environ;

namespace arx::server::testing {
namespace {

const std::string PROGRAM = std::string(ARX_BINARY_DIR) + "/arx-server";

class ServerProgram {
 public:
  ~ServerProgram() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (errFd_ >= 0) close(errFd_);
  }

  bool Start(const std::vector<std::string>& args) {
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
    close(pipeFds[1]);
    errFd_ = pipeFds[0];
    return rc == 0;
  }

  // Reads the log until the listening line names the port; 0 on failure.
  int WaitForPort(int timeoutMs) {
    std::regex listening("listening on [0-9.]+:([0-9]+)");
    for (int waited = 0; waited < timeoutMs; waited += 50) {
      pollfd p{errFd_, POLLIN, 0};
      if (poll(&p, 1, 50) > 0) {
        char buffer[4096];
        ssize_t n = read(errFd_, buffer, sizeof buffer);
        if (n <= 0) return 0;
        log_.append(buffer, static_cast<size_t>(n));
        std::smatch m;
        if (std::regex_search(log_, m, listening)) return std::stoi(m[1]);
      }
    }
    return 0;
  }

  // Exit status after SIGTERM, or -1.
  int Terminate() {
    kill(pid_, SIGTERM);
    return Wait();
  }

  // Exit status once the program ends by itself, or -1.
  int Wait() {
    int status = 0;
    pid_t done = waitpid(pid_, &status, 0);
    pid_ = -1;
    char buffer[4096];
    ssize_t n;
    while ((n = read(errFd_, buffer, sizeof buffer)) > 0)
      log_.append(buffer, static_cast<size_t>(n));
    return done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  const std::string& log() const { return log_; }

 private:
  pid_t pid_ = -1;
  int errFd_ = -1;
  std::string log_;
};

int RunToEnd(const std::vector<std::string>& args) {
  ServerProgram program;
  if (!program.Start(args)) return -1;
  return program.Wait();
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(PROGRAM)) GTEST_SKIP() << "arx-server is not built";
    char pattern[] = "/tmp/arx-server-program-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    WriteTestWorld(folder + "/maps");
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::string folder;
};

TEST_F(ProgramTest, AVisitIsSavedWhenTheServerIsTerminated) {
  ServerProgram program;
  ASSERT_TRUE(program.Start(
      {"--port", "0", "--maps", folder + "/maps", "--db", folder + "/a.db", "--start-map", "1"}));
  int port = program.WaitForPort(5000);
  ASSERT_GT(port, 0) << program.log();

  const std::string fingerprint = "Hx9mQ2vT0kLpZ";
  ProbeClient creator;
  ASSERT_TRUE(creator.Connect(port));
  creator.Send(ClientOp::CREATE_ACCOUNT, {"Visitor", fingerprint, 1, "0.90.2SP", "pc"});
  auto created = creator.Expect(ServerOp::CREATE_RESULT, 10000);
  ASSERT_TRUE(created);
  EXPECT_EQ(created->Number(1), 1);

  ProbeClient visitor;
  ASSERT_TRUE(visitor.Connect(port));
  visitor.Send(ClientOp::LOGIN, {"Visitor", fingerprint, "0.90.2SP"});
  auto result = visitor.Expect(ServerOp::LOGIN_RESULT, 10000);
  ASSERT_TRUE(result);
  ASSERT_EQ(result->Number(1), 1);
  auto self = InfoOf(visitor, "Visitor");
  ASSERT_TRUE(self);
  visitor.Send(ClientOp::TURN, {3});
  visitor.Send(ClientOp::WHO, {});
  ASSERT_TRUE(visitor.Expect(ServerOp::TEXT_WINDOW));

  EXPECT_EQ(program.Terminate(), 0);
  EXPECT_TRUE(visitor.WaitClosed(2000));
  EXPECT_EQ(program.log().find(fingerprint), std::string::npos)
      << "the fingerprint is never logged";

  AccountStore store;
  ASSERT_TRUE(store.Open(folder + "/a.db"));
  auto account = store.Find("visitor");
  ASSERT_TRUE(account);
  EXPECT_EQ(account->character.x, self->Number(5));
  EXPECT_EQ(account->character.direction, 3);
}

TEST_F(ProgramTest, MakeGmSetsTheFlagOfAnExistingAccountOnly) {
  std::string db = folder + "/a.db";
  {
    AccountStore store;
    ASSERT_TRUE(store.Open(db));
    Account a;
    a.name = "Greta";
    a.passwordHash = "x";
    ASSERT_TRUE(store.Create(&a));
  }
  EXPECT_EQ(RunToEnd({"--db", db, "--make-gm", "greta"}), 0);
  EXPECT_EQ(RunToEnd({"--db", db, "--make-gm", "Nobody"}), 1);
  EXPECT_EQ(RunToEnd({"--db", db, "--bogus"}), 2);
  AccountStore store;
  ASSERT_TRUE(store.Open(db));
  EXPECT_TRUE(store.Find("Greta")->gameMaster);
}

}  // namespace
}  // namespace arx::server::testing
