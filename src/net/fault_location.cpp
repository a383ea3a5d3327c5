// Placing a crash in our source: the addresses of the record, laid over the
// faulting process's memory map, resolved with libdwfl against the debug
// information of the binaries.
#include <elfutils/libdwfl.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "net/crash_report.h"

namespace arx {

namespace {

// The files of the program entry; their frames are the main module.
constexpr const char* MAIN_FILES[] = {"src/arx_main.cpp", "src/app/main.cpp"};

std::string ModuleOfSource(const std::string& path) {
  for (const char* main : MAIN_FILES)
    if (path.ends_with(std::string("/") + main)) return "Main Module";
  const size_t src = path.rfind("/src/");
  if (src != std::string::npos) return path.substr(src + 5);
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string BaseName(const char* path) {
  const std::string text = path != nullptr ? path : "";
  const size_t slash = text.rfind('/');
  return slash == std::string::npos ? text : text.substr(slash + 1);
}

struct DwflDeleter {
  void operator()(Dwfl* dwfl) const { dwfl_end(dwfl); }
};

}  // namespace

FaultPlace LocateFault(const CrashRecord& record) {
  FaultPlace place;
  if (record.frames.empty() || record.maps.empty()) return place;
  static char* debuginfoPath = nullptr;
  static const Dwfl_Callbacks CALLBACKS = {dwfl_linux_proc_find_elf, dwfl_standard_find_debuginfo,
                                           nullptr, &debuginfoPath};
  std::unique_ptr<Dwfl, DwflDeleter> dwfl(dwfl_begin(&CALLBACKS));
  if (!dwfl) return place;
  std::string maps = record.maps;
  FILE* stream = fmemopen(maps.data(), maps.size(), "r");
  if (stream == nullptr) return place;
  dwfl_report_begin(dwfl.get());
  const int reported = dwfl_linux_proc_maps_report(dwfl.get(), stream);
  std::fclose(stream);
  dwfl_report_end(dwfl.get(), nullptr, nullptr);
  if (reported != 0) return place;

  // A fault inside a library (an abort, a sent signal caught in a system
  // call) is placed at the program's own frame that led there.
  std::optional<FaultPlace> inLibrary;
  for (size_t i = 0; i < record.frames.size(); ++i) {
    // Later frames are return addresses: the call is the byte before.
    const Dwarf_Addr address = record.frames[i] - (i == 0 ? 0 : 1);
    Dwfl_Module* module = dwfl_addrmodule(dwfl.get(), address);
    if (module == nullptr) continue;
    const char* name =
        dwfl_module_info(module, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (i == 0) place.module = BaseName(name);
    Dwfl_Line* line = dwfl_module_getsrc(module, address);
    if (line == nullptr) continue;
    int number = 0;
    const char* file = dwfl_lineinfo(line, nullptr, &number, nullptr, nullptr, nullptr);
    if (file == nullptr || number <= 0) continue;
    const FaultPlace found{ModuleOfSource(file), number};
    if (name != nullptr && record.program == name) return found;
    if (!inLibrary) inLibrary = found;
  }
  if (inLibrary) return *inLibrary;
  return place;
}

}  // namespace arx
