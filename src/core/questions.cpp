#include "core/questions.h"

#include <utility>

namespace arx {

namespace {
YesNoAnswerer dialogYesNo;
TextAnswerer dialogText;
YesNoAnswerer yesNoAnswerer;
TextAnswerer textAnswerer;
}  // namespace

bool AskQuestion(std::string_view question) {
  if (yesNoAnswerer) return yesNoAnswerer(question);
  return dialogYesNo ? dialogYesNo(question) : false;
}

std::string AskForText(std::string_view message, std::string_view defaultText, int32_t maxLength,
                       bool digitsOnly) {
  if (textAnswerer) return textAnswerer(message, defaultText, maxLength, digitsOnly);
  return dialogText ? dialogText(message, defaultText, maxLength, digitsOnly) : std::string();
}

void InstallQuestionDialogs(YesNoAnswerer yesNo, TextAnswerer text) {
  dialogYesNo = std::move(yesNo);
  dialogText = std::move(text);
}

void AnswerQuestionsWith(YesNoAnswerer yesNo, TextAnswerer text) {
  yesNoAnswerer = std::move(yesNo);
  textAnswerer = std::move(text);
}

}  // namespace arx
