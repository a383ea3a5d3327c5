// The fatal-error handler and its reporter, on a real client process that
// fails on purpose (tests/crash_probe): the handler starts the reporter as a
// separate process, whose boxes the headless backend answers from a script.
#include "net/crash_report.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace arx {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr const char* REPORT_TITLE_PREFIX = "Error! Last Code Section: ";
constexpr const char* REPORT_TEXT =
    "A critical error has occurred in Arx and must quit. Would you like to submit an error "
    "report? (This sends no information about you except your username and the error.)";
constexpr const char* GRAPHICS_TEXT =
    "This error may be caused by corrupt graphics files in your Arx installation. Would you "
    "like to launch the auto-updater to attempt to fix the problem?";
constexpr const char* SOUNDS_TEXT =
    "This error may be caused by corrupt sound files in your Arx installation. Would you like "
    "to launch the auto-updater to attempt to fix the problem?";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The line of the probe's source that holds `mark`, so the report can be
// checked against the source.
int ProbeLine(const std::string& mark) {
  std::ifstream in(std::string(ARX_SOURCE_DIR) + "/tests/crash_probe/crash_probe.cpp");
  std::string line;
  for (int number = 1; std::getline(in, line); ++number)
    if (line.find(mark) != std::string::npos) return number;
  return -1;
}

int FaultLine() { return ProbeLine("// THE FAULT"); }

// An installed game in a temporary folder: client/ (the working folder, with
// cached maps), data/ (pictures, sounds) and, when asked, the updater.
class CrashReportTest : public ::testing::Test {
 protected:
  enum class Updater { ABSENT, EXECUTABLE, NOT_EXECUTABLE };

  static void SetUpTestSuite() {
    // The reporter outlives the failed client; adopting orphans lets the test
    // wait for it.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
  }

  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "arx-crash-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    game_ = pattern;
    fs::create_directories(game_ / "client/maps/sub");
    fs::create_directories(game_ / "data");
    for (const char* file :
         {"client/maps/1.map", "client/maps/7.map", "client/maps/notes.txt",
          "client/maps/sub/2.map", "data/tiles.png", "data/hit.ogg", "data/readme.txt"})
      std::ofstream(game_ / file) << "x";
    chmod((game_ / "client/maps/7.map").c_str(), 0444);
  }

  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(game_, ignored);
  }

  void PlaceUpdater(Updater updater) {
    if (updater == Updater::ABSENT) return;
    std::ofstream(game_ / "autoupdate.exe") << "#!/bin/sh\n";
    chmod((game_ / "autoupdate.exe").c_str(), updater == Updater::EXECUTABLE ? 0755 : 0644);
  }

  struct Outcome {
    int clientStatus = -1;    // wait status of the failed client
    int reporterStatus = -1;  // of the reporter it started
    Lines log;                // what the reporter did, one line each
  };

  // Runs the probe client in `section`, failing with `kind`; the reporter's
  // boxes are answered with `answers` ("yes,no").
  Outcome Crash(const std::string& section, const std::string& kind, const std::string& answers,
                const std::string& user = "Bob & Co #1", bool faultInReporter = false) {
    Outcome outcome;
    const fs::path log = game_ / "reporter.log";
    const std::string probe = std::string(ARX_BINARY_DIR) + "/arx_crash_probe";
    const pid_t client = fork();
    if (client == 0) {
      if (chdir((game_ / "client").c_str()) != 0) _exit(90);
      setenv("ARX_PROBE_LOG", log.c_str(), 1);
      setenv("ARX_PROBE_ANSWERS", answers.c_str(), 1);
      setenv("ARX_WEB_HOST", "web.test:8080", 1);
      if (faultInReporter) setenv("ARX_PROBE_FAULT_IN_REPORTER", "1", 1);
      execl(probe.c_str(), probe.c_str(), "fail", section.c_str(), user.c_str(), kind.c_str(),
            static_cast<char*>(nullptr));
      _exit(91);
    }
    waitpid(client, &outcome.clientStatus, 0);
    // The reporter is adopted by this process once the client has ended.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      const pid_t ended = waitpid(-1, &status, WNOHANG);
      if (ended > 0) {
        outcome.reporterStatus = status;
        break;
      }
      if (ended < 0) break;  // no reporter was started
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::istringstream lines(ReadFile(log));
    for (std::string line; std::getline(lines, line);) outcome.log.push_back(line);
    return outcome;
  }

  bool Exists(const char* file) const { return fs::exists(game_ / file); }

  fs::path game_;
};

