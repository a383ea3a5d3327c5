#include "net/reconnect.h"

#include "core/ClientGlobals.h"
#include "core/connection.h"
#include "net/PacketConstants.h"
#include "net/senders.h"
#include "platform/platform.h"

namespace arx {

namespace {

// The attempt's connect has come through: it becomes the game connection and
// the log-in goes out on it.
void LogInAgain(uint32_t now) {
  ConnectionLink& link = session.link;
  session.serverConnection = link.pendingConnection;
  link.pendingConnection = 0;
  NoteConnectionOpened(now);
  link.state = LINK_LOGGING_IN;
  link.loginSentAt = now;
  // A failed send counts as a failed attempt and schedules the next.
  msg::Login(session.userName, session.passwordFingerprint);
}

void AwaitConnect(uint32_t now) {
  ConnectionLink& link = session.link;
  switch (Plat().tcp->ConnectProgress(link.pendingConnection)) {
    case Tcp::Progress::PENDING:
      return;
    case Tcp::Progress::FAILED:
      link.pendingConnection = 0;
      return ReconnectAttemptFailed(now);
    case Tcp::Progress::CONNECTED:
      return LogInAgain(now);
  }
}

// The name lookup and the connect run off the main thread, so the overlay
// keeps drawing and Escape still leaves while a host drops our packets.
void StartAttempt(uint32_t now) {
  ConnectionLink& link = session.link;
  ++link.attempts;
  link.pendingConnection = Plat().tcp->StartConnect(session.serverHost, SERVER_PORT);
  if (link.pendingConnection < 1) {
    link.pendingConnection = 0;
    return ReconnectAttemptFailed(now);
  }
  link.state = LINK_CONNECTING;
  AwaitConnect(now);
}

}  // namespace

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
  const ConnectionLink& link = session.link;
  if (!session.inGame) return;
  switch (link.state) {
    case LINK_CONNECTING:
      return AwaitConnect(now);
    case LINK_LOGGING_IN:
      if (static_cast<int32_t>(now - link.loginSentAt) > RELOGIN_ANSWER_LIMIT_MS)
        ReconnectAttemptFailed(now);
      return;
    case LINK_WAITING:
      if (static_cast<int32_t>(now - link.nextAttemptAt) >= 0) StartAttempt(now);
      return;
    default:
      return;
  }
}

}  // namespace arx
