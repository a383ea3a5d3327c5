// The reporter: a separate process started by the fatal-error handler, free to
// use the heap, files and the platform's boxes.
#include "net/crash_report.h"

#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/web_host.h"
#include "net/web.h"
#include "platform/platform.h"

namespace arx {

namespace {

constexpr const char* REPORT_TEXT =
    "A critical error has occurred in Arx and must quit. Would you like to submit an error "
    "report? (This sends no information about you except your username and the error.)";
constexpr const char* DATA_FOLDER = "../data/";
// Both folders are relative, so they depend on the working directory of the reporter process.
constexpr const char* MAP_CACHE_FOLDER = "./maps";

// The repair offered for a section whose data files may be damaged.
struct Repair {
  // Compared for equality with the record's section, so it must match the name the client sets for
  // that stage exactly.
  const char* section;
  const char* text;
  const char* extension;
};
constexpr Repair REPAIRS[] = {
    {"LOAD_GRAPHICS",
     "This error may be caused by corrupt graphics files in your Arx installation. Would you "
     "like to launch the auto-updater to attempt to fix the problem?",
     ".png"},
    {"LOAD_SOUNDS",
     "This error may be caused by corrupt sound files in your Arx installation. Would you like "
     "to launch the auto-updater to attempt to fix the problem?",
     ".ogg"},
};

// Reads decimal, negative decimal and "0x" hexadecimal, the forms the handler writes. "0x1f" gives
// 31; "-6" comes back as a wrapped 64-bit value that the caller's cast to int turns into -6 again.
// Text without digits, or a number too large for 64 bits, gives 0, because from_chars then leaves
// `value` untouched.
uint64_t ParseNumber(std::string_view text) {
  uint64_t value = 0;
  int base = 10;
  if (text.starts_with("0x")) {
    text.remove_prefix(2);
    base = 16;
  }
  bool negative = false;
  if (text.starts_with('-')) {
    text.remove_prefix(1);
    negative = true;
  }
  std::from_chars(text.data(), text.data() + text.size(), value, base);
  return negative ? static_cast<uint64_t>(-static_cast<int64_t>(value)) : value;
}

// Files of `folder` (not its sub-folders) whose names end in `extension`;
// removing a name needs no write permission on the file itself, so read-only
// files go too.
void DeleteFilesEndingIn(const std::string& folder, std::string_view extension) {
  std::error_code error;
  // With the error code passed in, a folder that cannot be opened yields no entries instead of an
  // exception, so a missing cache is no problem.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_directory(error)) continue;
    const std::string name = entry.path().filename().string();
    // The name must be longer than the extension: "a.png" is deleted, a file called just ".png"
    // stays.
    if (name.size() > extension.size() && name.ends_with(extension))
      std::filesystem::remove(entry.path(), error);
  }
}

bool UpdaterPresent() {
  std::error_code error;
  // The file type is checked too because access with X_OK also succeeds for a directory that may
  // be searched.
  return std::filesystem::is_regular_file(UPDATER_PROGRAM, error) &&
         access(UPDATER_PROGRAM, X_OK) == 0;
}

}  // namespace

// Unknown keys are skipped, which is also how the heading line passes through the loop. Fields
// without a line keep their defaults, and a record without a signal number is refused at the end.
bool ParseCrashRecord(std::string_view text, CrashRecord& record) {
  record = CrashRecord{};
  if (!text.starts_with("arx-crash 1\n")) return false;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    const size_t space = line.find(' ');
    const std::string_view key = line.substr(0, space);
    // Only the first space separates, so a program path or user name containing spaces stays
    // whole.
    const std::string_view value =
        space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    // The memory map spans many lines and takes all the remaining text, so it has to come last in
    // the record. The bounds check matters when "maps" ends the text without a newline: `at` is
    // then one past the size and substr would throw.
    if (key == "maps") {
      if (at < text.size()) record.maps = text.substr(at);
      break;
    }
    if (key == "signal") record.signal = static_cast<int>(ParseNumber(value));
    if (key == "code") record.code = static_cast<int>(ParseNumber(value));
    if (key == "address") record.address = ParseNumber(value);
    if (key == "pid") record.pid = static_cast<int>(ParseNumber(value));
    if (key == "sender") record.sender = static_cast<int>(ParseNumber(value));
    if (key == "section") record.section = value;
    if (key == "user") record.userName = value;
    if (key == "program") record.program = value;
    if (key == "frames") {
      size_t from = 0;
      while (from < value.size()) {
        size_t to = value.find(' ', from);
        if (to == std::string_view::npos) to = value.size();
        record.frames.push_back(ParseNumber(value.substr(from, to - from)));
        from = to + 1;
      }
    }
  }
  return record.signal != 0;
}

