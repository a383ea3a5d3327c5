/*
 * Turns the message catalogue into lookup tables and cuts server payloads into fields for the
 * handlers. The name and dispatch tables are built at compile time and have 256 entries, so any
 * uint8_t code is a valid index; codes absent from the catalogue keep an empty name or a null
 * handler. A caller must therefore test an entry of ServerDispatch before calling it.
 */
#include "net/PacketConstants.h"

#include "common/framing.h"
#include "core/ClientUtil.h"

namespace arx {
namespace {

using NameTable = std::array<std::string_view, 256>;

constexpr NameTable MakeToServerNames() {
  NameTable names{};
#define ARX_NAME_ENTRY(name, code, ...) names[code] = #name;
  ARX_TO_SERVER_MESSAGES(ARX_NAME_ENTRY)
  return names;
}

constexpr NameTable MakeFromServerNames() {
  NameTable names{};
  ARX_FROM_SERVER_MESSAGES(ARX_NAME_ENTRY)
#undef ARX_NAME_ENTRY
  return names;
}

constexpr NameTable TO_SERVER_NAMES = MakeToServerNames();
constexpr NameTable FROM_SERVER_NAMES = MakeFromServerNames();

constexpr DispatchTable MakeDispatch() {
  DispatchTable table{};
#define ARX_DISPATCH_ENTRY(name, code, handler) table[code] = &handler;
  ARX_FROM_SERVER_MESSAGES(ARX_DISPATCH_ENTRY)
#undef ARX_DISPATCH_ENTRY
  return table;
}

constexpr DispatchTable SERVER_DISPATCH = MakeDispatch();

}  // namespace

std::string_view ToServerName(uint8_t code) { return TO_SERVER_NAMES[code]; }
std::string_view FromServerName(uint8_t code) { return FROM_SERVER_NAMES[code]; }
std::string_view MessageName(ToServer code) { return ToServerName(static_cast<uint8_t>(code)); }
std::string_view MessageName(FromServer code) { return FromServerName(static_cast<uint8_t>(code)); }

Fields::Fields(std::string_view payload) : payload_(payload) {
  if (payload.empty()) return;
  size_t start = 0;
  // A separator at the end opens one more, empty field, so "a" plus a separator counts as two.
  // Text past the last permitted field is dropped, not joined to that field.
  while (static_cast<int>(fields_.size()) < FIELD_COUNT_LIMIT) {
    const size_t end = payload.find(FIELD_SEPARATOR, start);
    fields_.push_back(payload.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

std::string_view Fields::Text(int n) const {
  if (n < 1 || n > Count()) return {};
  return fields_[n - 1].substr(0, FIELD_TEXT_LIMIT);
}

int32_t Fields::Int(int n) const { return ReadNumber(Text(n)); }

const DispatchTable& ServerDispatch() { return SERVER_DISPATCH; }

}  // namespace arx
