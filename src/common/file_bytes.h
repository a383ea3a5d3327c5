#pragma once
// Whole-file reads with a size cap, and writes that never leave half a file.

#include <cstddef>
#include <string>
#include <string_view>

namespace arx {

// At most the first `maxBytes` bytes; false only when the file does not open.
bool ReadFilePrefix(const std::string& path, size_t maxBytes, std::string& out);
// False when the file does not open or is larger than `maxBytes`.
bool ReadFileBytes(const std::string& path, size_t maxBytes, std::string& out);

// Writes every byte to an open file, going on after interruptions; false on
// any failure (a full disk, a closed descriptor).
bool WriteToDescriptor(int fd, std::string_view bytes);

// Writes to a temporary file beside `path`, then renames it over `path`.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace arx
