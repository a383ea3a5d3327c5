/*
 * Values gather in a memory buffer that the writer hands to gzip in portions; the reader pulls
 * portions back and serves them byte by byte. The stream carries no value types, so after each tag
 * the reader must ask for the same values in the order they were written. A failure sticks: once a
 * value is cut short or out of range, Next returns false from then on, so a caller can read a
 * whole record and test Failed afterwards.
 */
#include "app/journal_stream.h"

namespace arx {

namespace {
constexpr size_t FLUSH_AT = 64 * 1024;
constexpr size_t READ_CHUNK = 64 * 1024;
// A journal is read from a file anyone may send; no one string is bigger.
constexpr uint64_t BYTES_LIMIT = 16u << 20;
}  // namespace

JournalWriter::~JournalWriter() { Close(); }

bool JournalWriter::Open(const std::string& path) {
  file_ = gzopen(path.c_str(), "wb6");
  return file_ != nullptr;
}

void JournalWriter::Int(int64_t value) {
  // Zigzag moves the sign into the lowest bit so that small negatives stay short: 0, -1, 1, -2
  // become 0, 1, 2, 3. Seven bits go out at a time, lowest first, and a set high bit means more
  // follow: 150 becomes 300, written as 0xAC 0x02.
  uint64_t zigzag = (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63);
  while (zigzag >= 0x80) {
    buffer_.push_back(static_cast<char>((zigzag & 0x7f) | 0x80));
    zigzag >>= 7;
  }
  buffer_.push_back(static_cast<char>(zigzag));
  if (buffer_.size() >= FLUSH_AT && file_ != nullptr) {
    gzwrite(file_, buffer_.data(), static_cast<unsigned>(buffer_.size()));
    buffer_.clear();
  }
}

void JournalWriter::Bytes(std::string_view bytes) {
  Int(static_cast<int64_t>(bytes.size()));
  buffer_.append(bytes);
}

void JournalWriter::Flush() {
  if (file_ == nullptr) return;
  if (!buffer_.empty()) gzwrite(file_, buffer_.data(), static_cast<unsigned>(buffer_.size()));
  buffer_.clear();
  gzflush(file_, Z_SYNC_FLUSH);
}

void JournalWriter::Close() {
  if (file_ == nullptr) return;
  Flush();
  gzclose(file_);
  // Cleared so that the destructor does nothing after an explicit Close.
  file_ = nullptr;
}

JournalReader::~JournalReader() {
  if (file_ != nullptr) gzclose(file_);
}

bool JournalReader::Open(const std::string& path) {
  file_ = gzopen(path.c_str(), "rb");
  return file_ != nullptr;
}

bool JournalReader::Byte(uint8_t& out) {
  if (at_ == buffer_.size()) {
    if (file_ == nullptr) return false;
    buffer_.resize(READ_CHUNK);
    const int n = gzread(file_, buffer_.data(), static_cast<unsigned>(READ_CHUNK));
    // The end of the file and a read error both leave the buffer empty, so the next call tries the
    // file again.
    buffer_.resize(n > 0 ? static_cast<size_t>(n) : 0);
    at_ = 0;
    if (n <= 0) return false;
  }
  out = static_cast<uint8_t>(buffer_[at_++]);
  return true;
}

bool JournalReader::Next(char& tag) {
  uint8_t byte = 0;
  if (failed_ || !Byte(byte)) return false;
  tag = static_cast<char>(byte);
  ++records_;
  return true;
}

int64_t JournalReader::Int() {
  uint64_t value = 0;
  // Ten bytes at most, with shifts 0 to 63; a tenth byte that still announces another one is a
  // failure.
  for (int shift = 0; shift < 64; shift += 7) {
    uint8_t byte = 0;
    if (!Byte(byte)) {
      failed_ = true;
      return 0;
    }
    value |= static_cast<uint64_t>(byte & 0x7f) << shift;
    // Undoes the zigzag: 3 gives 1 XOR all ones, which is -2.
    if ((byte & 0x80) == 0) return static_cast<int64_t>((value >> 1) ^ (~(value & 1) + 1));
  }
  failed_ = true;
  return 0;
}

std::string JournalReader::Bytes() {
  const int64_t length = Int();
  // Checked before the reserve, so that a damaged length cannot ask for a huge block of memory.
  if (length < 0 || static_cast<uint64_t>(length) > BYTES_LIMIT) {
    failed_ = true;
    return {};
  }
  std::string out;
  out.reserve(static_cast<size_t>(length));
  for (int64_t i = 0; i < length; ++i) {
    uint8_t byte = 0;
    if (!Byte(byte)) {
      failed_ = true;
      return {};
    }
    out.push_back(static_cast<char>(byte));
  }
  return out;
}

}  // namespace arx
