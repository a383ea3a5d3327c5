#pragma once
// The password fingerprint sent in place of the password: traditional DES
// crypt(3), salted by the first two characters of a key shared with the
// server. Only the first 8 characters of the password count.

#include <string>
#include <string_view>

namespace arx {

constexpr const char* DEFAULT_FINGERPRINT_KEY = "Hx4NvQ8sE";
// Environment variable that overrides the key; the server must use the same.
constexpr const char* FINGERPRINT_KEY_VARIABLE = "ARX_FINGERPRINT_KEY";

// The configured key, or the default when it is unset or cannot salt (fewer
// than two characters from the crypt alphabet).
std::string FingerprintKey();

// 13 characters: the two salt characters and 11 of "./0-9A-Za-z". Never log
// or show the result.
std::string PasswordFingerprint(std::string_view password);

}  // namespace arx
