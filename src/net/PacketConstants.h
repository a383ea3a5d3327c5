#pragma once
// The client's view of the message catalogue (common/message_catalogue.h): the
// opcode enums, the message names, the handler declarations and the dispatch
// table are all derived from its two lists.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/message_catalogue.h"
#include "core/ClientGlobals.h"

namespace arx {

#define ARX_ENUM_ENTRY(name, code, ...) name = code,
enum class ToServer : uint8_t { ARX_TO_SERVER_MESSAGES(ARX_ENUM_ENTRY) };
enum class FromServer : uint8_t { ARX_FROM_SERVER_MESSAGES(ARX_ENUM_ENTRY) };
#undef ARX_ENUM_ENTRY

// The text sent as the client version at log-in and account creation.
inline constexpr std::string_view CLIENT_VERSION = "0.90.2SP";

// The catalogue name of a code in its direction; "" for codes not in it.
std::string_view MessageName(ToServer code);
std::string_view MessageName(FromServer code);
std::string_view ToServerName(uint8_t code);
std::string_view FromServerName(uint8_t code);

// Read access to a server payload: fields counted from 1, a missing field is
// "" and, read as a number, 0. Views point into the received stream and are
// valid only while the handler runs.
class Fields {
 public:
  explicit Fields(std::string_view payload) : payload_(payload) {}
  std::string_view Raw() const { return payload_; }
  std::string_view Text(int n) const;
  int32_t Int(int n) const;
  // Number of fields: separators + 1, or 0 for an empty payload.
  int Count() const;

 private:
  std::string_view payload_;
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
