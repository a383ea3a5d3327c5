#pragma once
// The record the fatal-error handler leaves for the reporter process, and the
// reporter's work on it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace arx {

// The record is text: "key value" lines, then "maps" and the faulting
// process's /proc/self/maps, which the reporter needs to place the addresses.
struct CrashRecord {
  int signal = 0;
  int code = 0;  // si_code: > 0 for a fault the processor raised, <= 0 when sent
  uint64_t address = 0;
  int pid = 0;     // the process that failed
  int sender = 0;  // the sending process when the signal was sent
  std::string section;
  std::string program;  // the failed program's file
  std::string userName;
  std::vector<uint64_t> frames;  // frames[0] is the faulting instruction itself
  std::string maps;
};

// At most this much of a record is read.
constexpr size_t MAX_CRASH_RECORD = 1 << 20;

// False when the text is not a record (for example an empty file).
bool ParseCrashRecord(std::string_view text, CrashRecord& record);
// Reads the record left in `fd` by the handler, from its start.
std::string ReadCrashRecord(int fd);

// Where the fault happened in our source: the file of the first frame of the
// program itself with line information ("Main Module" for the entry file),
// else of the first frame of any library with it, else the binary of the
// faulting frame with line 0.
struct FaultPlace {
  std::string module = "Unknown Module";
  int line = 0;
};
FaultPlace LocateFault(const CrashRecord& record);

// "Segmentation fault (address 0x10)", "Illegal instruction", ...
std::string DescribeFault(const CrashRecord& record);

// The report page on the web host, every value percent-encoded.
std::string ErrorReportAddress(const std::string& webHost, const CrashRecord& record,
                               const FaultPlace& place);

// Deletes "*.map" in "./maps", read-only files included, sub-folders left.
void DeleteCachedMaps();

// Everything the reporter does for one crash, through the platform's System
// service: delete the cached maps, ask, open the report, turn the screen saver
// back on, offer the repair of the data files.
void RunCrashReport(const CrashRecord& record);

}  // namespace arx