Lines Matching(const Lines& log, const std::string& prefix) {
  Lines found;
  for (const std::string& line : log)
    if (line.starts_with(prefix)) found.push_back(line);
  return found;
}

TEST_F(CrashReportTest, FaultInTheGameLoopReportsWithEncodedValuesAndOffersNoRepair) {
  PlaceUpdater(Updater::EXECUTABLE);
  const Outcome outcome = Crash("GAME_LOOP", "segv", "yes,yes");

  ASSERT_TRUE(WIFEXITED(outcome.clientStatus));
  EXPECT_EQ(WEXITSTATUS(outcome.clientStatus), 128 + SIGSEGV);
  ASSERT_TRUE(WIFEXITED(outcome.reporterStatus));
  EXPECT_EQ(WEXITSTATUS(outcome.reporterStatus), 0);
  EXPECT_EQ(
      outcome.log,
      (Lines{std::string("YES_NO\t") + REPORT_TITLE_PREFIX + "GAME_LOOP\t" + REPORT_TEXT,
             "OPEN\thttp://web.test:8080/report_error.php?user=Bob%20%26%20Co%20%231"
             "&error=Section%3AGAME_LOOP%3AModule%3Acrash_probe.cpp%3ALine%3A" +
                 std::to_string(FaultLine()) + "&desc=Segmentation%20fault%20%28address%200x10%29",
             "SCREEN_SAVER\ton"}));
  // The cached maps go, read-only ones too, but nothing else and nothing in
  // sub-folders; the data files stay.
  EXPECT_FALSE(Exists("client/maps/1.map"));
  EXPECT_FALSE(Exists("client/maps/7.map"));
  EXPECT_TRUE(Exists("client/maps/notes.txt"));
  EXPECT_TRUE(Exists("client/maps/sub/2.map"));
  EXPECT_TRUE(Exists("data/tiles.png"));
  EXPECT_TRUE(Exists("data/hit.ogg"));
}

TEST_F(CrashReportTest, NoOpensNothingButTheMapsStillGo) {
  const Outcome outcome = Crash("MAIN_LOOP", "segv", "no");
  EXPECT_EQ(outcome.log,
            (Lines{std::string("YES_NO\t") + REPORT_TITLE_PREFIX + "MAIN_LOOP\t" + REPORT_TEXT,
                   "SCREEN_SAVER\ton"}));
  EXPECT_FALSE(Exists("client/maps/1.map"));
}

