/*
 * Tracks the life of the game connection in session.link. A loss, reported by a caller or found by
 * CheckServerSilence, closes the connections and, in the game, moves the link from up to waiting
 * with a deadline for the next attempt. A failed attempt goes back to waiting, and
 * ConnectionRestored sets the link up again. Times are 32-bit millisecond counts handed in by the
 * caller and compared by signed difference, so they may wrap.
 */
#include "core/connection.h"

#include <algorithm>
#include <string>

#include "core/ClientGlobals.h"
#include "core/chat_log.h"
#include "core/logon.h"
#include "platform/platform.h"

namespace arx {

namespace {

// Works across the wrap: with now at 5 and a deadline 10 ms earlier, just below the wrap, the
// difference is still 10.
bool Due(uint32_t now, uint32_t at) { return static_cast<int32_t>(now - at) >= 0; }

void ScheduleAttempt(uint32_t now) {
  ConnectionLink& link = session.link;
  // The count is only read here, so scheduling twice without a change to link.attempts gives the
  // same base wait.
  const int32_t next = link.attempts + 1;
  const int32_t quarter = ReconnectDelayMs(next, 0) / RECONNECT_JITTER_DIVISOR;
  const int32_t jitter = Plat().system != nullptr ? Plat().system->Random(quarter + 1) : 0;
  link.state = LINK_WAITING;
  link.nextAttemptAt = now + static_cast<uint32_t>(ReconnectDelayMs(next, jitter));
}

void ReportLostLogonRequest() {
  if (session.logonAwait == LOGON_AWAIT_LOGIN)
    ui.logonStatus =
        "Could not login: The connection to the server was lost. Please try again later.";
  if (session.logonAwait == LOGON_AWAIT_CREATE)
    ui.logonStatus =
        "Could not create: The connection to the server was lost. Please try again later.";
  // Clearing the wait keeps a second loss from reporting the same request again.
  session.logonAwait = LOGON_AWAIT_NONE;
}

}  // namespace

OverlayBox OverlayPanel(int screenWidth, int screenHeight) {
  const int height = std::min(OVERLAY_HEIGHT, screenHeight);
  return {(screenWidth - OVERLAY_WIDTH) / 2, (screenHeight - height) / 2, OVERLAY_WIDTH, height};
}

OverlayBox OverlayTitleButton(int screenWidth, int screenHeight) {
  const OverlayBox panel = OverlayPanel(screenWidth, screenHeight);
  return {panel.x + (panel.width - OVERLAY_BUTTON_WIDTH) / 2,
          panel.y + panel.height - OVERLAY_BUTTON_HEIGHT - 8, OVERLAY_BUTTON_WIDTH,
          OVERLAY_BUTTON_HEIGHT};
}

int32_t ReconnectDelayMs(int32_t attempt, int32_t jitter) {
  // The clamp bounds the shift for large attempt numbers. Attempt 3 waits 1000 << 2 = 4000 ms;
  // attempt 6 reaches 32000 and is cut to 30000, from which jitter takes at most 7500.
  const int32_t doublings = std::clamp(attempt - 1, 0, 5);
  const int32_t wait = std::min(RECONNECT_MAX_DELAY_MS, RECONNECT_FIRST_DELAY_MS << doublings);
  return wait - std::clamp(jitter, 0, wait / RECONNECT_JITTER_DIVISOR);
}

void NoteConnectionOpened(uint32_t now) {
  session.link.lastHeardAt = now;
  session.link.serverEchoes = false;
  session.streamBuffer = FrameStream{};
}

void NoteServerBytes(uint32_t now) { session.link.lastHeardAt = now; }

void ConnectionLost(std::string_view reason, uint32_t now) {
  CloseGameConnection();
  if (!session.inGame) return ReportLostLogonRequest();
  ConnectionLink& link = session.link;
  // Only the first loss sets lostAt and reports in the chat. Later failures keep it, so the
  // takeover window is measured from the original loss across all retries.
  if (link.state == LINK_UP) {
    link.attempts = 0;
    link.lostAt = now;
    link.reason = std::string(reason);
    AddChatLine("Connection to the server lost (" + link.reason + "). Reconnecting...", CHAT_ERROR);
  }
  ScheduleAttempt(now);
}

void CheckServerSilence(uint32_t now) {
  const ConnectionLink& link = session.link;
  if (!session.inGame || link.state != LINK_UP || !link.serverEchoes ||
      session.serverConnection <= 0)
    return;
  if (static_cast<int32_t>(now - link.lastHeardAt) > SERVER_SILENCE_LIMIT_MS)
    ConnectionLost("no answer from the server", now);
}

void ReconnectAttemptFailed(uint32_t now) {
  CloseGameConnection();
  ScheduleAttempt(now);
}

bool WithinTakeoverWindow(uint32_t now) {
  const ConnectionLink& link = session.link;
  return session.inGame && link.state == LINK_LOGGING_IN &&
         static_cast<int32_t>(now - link.lostAt) < RELOGIN_TAKEOVER_WINDOW_MS;
}

void CloseGameConnection() {
  ConnectionLink& link = session.link;
  if (Plat().tcp != nullptr) {
    if (session.serverConnection > 0) Plat().tcp->Close(session.serverConnection);
    if (link.pendingConnection > 0) Plat().tcp->Close(link.pendingConnection);
  }
  session.serverConnection = 0;
  link.pendingConnection = 0;
  // A frame cut off by the loss would swallow the first one of the next
  // connection.
  session.streamBuffer = FrameStream{};
}

// Moves the last-heard time forward by the length of the question. Heard at 1000, asked at 4000
// and answered at 9000 gives 6000, so the silence still counts as 3000 ms.
void NoteQuestionAnswered(uint32_t askedAt, uint32_t now) {
  uint32_t& heard = session.link.lastHeardAt;
  const uint32_t shifted = heard + (now - askedAt);
  // Nested questions overlap; the clock never runs past now.
  heard = static_cast<int32_t>(now - shifted) < 0 ? now : shifted;
}

void ConnectionRestored() {
  ConnectionLink& link = session.link;
  if (link.state == LINK_UP) return;
  link.state = LINK_UP;
  link.attempts = 0;
  link.reason.clear();
  AddChatLine("Connection to the server restored.", CHAT_CONFIRM);
}

bool ConnectionOverlayShown() { return session.inGame && session.link.state != LINK_UP; }

int32_t SecondsToNextAttempt(uint32_t now) {
  const ConnectionLink& link = session.link;
  if (link.state != LINK_WAITING || Due(now, link.nextAttemptAt)) return 0;
  // Adding 999 rounds up: 1 ms left shows 1, 1001 ms shows 2.
  return (static_cast<int32_t>(link.nextAttemptAt - now) + 999) / 1000;
}

void ReconnectNow(uint32_t now) {
  // Only the deadline moves; the attempt count stays, so the back-off does not start over.
  if (session.link.state == LINK_WAITING) session.link.nextAttemptAt = now;
}

void RequestTitleScreen(std::string_view status) {
  session.link.titleRequested = true;
  ui.logonStatus = std::string(status);
}

}  // namespace arx
