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

std::string_view Fields::Text(int n) const { return NthField(payload_, n); }

int32_t Fields::Int(int n) const { return ReadNumber(Text(n)); }

int Fields::Count() const {
  if (payload_.empty()) return 0;
  int count = 1;
  for (char c : payload_) count += c == FIELD_SEPARATOR;
  return count;
}

const DispatchTable& ServerDispatch() { return SERVER_DISPATCH; }

}  // namespace arx
