/*
 * Runs the POSIX system helpers against the real system: real programs, temporary files and
 * threads. Started programs and detached threads cannot be waited for here, so the tests poll for
 * a file or a flag with an upper limit on the time. Process ids in the temporary names keep test
 * programs running at once out of each other's way.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/system_posix.h"

namespace arx {
namespace {

namespace fs = std::filesystem;

TEST(SystemPosix, StartsAProgramWithArgumentsAndNoShell) {
  const fs::path dir = fs::temp_directory_path() / ("arx-spawn-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // The name has a shell metacharacter: without a shell it is just a name.
  const fs::path target = dir / "made; by touch";
  // Success means the program was started, not that it has finished, hence the wait of up to two
  // seconds for its file.
  ASSERT_TRUE(SpawnProgram("/usr/bin/touch", {target.string()}));
  for (int i = 0; i < 200 && !fs::exists(target); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(fs::exists(target));
  // A program that cannot be run has to be reported to the caller, not just fail in the child.
  EXPECT_FALSE(SpawnProgram(dir.string() + "/missing-program", {}));
  EXPECT_FALSE(SpawnProgram("", {}));
  fs::remove_all(dir);
}

TEST(SystemPosix, AStartedProgramGetsTheAddedEnvironmentEntries) {
  const fs::path dir = fs::temp_directory_path() / ("arx-spawn-env-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path out = dir / "out";
  // An added entry replaces an inherited one of the same name.
  setenv("ARX_SPAWN_TEST", "inherited", 1);
  // The "sh" after the script becomes $0, so the output path is $1. The script writes under
  // another name and renames, so the loop below cannot find the file while it is still empty.
  ASSERT_TRUE(
      SpawnProgram("/bin/sh",
                   {"-c", "printf %s \"$ARX_SPAWN_TEST\" > \"$1.tmp\" && mv \"$1.tmp\" \"$1\"",
                    "sh", out.string()},
                   {"ARX_SPAWN_TEST=added"}));
  unsetenv("ARX_SPAWN_TEST");
  for (int i = 0; i < 200 && !fs::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(out);
  std::string seen;
  std::getline(in, seen);
  EXPECT_EQ(seen, "added");
  fs::remove_all(dir);
}

// The updater is named from our folder but must run in the game folder.
TEST(SystemPosix, AStartedProgramRunsInTheFolderItIsGiven) {
  const fs::path game = fs::temp_directory_path() / ("arx-spawn-dir-" + std::to_string(getpid()));
  fs::create_directories(game / "client");
  const fs::path program = game / "tool.sh";
  // The temporary stream closes at the end of this statement; a script still open for writing
  // could not be executed.
  std::ofstream(program) << "#!/bin/sh\npwd > where.tmp && mv where.tmp where\n";
  fs::permissions(program, fs::perms::owner_all);
  const fs::path before = fs::current_path();
  fs::current_path(game / "client");
  // The program's path counts from the caller's folder, client, while the last argument makes the
  // game folder the one it runs in. Were the folder changed first, "../tool.sh" would be looked
  // for one level too high.
  const bool started = SpawnProgram("../tool.sh", {}, {}, "../");
  // Restored before the assertion, which would leave the test with the whole process still in the
  // other folder.
  fs::current_path(before);
  ASSERT_TRUE(started);
  const fs::path out = game / "where";
  for (int i = 0; i < 500 && !fs::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(out);
  std::string seen;
  std::getline(in, seen);
  EXPECT_EQ(fs::path(seen), fs::canonical(game));
  fs::remove_all(game);
}

TEST(SystemPosix, FileTimesAndFolders) {
  const fs::path file = fs::temp_directory_path() / ("arx-time-" + std::to_string(getpid()));
  std::ofstream(file) << "x";
  const int64_t t = FileBirthTime(file.string());
  const int64_t now = std::time(nullptr);
  EXPECT_GT(t, now - 600);
  EXPECT_LE(t, now + 1);
  EXPECT_EQ(FileBirthTime("/no/such/file"), 0);
  fs::remove(file);

  // The value depends on the machine, so only its staying the same between calls is checked.
  EXPECT_EQ(CurrentVolumeSerial(), CurrentVolumeSerial());
  EXPECT_FALSE(HomeFolder().empty());
}

TEST(SystemPosix, ThreadsRunDetachedEachWithASignalStackOfItsOwn) {
  UseAlternateSignalStack();
  stack_t own{};
  // With a null first argument sigaltstack only reports the calling thread's stack.
  ASSERT_EQ(sigaltstack(nullptr, &own), 0);
  ASSERT_FALSE(own.ss_flags & SS_DISABLE);
  std::atomic<bool> ran{false};
  stack_t seen{};
  StartDetachedThread([&] {
    sigaltstack(nullptr, &seen);
    // Set last: once the main thread sees the flag, the stack data written before it is complete.
    ran = true;
  });
  for (int i = 0; i < 500 && !ran; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_TRUE(ran);
  EXPECT_FALSE(seen.ss_flags & SS_DISABLE) << "the crash handler could not run after an overflow";
  EXPECT_NE(seen.ss_sp, own.ss_sp);
  EXPECT_GE(seen.ss_size, static_cast<size_t>(MINSIGSTKSZ));
}

}  // namespace
}  // namespace arx
