/*
 * Hashes the client's fingerprint with libsodium's password hash and checks it against a stored
 * result; InitPasswordHashing has to succeed before either is used.
 */
#include "lib/password_hash.h"

#include <sodium.h>

namespace arx::server {

bool InitPasswordHashing() { return sodium_init() >= 0; }

std::string HashFingerprint(std::string_view fingerprint, HashCost cost) {
  unsigned long long ops = crypto_pwhash_OPSLIMIT_INTERACTIVE;
  size_t mem = crypto_pwhash_MEMLIMIT_INTERACTIVE;
  if (cost == HashCost::FAST) {
    ops = crypto_pwhash_OPSLIMIT_MIN;
    mem = crypto_pwhash_MEMLIMIT_MIN;
  }
  char out[crypto_pwhash_STRBYTES];
  // The result carries its own salt and limits, so verifying needs no cost.
  if (crypto_pwhash_str(out, fingerprint.data(), fingerprint.size(), ops, mem) != 0) return {};
  return out;
}

bool VerifyFingerprint(const std::string& stored, std::string_view fingerprint) {
  // A hash filling STRBYTES would leave no room for the terminator.
  if (stored.empty() || stored.size() >= crypto_pwhash_STRBYTES) return false;
  return crypto_pwhash_str_verify(stored.c_str(), fingerprint.data(), fingerprint.size()) == 0;
}

}  // namespace arx::server
