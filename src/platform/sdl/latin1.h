#pragma once
// The game's texts are 8-bit Latin-1; SDL's window titles, message boxes and
// text input are UTF-8.

#include <string>
#include <string_view>

namespace arx {

std::string Latin1ToUtf8(std::string_view text);
// Characters beyond U+00FF (and malformed bytes) are dropped.
std::string Utf8ToLatin1(std::string_view text);

}  // namespace arx
