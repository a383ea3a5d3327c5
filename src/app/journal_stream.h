#pragma once
// The session journal's file: a gzip stream of records, each a tag byte and
// its values (integers as zigzag varints, byte strings with their length).

#include <zlib.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace arx {

class JournalWriter {
 public:
  ~JournalWriter();
  bool Open(const std::string& path);
  bool IsOpen() const { return file_ != nullptr; }
  void Tag(char tag) { buffer_.push_back(tag); }
  void Int(int64_t value);
  void Bytes(std::string_view bytes);
  // Hands the buffered records to the file, so that a crash loses at most
  // what came since.
  void Flush();
  void Close();

 private:
  gzFile file_ = nullptr;
  std::string buffer_;
};

class JournalReader {
 public:
  ~JournalReader();
  bool Open(const std::string& path);
  // False at the end of the journal.
  bool Next(char& tag);
  int64_t Int();
  std::string Bytes();
  bool Failed() const { return failed_; }
  int64_t RecordsRead() const { return records_; }

 private:
  bool Byte(uint8_t& out);
  gzFile file_ = nullptr;
  std::string buffer_;
  size_t at_ = 0;
  bool failed_ = false;
  int64_t records_ = 0;
};

}  // namespace arx
