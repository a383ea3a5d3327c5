#pragma once
// Body encoding of client-to-server messages: Base64, every byte of that text
// raised by one, then Base64 again. Shared by the client and the stand-in
// server; needs no client state.

#include <string>
#include <string_view>

namespace arx {

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
std::string Base64Encode(std::string_view bytes);
// Strict inverse of Base64Encode: the length must be a multiple of 4 and only
// the alphabet, with at most two "=" at the very end, is accepted. False on
// anything else; `out` is then unspecified.
bool Base64Decode(std::string_view text, std::string& out);

// The body of a client message. Pure; "" encodes to "".
std::string CryptEncode(std::string_view text);
// Recovers what CryptEncode was given. False when `body` is not a valid
// encoding (a peer sent garbage).
bool CryptDecode(std::string_view body, std::string& out);

}  // namespace arx
