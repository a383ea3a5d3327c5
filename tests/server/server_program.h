// The arx-server program run as a child process, its log read from a pipe.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace arx::server::testing {

extern const std::string PROGRAM;

class ServerProgram {
 public:
  ~ServerProgram();

  bool Start(const std::vector<std::string>& args);
  // Reads the log until the listening line names the port; 0 on failure.
  int WaitForPort(int timeoutMs);
  // Reads the log until it holds `text`; false when it does not in time.
  bool WaitForLog(const std::string& text, int timeoutMs);
  // Takes in what the log holds now without waiting, so that a busy server
  // never blocks on a full pipe.
  void Drain();
  // Exit status after SIGTERM, or -1.
  int Terminate();
  // Ends it at once, as a crash or a power cut would (no saving).
  void Kill();
  void Signal(int signal);
  // Exit status once the program ends by itself, or -1.
  int Wait();

  const std::string& log() const { return log_; }

 private:
  // Reads what the program has written, waiting up to timeoutMs; false at
  // the end of the log.
  bool ReadLog(int timeoutMs);

  pid_t pid_ = -1;
  int errFd_ = -1;
  std::string log_;
};

int RunToEnd(const std::vector<std::string>& args);

// A fresh folder with the test world's maps for one run of the program.
class ProgramFolder : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The options every run needs (a free port, this folder's maps and
  // database, map 1 to start), then `more`.
  std::vector<std::string> Args(std::vector<std::string> more = {}) const;
  std::string folder;
};

}  // namespace arx::server::testing
