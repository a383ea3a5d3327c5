// Server-to-client frames: plain fields joined by 0x02 between 0x01, the code
// and 0x03. Frames are appended to a caller's buffer so that one message for
// many receivers is built once.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "lib/opcodes.h"

namespace arx::server {

// One payload field: text or a number written in decimal.
class Field {
 public:
  Field(std::string_view text) : text_(text) {}
  Field(const std::string& text) : text_(text) {}
  Field(const char* text) : text_(text) {}
  Field(int64_t number) : number_(number), isNumber_(true) {}
  Field(int number) : number_(number), isNumber_(true) {}

  void AppendTo(std::string& out) const;

 private:
  std::string_view text_;
  int64_t number_ = 0;
  bool isNumber_ = false;
};

void AppendFrame(std::string& out, ServerOp op, std::initializer_list<Field> fields);
// A frame whose payload is already joined (lists built by the caller).
void AppendRawFrame(std::string& out, ServerOp op, std::string_view payload);

// Text from a peer, made safe to put into a field: the frame and field bytes
// 0x00 to 0x03 are dropped and the length is capped.
std::string CleanText(std::string_view text, size_t maxLength);

}  // namespace arx::server
