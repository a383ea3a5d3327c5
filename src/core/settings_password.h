#pragma once
// The remembered password, protected with a per-user key kept in the user's
// config folder ($XDG_CONFIG_HOME or ~/.config, then "arx"), mode 0600.

#include <string>
#include <string_view>

namespace arx {

// The printable protected form of the password; "" when no key can be made
// or read (the password is then not remembered rather than stored in clear).
std::string ProtectPassword(std::string_view password);

// True when the line has the protected form (as opposed to an older clear
// text line).
bool IsProtectedPassword(std::string_view line);

// The password inside a protected line; "" when it cannot be opened (no key,
// another user's key, damaged text).
std::string UnprotectPassword(std::string_view line);

}  // namespace arx
