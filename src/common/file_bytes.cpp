#include "common/file_bytes.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace arx {

bool WriteToDescriptor(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool ReadFilePrefix(const std::string& path, size_t maxBytes, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.clear();
  char buffer[65536];
  while (in && out.size() < maxBytes) {
    in.read(buffer, static_cast<std::streamsize>(std::min(sizeof buffer, maxBytes - out.size())));
    out.append(buffer, static_cast<size_t>(in.gcount()));
  }
  return !in.bad();
}

bool ReadFileBytes(const std::string& path, size_t maxBytes, std::string& out) {
  std::string bytes;
  // One byte more than allowed tells a file at the limit from a bigger one.
  if (!ReadFilePrefix(path, maxBytes + 1, bytes) || bytes.size() > maxBytes) return false;
  out = std::move(bytes);
  return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      std::remove(temp.c_str());
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temp, path, error);
  if (error) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace arx
