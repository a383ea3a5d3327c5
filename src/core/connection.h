#pragma once
// The game connection's life in the game: noticing that it is gone, the
// back-off between attempts to reconnect, and the way back to the title
// screen. The program makes the attempts (net/reconnect.h); render draws the
// overlay from this model and ui takes the overlay's keys and clicks.

#include <cstdint>
#include <string_view>

namespace arx {

constexpr int32_t RECONNECT_FIRST_DELAY_MS = 1000;
constexpr int32_t RECONNECT_MAX_DELAY_MS = 30000;
// Up to a quarter of each delay is taken off at random, so that clients cut
// off together do not all knock again in the same instant.
constexpr int32_t RECONNECT_JITTER_DIVISOR = 4;
// KEEPALIVE goes out every 10 s and the stand-in server answers each one:
// three unanswered and a margin mean the server is gone. It stays above the
// server's own 25 s takeover limit, so a re-login after silence is let in.
constexpr int32_t SERVER_SILENCE_LIMIT_MS = 35000;
// A log-in waits for a deliberately slow password check; allow it plenty.
constexpr int32_t RELOGIN_ANSWER_LIMIT_MS = 20000;
// LOGIN_RESULT "0" also means "already online": a server that has not yet
// noticed the loss holds the old session until its takeover gives it up
// (25 s). A reconnect refused so within this time of the loss tries again.
constexpr int32_t RELOGIN_TAKEOVER_WINDOW_MS = 60000;

// The overlay's "Title screen" button, in screen pixels; its key is Escape.
constexpr int OVERLAY_WIDTH = 420, OVERLAY_HEIGHT = 150;
constexpr int OVERLAY_BUTTON_WIDTH = 150, OVERLAY_BUTTON_HEIGHT = 26;
struct OverlayBox {
  int x, y, width, height;
};
// Where the overlay and its button lie on a screen of the given size.
OverlayBox OverlayPanel(int screenWidth, int screenHeight);
OverlayBox OverlayTitleButton(int screenWidth, int screenHeight);

// The wait before attempt `attempt` (1 for the first after the loss): 1 s
// doubling up to 30 s, less `jitter` milliseconds (held to at most a quarter
// of the wait).
int32_t ReconnectDelayMs(int32_t attempt, int32_t jitter);

// A connection was opened (a log-on or a reconnect): it starts heard from,
// with no answered keepalive yet.
void NoteConnectionOpened(uint32_t now);
// The server sent bytes.
void NoteServerBytes(uint32_t now);

// The connection ended: end of stream, reset, a failed write or silence. It is
// closed and the unfinished tail of its stream dropped. In the game the first
// time shows the overlay and a red chat line and schedules the first attempt;
// during an attempt it schedules the next one. On the log-on screens a pending
// log-in or creation is reported as lost in `ui.logonStatus`.
void ConnectionLost(std::string_view reason, uint32_t now);
// In the game, a server that answers keepalives and has sent nothing for
// SERVER_SILENCE_LIMIT_MS is taken as lost.
void CheckServerSilence(uint32_t now);
// A reconnect attempt failed; its connection, if any, is closed and the next
// one scheduled.
void ReconnectAttemptFailed(uint32_t now);
// The reconnect's log-in was answered "0" while the server may still hold the
// session lost at `lostAt`: true when that is so and the attempt should count
// as failed rather than end the recovery.
bool WithinTakeoverWindow(uint32_t now);
// Closes the game connection and a reconnect's pending one, and drops the
// unfinished tail of the stream.
void CloseGameConnection();
// A blocking question held the main thread from `askedAt` to `now`: the
// server's bytes waited unread meanwhile, so that time is not its silence.
void NoteQuestionAnswered(uint32_t askedAt, uint32_t now);
// The server accepted the log-in of a reconnect.
void ConnectionRestored();

// The overlay is up: in the game with the connection not (yet) back.
bool ConnectionOverlayShown();
// Whole seconds until the next attempt, rounded up; 0 when it is due or under
// way.
int32_t SecondsToNextAttempt(uint32_t now);
// The next attempt is made at once.
void ReconnectNow(uint32_t now);
// Leave the game for the title screen, showing `status` there.
void RequestTitleScreen(std::string_view status);

}  // namespace arx