std::string ReadCrashRecord(int fd) {
  std::string text;
  // The handler wrote through this same open file and the offset is shared across fork and exec,
  // so it stands at the end until moved back.
  if (lseek(fd, 0, SEEK_SET) < 0) return text;
  char chunk[16384];
  while (text.size() < MAX_CRASH_RECORD) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) break;
    text.append(chunk, static_cast<size_t>(n));
  }
  // Short reads can make the last chunk overshoot the limit, so the excess is cut here.
  if (text.size() > MAX_CRASH_RECORD) text.resize(MAX_CRASH_RECORD);
  return text;
}

std::string DescribeFault(const CrashRecord& record) {
  struct Name {
    int signal;
    const char* text;
    bool withAddress;
  };
  static constexpr Name NAMES[] = {
      {SIGSEGV, "Segmentation fault", true},
      {SIGBUS, "Bus error", true},
      {SIGILL, "Illegal instruction", false},
      {SIGFPE, "Arithmetic error", false},
      {SIGABRT, "Aborted", false},
      {SIGSYS, "Bad system call", false},
  };
  // Fallback for signals missing from the table, such as "Signal 15".
  std::string text = "Signal " + std::to_string(record.signal);
  bool withAddress = false;
  for (const Name& name : NAMES) {
    if (name.signal == record.signal) {
      text = name.text;
      withAddress = name.withAddress;
    }
  }
  if (record.signal == SIGFPE && record.code == FPE_INTDIV) text = "Integer division by zero";
  // With pid 100 and sender 200 a segmentation fault reads "Segmentation fault (sent by process
  // 200)". A process that aborts itself is its own sender and keeps the plain "Aborted".
  if (record.code <= 0 && record.sender != 0 && record.sender != record.pid)
    return text + " (sent by process " + std::to_string(record.sender) + ")";
  // The address means something only when the fault was raised by the kernel; for a sent signal
  // that part of siginfo holds other data.
  if (withAddress && record.code > 0) {
    char hex[32];
    std::snprintf(hex, sizeof hex, " (address 0x%llx)",
                  static_cast<unsigned long long>(record.address));
    text += hex;
  }
  return text;
}

std::string ErrorReportAddress(const std::string& webHost, const CrashRecord& record,
                               const FaultPlace& place) {
  // The three parts travel as one query value, for example
  // "Section:LOAD_SOUNDS:Module:net/web.cpp:Line:42". Encoding keeps an ampersand or space in a
  // value from breaking up the query.
  const std::string error = "Section:" + record.section + ":Module:" + place.module +
                            ":Line:" + std::to_string(place.line);
  return "http://" + webHost + "/report_error.php?user=" + PercentEncode(record.userName) +
         "&error=" + PercentEncode(error) + "&desc=" + PercentEncode(DescribeFault(record));
}

bool StartUpdater() { return Plat().system->StartProgram(UPDATER_PROGRAM, {}, UPDATER_FOLDER); }

void DeleteCachedMaps() { DeleteFilesEndingIn(MAP_CACHE_FOLDER, ".map"); }

void RunCrashReport(const CrashRecord& record) {
  System& system = *Plat().system;
  // Happens before the question, so the maps go even when the user declines to report.
  DeleteCachedMaps();
  if (system.AskYesNoBox("Error! Last Code Section: " + record.section, REPORT_TEXT))
    system.OpenAddress(ErrorReportAddress(WebHost(), record, LocateFault(record)));
  system.SetScreenSaver(true);
  // Without the updater, deleting the files would leave nothing to restore
  // them from: the repair is offered only when it can be carried out.
  for (const Repair& repair : REPAIRS) {
    // The section is tested first, so the disk is searched for the updater only when a repair
    // applies.
    if (record.section != repair.section || !UpdaterPresent()) continue;
    if (!system.AskYesNoBox("Attempt autofix?", repair.text)) continue;
    // The deletion covers each file with this extension directly in the data folder, not just a
    // damaged one, and comes before the updater starts so that it finds them missing.
    DeleteFilesEndingIn(DATA_FOLDER, repair.extension);
    StartUpdater();
  }
}

}  // namespace arx
