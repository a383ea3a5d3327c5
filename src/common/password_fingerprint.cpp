#include "common/password_fingerprint.h"

#include <crypt.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace arx {

namespace {

bool IsSaltCharacter(char c) {
  return c == '.' || c == '/' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
         (c >= 'a' && c <= 'z');
}

}  // namespace

std::string FingerprintKey() {
  const char* configured = std::getenv(FINGERPRINT_KEY_VARIABLE);
  if (configured != nullptr && std::strlen(configured) >= 2 && IsSaltCharacter(configured[0]) &&
      IsSaltCharacter(configured[1]))
    return configured;
  return DEFAULT_FINGERPRINT_KEY;
}

std::string PasswordFingerprint(std::string_view password) {
  const std::string key = FingerprintKey();
  const std::string salt = key.substr(0, 2);
  // crypt reads a C string; an embedded NUL would end the password there
  // anyway, and only the first 8 characters count.
  const std::string plain(password.substr(0, 8));
  auto data = std::make_unique<crypt_data>();
  std::memset(data.get(), 0, sizeof(crypt_data));
  const char* hashed = crypt_r(plain.c_str(), salt.c_str(), data.get());
  std::string result = hashed != nullptr ? hashed : "";
  explicit_bzero(data.get(), sizeof(crypt_data));
  // A failed crypt yields a marker starting with '*'; never send a fixed value
  // that every password would share.
  if (result.size() != 13 || result[0] == '*') return {};
  return result;
}

}  // namespace arx
