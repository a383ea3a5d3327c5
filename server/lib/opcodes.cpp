/*
 * Turns message codes into names, with switch cases generated from the shared catalogue, so a new
 * message there needs no change here.
 */
#include "lib/opcodes.h"

namespace arx::server {

#define ARX_NAME_CASE(name, code, ...) \
  case code:                           \
    return #name;

std::string_view ClientOpName(uint8_t code) {
  switch (code) {
    ARX_TO_SERVER_MESSAGES(ARX_NAME_CASE)
    default:
      return "?";
  }
}

std::string_view ServerOpName(uint8_t code) {
  switch (code) {
    ARX_FROM_SERVER_MESSAGES(ARX_NAME_CASE)
    default:
      return "?";
  }
}

#undef ARX_NAME_CASE

}  // namespace arx::server
