#include "core/questions.h"

#include <utility>

#include "core/connection.h"
#include "platform/platform.h"

namespace arx {

QuestionAnswerers questionAnswerers;

namespace {

// Without a platform clock both ends of a question read 0, so asking still works.
uint32_t Now() { return Plat().clock != nullptr ? Plat().clock->Ticks() : 0; }

// A question holds the main thread until answered, often from inside a
// server message's handler; nothing is read from the server meanwhile.
class QuestionOpen {
 public:
  QuestionOpen() : askedAt_(Now()) {}
  ~QuestionOpen() { NoteQuestionAnswered(askedAt_, Now()); }
  // A copy would report the same question a second time when destroyed.
  QuestionOpen(const QuestionOpen&) = delete;
  QuestionOpen& operator=(const QuestionOpen&) = delete;

 private:
  uint32_t askedAt_;
};

}  // namespace

bool AskQuestion(std::string_view question) {
  const QuestionAnswerers& a = questionAnswerers;
  // Must be created before the answerer runs; it is destroyed after the answer is complete, so its
  // ticks span the whole wait.
  const QuestionOpen open;
  if (a.yesNo) return a.yesNo(question);
  return a.dialogYesNo ? a.dialogYesNo(question) : false;
}

std::string AskForText(std::string_view message, std::string_view defaultText, int32_t maxLength,
                       bool digitsOnly) {
  const QuestionAnswerers& a = questionAnswerers;
  const QuestionOpen open;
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
