#include "core/questions.h"

#include <utility>

namespace arx {

QuestionAnswerers questionAnswerers;

bool AskQuestion(std::string_view question) {
  const QuestionAnswerers& a = questionAnswerers;
  if (a.yesNo) return a.yesNo(question);
  return a.dialogYesNo ? a.dialogYesNo(question) : false;
}

std::string AskForText(std::string_view message, std::string_view defaultText, int32_t maxLength,
                       bool digitsOnly) {
  const QuestionAnswerers& a = questionAnswerers;
  if (a.text) return a.text(message, defaultText, maxLength, digitsOnly);
  return a.dialogText ? a.dialogText(message, defaultText, maxLength, digitsOnly) : std::string();
}

void InstallQuestionDialogs(YesNoAnswerer yesNo, TextAnswerer text) {
  questionAnswerers.dialogYesNo = std::move(yesNo);
  questionAnswerers.dialogText = std::move(text);
}

void AnswerQuestionsWith(YesNoAnswerer yesNo, TextAnswerer text) {
  questionAnswerers.yesNo = std::move(yesNo);
  questionAnswerers.text = std::move(text);
}

}  // namespace arx
