#pragma once
// The questions the slash commands ask go through this seam, so that tests can
// answer them; the game uses the blocking dialogs.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace arx {

struct CommandQuestions {
  std::function<bool(std::string_view question)> yesNo;
  std::function<std::string(std::string_view message, std::string_view defaultText,
                            int32_t maxLength, bool digitsOnly)>
      text;
};

// The blocking dialogs unless a test put its own answers here.
CommandQuestions& Questions();
// Back to the blocking dialogs.
void ResetQuestions();

}  // namespace arx
