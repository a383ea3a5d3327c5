#pragma once
// The two questions that block their caller until answered: each runs a loop
// of its own that keeps tasks, the world update and the drawing going, while
// no server message and no window event is handled.

#include <cstdint>
#include <string>
#include <string_view>

namespace arx {

bool AskYesNo(std::string_view question);

// "" on Escape or Cancel. A maximum length of 0 or less means no limit.
std::string AskText(std::string_view message, std::string_view defaultText, int32_t maxLength,
                    bool digitsOnly);

}  // namespace arx
