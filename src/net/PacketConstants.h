#pragma once
// The client's view of the message catalogue (common/message_catalogue.h): the
// opcode enums, the message names, the handler declarations and the dispatch
// table are all derived from its two lists.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "common/message_catalogue.h"
#include "core/ClientGlobals.h"

namespace arx {

#define ARX_ENUM_ENTRY(name, code, ...) name = code,
enum class ToServer : uint8_t { ARX_TO_SERVER_MESSAGES(ARX_ENUM_ENTRY) };
enum class FromServer : uint8_t { ARX_FROM_SERVER_MESSAGES(ARX_ENUM_ENTRY) };
#undef ARX_ENUM_ENTRY

// The catalogue name of a code in its direction; "" for codes not in it.
std::string_view MessageName(ToServer code);
std::string_view MessageName(FromServer code);
std::string_view ToServerName(uint8_t code);
std::string_view FromServerName(uint8_t code);

// What a server message can make the client keep: longer fields are cut and
// fields past the last counted are not read, quietly. Far beyond any real
// message, small enough that no message grows the client much or slows its
// drawing (the frame itself is cut at SERVER_MESSAGE_LIMIT).
constexpr int FIELD_COUNT_LIMIT = 1024;
constexpr size_t FIELD_TEXT_LIMIT = 2048;

// Read access to a server payload: fields counted from 1, a missing field is
// "" and, read as a number, 0. The payload is cut into fields once, so reading
// every field of a long list costs time in proportion to its length. Views
// point into the received stream and are valid only while the handler runs.
class Fields {
 public:
  explicit Fields(std::string_view payload);
  // The payload as one text (a line of chat, a number), cut at FIELD_TEXT_LIMIT.
  std::string_view Raw() const { return payload_.substr(0, FIELD_TEXT_LIMIT); }
  // Field n, cut at FIELD_TEXT_LIMIT; "" past FIELD_COUNT_LIMIT.
  std::string_view Text(int n) const;
  int32_t Int(int n) const;
  // Number of fields: separators + 1, or 0 for an empty payload; at most
  // FIELD_COUNT_LIMIT.
  int Count() const { return static_cast<int>(fields_.size()); }

 private:
  std::string_view payload_;
  std::vector<std::string_view> fields_;
};

using MessageHandler = void (*)(const Fields& fields);
using DispatchTable = std::array<MessageHandler, 256>;

// Every server message of the catalogue, each with its handler; other codes
// are empty and their messages are dropped.
const DispatchTable& ServerDispatch();

#define ARX_HANDLER_DECLARATION(name, code, handler) void handler(const Fields& fields);
ARX_FROM_SERVER_MESSAGES(ARX_HANDLER_DECLARATION)
#undef ARX_HANDLER_DECLARATION

}  // namespace arx
