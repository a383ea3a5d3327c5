/*
 * Encrypts the remembered password with libsodium's secretbox and turns it into one printable
 * line: a prefix, then base64 of the nonce followed by the sealed text. Both directions get the
 * key through LoadKey, which initialises the library and locates the key file. Protecting may
 * create a key, while unprotecting only reads an existing one. Failures come back as an empty
 * string rather than as an error.
 */
#include "core/settings_password.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <vector>

namespace arx {

namespace {

// Marks a line as protected and is not part of the base64. Changing it would make lines already
// saved read as clear text.
constexpr std::string_view PREFIX = "arx-protected:";
constexpr const char* KEY_FILE_NAME = "password.key";

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// A relative XDG_CONFIG_HOME is ignored, since it would tie the key to the working folder. An
// empty result means there is no place for a key.
std::string KeyFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/arx";
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') return {};
  return std::string(home) + "/.config/arx";
}

// Tries the folder itself first and climbs only when a parent is missing. For
// "/home/u/.config/arx" without ".config", the first mkdir fails with ENOENT, the recursive call
// makes ".config", and the last mkdir makes "arx". EEXIST counts as success, also when another
// process got there first.
bool MakeFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) return true;
  if (errno != ENOENT) return false;
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return false;
  if (!MakeFolder(path.substr(0, slash))) return false;
  return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

std::optional<Key> ReadKey(const std::string& path) {
  // O_NOFOLLOW refuses a key file that is itself a symbolic link.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  Key key;
  // One byte more than a key, so that a file that is too long shows up: it fills the buffer and
  // fails the length check below instead of passing as its first bytes.
  std::array<unsigned char, crypto_secretbox_KEYBYTES + 1> buffer;
  size_t got = 0;
  for (;;) {
    const ssize_t n = read(fd, buffer.data() + got, buffer.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
    if (got == buffer.size()) break;
  }
  close(fd);
  if (got != key.size()) return std::nullopt;
  std::copy(buffer.begin(), buffer.begin() + key.size(), key.begin());
  sodium_memzero(buffer.data(), buffer.size());
  return key;
}

// Writes a fresh key under a temporary name and moves it into place, so a
// half-written key file is never seen. An unusable key file is replaced.
std::optional<Key> CreateKey(const std::string& folder, const std::string& path) {
  if (!MakeFolder(folder)) return std::nullopt;
  // In the key's own folder, because rename replaces a file in one step only within a file system.
  std::string temp = folder + "/.password.key.XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return std::nullopt;
  Key key;
  randombytes_buf(key.data(), key.size());
  bool ok = fchmod(fd, 0600) == 0;
  size_t done = 0;
  while (ok && done < key.size()) {
    const ssize_t n = write(fd, key.data() + done, key.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as a failure; otherwise the loop might never end.
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  // The data must be on disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  ok = ok && fsync(fd) == 0;
  // close stands first so that the descriptor is released even when an earlier step failed.
  ok = close(fd) == 0 && ok;
  ok = ok && rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    unlink(temp.c_str());
    return std::nullopt;
  }
  return key;
}

// With `create`, a key file that is missing, unreadable or of the wrong length leads to a new key,
// and lines protected with the old one can no longer be opened.
std::optional<Key> LoadKey(bool create) {
  // sodium_init returns 1 when it has already run, so only a negative result is a failure.
  if (sodium_init() < 0) return std::nullopt;
  const std::string folder = KeyFolder();
  if (folder.empty()) return std::nullopt;
  const std::string path = folder + "/" + KEY_FILE_NAME;
  if (auto key = ReadKey(path)) return key;
  if (!create) return std::nullopt;
  return CreateKey(folder, path);
}

}  // namespace

bool IsProtectedPassword(std::string_view line) { return line.starts_with(PREFIX); }

std::string ProtectPassword(std::string_view password) {
  std::optional<Key> key = LoadKey(true);
  if (!key) return {};
  // The nonce takes 24 bytes and the authentication tag 16, so a password of 10 bytes makes a box
  // of 50, which is 68 base64 characters and an 82-character line with the prefix.
  std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                                 password.size());
  unsigned char* nonce = box.data();
  // secretbox needs a different nonce for each message under one key. It is not secret and travels
  // in front of the sealed text for opening.
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(password.data()), password.size(),
                        nonce, key->data());
  sodium_memzero(key->data(), key->size());
  std::string text(sodium_base64_encoded_len(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), box.data(), box.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  text.resize(text.size() - 1);  // the encoder's terminating zero
  return std::string(PREFIX) + text;
}

std::string UnprotectPassword(std::string_view line) {
  if (!IsProtectedPassword(line)) return {};
  std::optional<Key> key = LoadKey(false);
  if (!key) return {};
  const std::string_view text = line.substr(PREFIX.size());
  // Decoded base64 is shorter than its text, so this size is enough.
  std::vector<unsigned char> box(text.size());
  size_t boxLength = 0;
  // With no end pointer given, stray characters after the base64 make decoding fail. The length
  // check keeps the subtractions below from wrapping around.
  if (sodium_base642bin(box.data(), box.size(), text.data(), text.size(), nullptr, &boxLength,
                        nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      boxLength < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
    return {};
  }
  const unsigned char* nonce = box.data();
  const unsigned char* sealed = box.data() + crypto_secretbox_NONCEBYTES;
  const size_t sealedLength = boxLength - crypto_secretbox_NONCEBYTES;
  std::string password(sealedLength - crypto_secretbox_MACBYTES, '\0');
  // The tag is verified before anything is decrypted, so a wrong key or a changed byte fails here
  // and does not yield a garbled password.
  const bool opened = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(password.data()),
                                                 sealed, sealedLength, nonce, key->data()) == 0;
  sodium_memzero(key->data(), key->size());
  return opened ? password : std::string();
}

}  // namespace arx
