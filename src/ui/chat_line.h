#pragma once
// The chat input line as the game keyboard feeds it: the function-key macros,
// the one-key prefixes, typed characters, and the submission of a finished
// line as speech, a ground-item use or a slash command.

#include <string_view>

namespace arx {

// Marks a line for sending on this very pass (a macro starting with "!").
constexpr char SEND_AT_ONCE = '\x01';

// Function-key macros and the one-key prefixes; true when a prefix replaced
// the line, so that nothing is typed on this pass.
bool ChatLineKeys();

// Home and End: the player's sent lines back onto the chat line, older and
// newer (SENT_LINE_LIMIT of them are kept); past the newest, an empty line.
void SentLineKeys();
void RecallSentLine(bool older);

// Appends the typed characters to `ui.chatLine`, or applies a backspace. A
// line stops growing once its spoken form is about two chat-log lines wide.
void EditChatLine();

// Sends or runs `ui.chatLine` (speech, a slash command, or with an empty line
// the use of the ground item) and empties it.
void SubmitChatLine();

// Runs one slash command on `ui.chatLine`; `word` is its first word, lower case.
void RunCommand(std::string_view word);

// Fills the text viewer with the list of commands and opens it (/help).
void ShowCommandList();

}  // namespace arx
