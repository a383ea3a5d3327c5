#include "net/reconnect.h"

#include "core/ClientGlobals.h"
#include "core/connection.h"
#include "net/PacketConstants.h"
#include "net/senders.h"
#include "platform/platform.h"

namespace arx {

bool OpenGameConnection() {
  Tcp& tcp = *Plat().tcp;
  if (session.serverConnection > 0) tcp.Close(session.serverConnection);
  session.serverConnection = tcp.Connect(session.serverHost, SERVER_PORT);
  if (session.serverConnection < 1) {
    session.serverConnection = 0;
    return false;
  }
  NoteConnectionOpened(Plat().clock->Ticks());
  return true;
}

void ReconnectStep(uint32_t now) {
  ConnectionLink& link = session.link;
  if (!session.inGame) return;
  if (link.state == LINK_LOGGING_IN) {
    if (static_cast<int32_t>(now - link.loginSentAt) > RELOGIN_ANSWER_LIMIT_MS)
      ReconnectAttemptFailed(now);
    return;
  }
  if (link.state != LINK_WAITING || static_cast<int32_t>(now - link.nextAttemptAt) < 0) return;
  ++link.attempts;
  if (!OpenGameConnection()) return ReconnectAttemptFailed(now);
  link.state = LINK_LOGGING_IN;
  link.loginSentAt = now;
  // A failed send counts as a failed attempt and schedules the next.
  msg::Login(session.userName, session.passwordFingerprint);
}

}  // namespace arx
