// Placeholder until the chat line is built: nothing is typed, and a submitted
// line is only emptied.
#include "core/ClientGlobals.h"
#include "ui/chat_line.h"

namespace arx {

void ChatLineKeys() {}

void SubmitChatLine() { ui.chatLine.clear(); }

}  // namespace arx
