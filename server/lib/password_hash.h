// Slow salted hashing of the client's password fingerprint. The fingerprint
// alone logs in, so it is treated as a password and never stored in clear.
#pragma once

#include <string>
#include <string_view>

namespace arx::server {

enum class HashCost {
  INTERACTIVE,  // production: libsodium's interactive limits
  FAST,         // tests and benchmarks: the library minimum
};

bool InitPasswordHashing();

// Empty on failure (out of memory).
std::string HashFingerprint(std::string_view fingerprint, HashCost cost);

bool VerifyFingerprint(const std::string& stored, std::string_view fingerprint);

}  // namespace arx::server
