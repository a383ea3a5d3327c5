#include "payload/map_editor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace arx {

namespace {
std::span<const unsigned char> carried;
}  // namespace

std::span<const unsigned char> MapEditorProgram() { return carried; }

void UseMapEditorProgram(std::span<const unsigned char> program) { carried = program; }

bool WriteMapEditor(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0700);
  if (fd < 0) return false;
  const std::span<const unsigned char> program = MapEditorProgram();
  size_t done = 0;
  while (done < program.size()) {
    const ssize_t n = write(fd, program.data() + done, program.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  const bool closed = close(fd) == 0;
  return closed && done == program.size();
}

}  // namespace arx
