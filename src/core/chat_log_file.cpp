/*
 * Appends chat lines to a file named after the local day. LogChatLineToDisk checks the switches
 * and supplies the current time; AppendChatLogFile uses that one time for both the stamp and the
 * file name, so a line logged around midnight lands in the file of its own day.
 */
#include "core/chat_log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "common/file_bytes.h"
#include "core/ClientGlobals.h"

namespace arx {

namespace {

std::tm LocalTime(std::time_t when) {
  std::tm parts{};
  localtime_r(&when, &parts);
  return parts;
}

}  // namespace

std::string ChatLogFileName(std::time_t when, const std::string& folder) {
  const std::tm t = LocalTime(when);
  char name[32];
  std::snprintf(name, sizeof name, "/%04d-%02d-%02d.txt", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday);
  return folder + name;
}

bool AppendChatLogFile(std::string_view text, std::time_t when, const std::string& folder) {
  // A folder that already exists is fine. Only the last level of the path is created.
  if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return false;
  const std::tm t = LocalTime(when);
  char stamp[16];
  std::snprintf(stamp, sizeof stamp, "[%02d:%02d:%02d] ", t.tm_hour, t.tm_min, t.tm_sec);
  std::string line = stamp;
  line.append(text);
  line += '\n';
  // One write of the whole line in append mode, so that two clients logging
  // into the same folder never interleave within a line.
  const int fd =
      open(ChatLogFileName(when, folder).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = WriteToDescriptor(fd, line);
  // close comes first in the condition so that the descriptor is released even after a failed
  // write.
  return close(fd) == 0 && written;
}

void LogChatLineToDisk(std::string_view text) {
  if (!session.writesChatLog || !prefs.chatLogToDisk || session.replaying) return;
  AppendChatLogFile(text, std::time(nullptr));
}

}  // namespace arx
