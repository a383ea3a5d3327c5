#pragma once
// The questions the buttons, panels and server messages put to the player.
// They go to the blocking dialogs that the program installs at start-up; tests
// answer them in their place, since a dialog runs a drawn loop of its own until
// a key or click answers it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace arx {

using YesNoAnswerer = std::function<bool(std::string_view question)>;
using TextAnswerer = std::function<std::string(
    std::string_view message, std::string_view defaultText, int32_t maxLength, bool digitsOnly)>;

bool AskQuestion(std::string_view question);
std::string AskForText(std::string_view message, std::string_view defaultText, int32_t maxLength,
                       bool digitsOnly);

// The blocking dialogs. Until they are installed a question is answered no
// (or with an empty text), as with no display.
void InstallQuestionDialogs(YesNoAnswerer yesNo, TextAnswerer text);

// Answerers that stand in for the dialogs; empty ones restore the dialogs.
void AnswerQuestionsWith(YesNoAnswerer yesNo, TextAnswerer text);

// Who answers now; ResetClientState empties all four.
struct QuestionAnswerers {
  YesNoAnswerer dialogYesNo;
  TextAnswerer dialogText;
  YesNoAnswerer yesNo;  // the stand-ins, asked first when set
  TextAnswerer text;
};

extern QuestionAnswerers questionAnswerers;

}  // namespace arx
