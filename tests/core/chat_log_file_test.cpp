/*
 * Checks the chat log kept on disk, one file per day with a time before each line. The first tests
 * call AppendChatLogFile directly with fixed times, which makes file names and contents
 * predictable. The last one goes through AddChatLine and the global session and prefs flags, and
 * reads back the file for the current day. Times are formatted in the local zone, so the fixture
 * switches the process to UTC and restores the old zone afterwards.
 */
#include "core/chat_log_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/ClientGlobals.h"
#include "core/chat_log.h"
#include "support/work_folder.h"

namespace arx {
namespace {

using test::WorkFolder;

// 2026-12-15 13:05:09 UTC, and the same time a day later.
constexpr std::time_t MORNING = 1797339909;
// Under UTC there is no daylight saving, so adding 86400 seconds changes the date and keeps
// 13:05:09.
constexpr std::time_t NEXT_DAY = MORNING + 24 * 3600;

class ChatLogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The value is copied into a string because the pointer from getenv may no longer be valid
    // once setenv changes the variable.
    if (const char* tz = std::getenv("TZ")) oldTz_ = tz;
    setenv("TZ", "UTC", 1);
    tzset();
    ResetClientState();
  }
  void TearDown() override {
    // With nothing saved the variable is removed, since an empty TZ would select UTC instead of
    // the system's zone.
    if (oldTz_.empty())
      unsetenv("TZ");
    else
      setenv("TZ", oldTz_.c_str(), 1);
    // The C library picks up the restored zone here.
    tzset();
    ResetClientState();
  }
  WorkFolder folder_;
  std::string oldTz_;
};

TEST_F(ChatLogFileTest, LinesAreAppendedWithTheirTimeToTheFileOfTheDay) {
  ASSERT_TRUE(AppendChatLogFile("Bob: hello", MORNING));
  ASSERT_TRUE(AppendChatLogFile("You are now ignoring Eve.", MORNING + 61));
  ASSERT_TRUE(AppendChatLogFile("Bob: next day", NEXT_DAY));
  EXPECT_EQ(WorkFolder::Read("chatlogs/2026-12-15.txt"),
            "[13:05:09] Bob: hello\n[13:06:10] You are now ignoring Eve.\n");
  EXPECT_EQ(WorkFolder::Read("chatlogs/2026-12-16.txt"), "[13:05:09] Bob: next day\n");
  // A later run appends; nothing written before is rewritten.
  ASSERT_TRUE(AppendChatLogFile("again", MORNING + 3600));
  EXPECT_EQ(WorkFolder::Read("chatlogs/2026-12-15.txt"),
            "[13:05:09] Bob: hello\n[13:06:10] You are now ignoring Eve.\n[14:05:09] again\n");
}

TEST_F(ChatLogFileTest, AWriteFailureIsIgnored) {
  // A full disk: the day's file is the device that is always full.
  std::filesystem::create_directory("chatlogs");
  // Opening /dev/full works and writing to it fails for lack of space, so the error comes from the
  // write or flush and not from the open.
  std::filesystem::create_symlink("/dev/full", ChatLogFileName(MORNING));
  EXPECT_FALSE(AppendChatLogFile("lost", MORNING));
  // A file where the folder should be.
  WorkFolder::Write("in-the-way", "x");
  // The third argument replaces the default folder; a regular file of that name keeps the folder
  // from being created.
  EXPECT_FALSE(AppendChatLogFile("lost", MORNING, "in-the-way"));
  EXPECT_EQ(WorkFolder::Read("in-the-way"), "x");
}

TEST_F(ChatLogFileTest, TheChatLogWritesWhenTheProgramTurnedItOn) {
  // The first row is the only one with the line written; each other row changes one flag from it.
  struct Case {
    bool program, preference, replaying, ignored, written;
  } cases[] = {
      {true, true, false, false, true},   {false, true, false, false, false},
      {true, false, false, false, false}, {true, true, true, false, false},
      {true, true, false, true, false},
  };
  for (const Case& c : cases) {
    ResetClientState();
    std::filesystem::remove_all("chatlogs");
    session.writesChatLog = c.program;
    prefs.chatLogToDisk = c.preference;
    session.replaying = c.replaying;
    if (c.ignored) prefs.ignoreList = {"eve"};
    AddChatLine("Eve: a line of the log", 11);
    // AddChatLine takes no time argument, so the check looks for the text from the closing bracket
    // on and leaves the time open.
    const std::string today = ChatLogFileName(std::time(nullptr));
    const std::string content = WorkFolder::Read(today);
    EXPECT_EQ(content.find("] Eve: a line of the log\n") != std::string::npos, c.written)
        << c.program << c.preference << c.replaying << c.ignored;
  }
  // Whatever the disk does, the line reaches the chat box.
  ResetClientState();
  session.writesChatLog = true;
  std::filesystem::remove_all("chatlogs");
  WorkFolder::Write("chatlogs", "in the way");
  AddChatLine("still shown", 11);
  ASSERT_FALSE(ui.chatLog.empty());
  EXPECT_EQ(ui.chatLog.front().text, "still shown");
}

}  // namespace
}  // namespace arx