TEST_F(CrashReportTest, TheDescriptionNamesTheFault) {
  struct Case {
    const char* kind;
    const char* desc;
  };
  const Case cases[] = {
      {"ill", "&desc=Illegal%20instruction"},
      {"fpe", "&desc=Integer%20division%20by%20zero"},
      {"abort", "&desc=Aborted"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = Crash("DRAW_SCREEN", c.kind, "yes");
    const Lines opened = Matching(outcome.log, "OPEN\t");
    ASSERT_EQ(opened.size(), 1u) << c.kind;
    EXPECT_TRUE(opened[0].ends_with(c.desc)) << opened[0];
    EXPECT_NE(opened[0].find("Section%3ADRAW_SCREEN%3AModule%3Acrash_probe.cpp%3ALine%3A"),
              std::string::npos)
        << opened[0];
  }
}

// A thread has a stack of its own, which can overflow too; the handler then
// needs a signal stack of that thread's to run on.
TEST_F(CrashReportTest, AStackOverflowOnAStartedThreadIsReported) {
  const Outcome outcome = Crash("MAIN_LOOP", "thread-overflow", "yes");
  ASSERT_TRUE(WIFEXITED(outcome.clientStatus)) << "ended by the handler, not killed outright";
  EXPECT_EQ(WEXITSTATUS(outcome.clientStatus), 128 + SIGSEGV);
  const Lines opened = Matching(outcome.log, "OPEN\t");
  ASSERT_EQ(opened.size(), 1u) << "the reporter ran";
  const std::string place = "Section%3AMAIN_LOOP%3AModule%3Acrash_probe.cpp%3ALine%3A";
  const size_t at = opened[0].find(place);
  ASSERT_NE(at, std::string::npos) << opened[0];
  const int line = std::atoi(opened[0].c_str() + at + place.size());
  EXPECT_GE(line, ProbeLine("int Recurse(int depth)")) << "the overflowing function";
  EXPECT_LE(line, ProbeLine("// THE OVERFLOW"));
}

TEST_F(CrashReportTest, RepairOfDataFilesOnlyWithAnUpdaterPresent) {
  struct Case {
    const char* section;
    Updater updater;
    const char* answers;
    const char* offered;  // the text of the autofix box, or nullptr
    bool pngGone, oggGone, started;
  };
  const Case cases[] = {
      {"LOAD_SOUNDS", Updater::EXECUTABLE, "yes,yes", SOUNDS_TEXT, false, true, true},
      {"LOAD_GRAPHICS", Updater::EXECUTABLE, "no,yes", GRAPHICS_TEXT, true, false, true},
      {"LOAD_GRAPHICS", Updater::EXECUTABLE, "yes,no", GRAPHICS_TEXT, false, false, false},
      {"LOAD_GRAPHICS", Updater::ABSENT, "yes,yes", nullptr, false, false, false},
      {"LOAD_SOUNDS", Updater::NOT_EXECUTABLE, "yes,yes", nullptr, false, false, false},
      {"LOAD_FONTS", Updater::EXECUTABLE, "yes,yes", nullptr, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + " answers " + c.answers);
    TearDown();
    SetUp();
    PlaceUpdater(c.updater);
    const Outcome outcome = Crash(c.section, "segv", c.answers);
    const Lines boxes = Matching(outcome.log, "YES_NO\t");
    ASSERT_GE(boxes.size(), 1u);
    EXPECT_EQ(boxes[0],
              std::string("YES_NO\t") + REPORT_TITLE_PREFIX + c.section + "\t" + REPORT_TEXT);
    if (c.offered) {
      EXPECT_EQ(boxes, (Lines{boxes[0], std::string("YES_NO\tAttempt autofix?\t") + c.offered}));
    } else {
      EXPECT_EQ(boxes.size(), 1u);
    }
    EXPECT_EQ(!Exists("data/tiles.png"), c.pngGone);
    EXPECT_EQ(!Exists("data/hit.ogg"), c.oggGone);
    EXPECT_TRUE(Exists("data/readme.txt"));
    EXPECT_EQ(Matching(outcome.log, "START\t"),
              c.started ? Lines{"START\t../autoupdate.exe"} : Lines{});
    // The repair comes after the screen saver is back on.
    EXPECT_EQ(Matching(outcome.log, "SCREEN_SAVER\t"), Lines{"SCREEN_SAVER\ton"});
  }
}

TEST_F(CrashReportTest, AFaultInTheReporterEndsItQuietly) {
  const Outcome outcome = Crash("GAME_LOOP", "segv", "yes", "Bob", /*faultInReporter=*/true);
  EXPECT_EQ(WEXITSTATUS(outcome.clientStatus), 128 + SIGSEGV);
  // The reporter ends by itself, reports nothing and starts no reporter of
  // its own.
  ASSERT_TRUE(WIFEXITED(outcome.reporterStatus));
  EXPECT_EQ(WEXITSTATUS(outcome.reporterStatus), 128 + SIGSEGV);
  EXPECT_TRUE(outcome.log.empty());
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

TEST(CrashRecordTest, UnreadableRecordsAreRefused) {
  CrashRecord record;
  EXPECT_FALSE(ParseCrashRecord("", record));
  EXPECT_FALSE(ParseCrashRecord("signal 11\n", record));
  EXPECT_FALSE(ParseCrashRecord("arx-crash 1\nsection GAME_LOOP\n", record));
  ASSERT_TRUE(ParseCrashRecord(
      "arx-crash 1\nsignal 11\ncode 1\naddress 0x10\npid 5\nsender 0\nsection LOGIN\n"
      "user \nframes 0x401000 0x401234\nmaps\n00400000-00500000 r-xp 0 0:0 0 /x\n",
      record));
  EXPECT_EQ(record.section, "LOGIN");
  EXPECT_EQ(record.userName, "");
  EXPECT_EQ(record.frames, (std::vector<uint64_t>{0x401000, 0x401234}));
  EXPECT_EQ(record.maps, "00400000-00500000 r-xp 0 0:0 0 /x\n");
  EXPECT_EQ(DescribeFault(record), "Segmentation fault (address 0x10)");
  record.code = 0;  // SI_USER
  record.sender = 77;
  EXPECT_EQ(DescribeFault(record), "Segmentation fault (sent by process 77)");
}

}  // namespace
}  // namespace arx
