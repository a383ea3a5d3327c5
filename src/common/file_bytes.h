#pragma once
// Whole-file reads with a size cap, and writes that never leave half a file.

#include <sys/types.h>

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

// Replaces `path` with `bytes` through a temporary file in the same folder
// (written, flushed to disk, then renamed), the new file with `mode`. False,
// with the old file untouched, when any step fails.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, mode_t mode = 0644);

}  // namespace arx
