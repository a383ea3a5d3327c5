#include "payload/map_editor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace arx {

namespace {
std::span<const unsigned char> carried;

bool WriteAll(int fd, std::span<const unsigned char> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

std::span<const unsigned char> MapEditorProgram() { return carried; }

void UseMapEditorProgram(std::span<const unsigned char> program) { carried = program; }

bool WriteMapEditor(const std::string& path) {
  // A new file renamed over the old one: an editor still running from the
  // old copy keeps its file, and nobody ever starts half a program.
  const std::string temp = path + ".new";
  std::remove(temp.c_str());
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0700);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, MapEditorProgram());
  ok = fchmod(fd, 0700) == 0 && ok;  // whatever the umask left
  ok = close(fd) == 0 && ok;
  ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temp.c_str());
  return ok;
}

}  // namespace arx
