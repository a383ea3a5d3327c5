// Message codes the stand-in server reads and writes, from the shared
// catalogue.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/message_catalogue.h"

namespace arx::server {

#define ARX_ENUM_ENTRY(name, code, ...) name = code,
enum class ClientOp : uint8_t { ARX_TO_SERVER_MESSAGES(ARX_ENUM_ENTRY) };
enum class ServerOp : uint8_t { ARX_FROM_SERVER_MESSAGES(ARX_ENUM_ENTRY) };
#undef ARX_ENUM_ENTRY

// For logs; "?" for a code outside the table.
std::string_view ClientOpName(uint8_t code);
std::string_view ServerOpName(uint8_t code);

}  // namespace arx::server
