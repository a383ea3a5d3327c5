#pragma once
// The chat input line as the game keyboard feeds it: the typing keys (macros,
// prefix shortcuts, typed characters) and the submission of a finished line.

namespace arx {

// One pass of typing into `ui.chatLine`.
void ChatLineKeys();

// Sends or runs `ui.chatLine` (speech, slash commands, or with an empty line
// the use of the ground item) and empties it.
void SubmitChatLine();

}  // namespace arx
