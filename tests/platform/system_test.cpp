#include <gtest/gtest.h>
#include <unistd.h>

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
  ASSERT_TRUE(SpawnProgram("/usr/bin/touch", {target.string()}));
  for (int i = 0; i < 200 && !fs::exists(target); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(fs::exists(target));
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

TEST(SystemPosix, FileTimesAndFolders) {
  const fs::path file = fs::temp_directory_path() / ("arx-time-" + std::to_string(getpid()));
  std::ofstream(file) << "x";
  const int64_t t = FileBirthTime(file.string());
  const int64_t now = std::time(nullptr);
  EXPECT_GT(t, now - 600);
  EXPECT_LE(t, now + 1);
  EXPECT_EQ(FileBirthTime("/no/such/file"), 0);
  fs::remove(file);

  EXPECT_EQ(CurrentVolumeSerial(), CurrentVolumeSerial());
  EXPECT_FALSE(HomeFolder().empty());
}

TEST(SystemPosix, ThreadsRunDetached) {
  std::atomic<bool> ran{false};
  StartDetachedThread([&] { ran = true; });
  for (int i = 0; i < 500 && !ran; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace arx
