/*
 * Passes yes/no and text questions to the installed answerers, or to the dialogs where an answerer
 * is empty. The two fall back separately, and installing empty ones brings the dialogs back.
 */
#include "ui/questions.h"

#include <utility>

#include "ui/dialogs.h"

namespace arx {

namespace {
YesNoAnswerer yesNoAnswerer;
TextAnswerer textAnswerer;
}  // namespace

bool AskQuestion(std::string_view question) {
  return yesNoAnswerer ? yesNoAnswerer(question) : AskYesNo(question);
}

std::string AskForText(std::string_view message, std::string_view defaultText, int32_t maxLength,
                       bool digitsOnly) {
  return textAnswerer ? textAnswerer(message, defaultText, maxLength, digitsOnly)
                      : AskText(message, defaultText, maxLength, digitsOnly);
}

void AnswerQuestionsWith(YesNoAnswerer yesNo, TextAnswerer text) {
  yesNoAnswerer = std::move(yesNo);
  textAnswerer = std::move(text);
}

}  // namespace arx
