/*
 * Asks the server to reload one map over a short-lived connection, and reads the password that
 * such a request depends on. A request connects, sends a single frame, then polls until an info or
 * error line arrives or the time runs out. Each way out after a successful connect closes the
 * handle.
 */
#include "lib/edit_reload.h"

#include <cstdlib>
#include <cstring>

#include "common/framing.h"
#include "common/message_catalogue.h"
#include "common/password_fingerprint.h"
#include "lib/edit_app.h"

namespace arx::mapedit {
namespace {

// Keeps the name and code of each catalogue entry and drops its other columns.
#define ARX_ENUM_ENTRY(name, code, ...) name = code,
enum class ToServer : uint8_t { ARX_TO_SERVER_MESSAGES(ARX_ENUM_ENTRY) };
enum class FromServer : uint8_t { ARX_FROM_SERVER_MESSAGES(ARX_ENUM_ENTRY) };
#undef ARX_ENUM_ENTRY

constexpr int POLL_MS = 10;

std::string Where(const ServerLogin& login) {
  return login.host + ":" + std::to_string(login.port);
}

}  // namespace

Message RequestReload(Tcp& tcp, Clock& clock, const ServerLogin& login, int mapNumber,
                      int answerMs) {
  const int handle = tcp.Connect(login.host, login.port);
  if (handle <= 0)
    return {"Saved, but the server at " + Where(login) + " cannot be reached to reload the map.",
            true};
  std::string payload = login.account + FIELD_SEPARATOR + login.fingerprint + FIELD_SEPARATOR +
                        std::string(CLIENT_VERSION) + FIELD_SEPARATOR + std::to_string(mapNumber);
  int32_t sequence = 0;
  const std::string frame =
      BuildClientFrame(static_cast<uint8_t>(ToServer::GOD_RELOAD_MAP), payload, sequence);
  // Stands as the result for a failed send, a lost connection and a timeout alike, until a server
  // line replaces it.
  Message answer{"Saved, but the server did not answer the reload request.", true};
  if (!tcp.Send(handle, frame)) {
    tcp.Close(handle);
    return answer;
  }
  FrameStream stream;
  const uint32_t start = clock.Ticks();
  // The unsigned subtraction stays right when the tick counter wraps: from 4294967290 to 10 gives
  // 16 ms.
  while (static_cast<int32_t>(clock.Ticks() - start) < answerMs) {
    const int waiting = tcp.BytesWaiting(handle);
    if (waiting < 0) break;
    if (waiting == 0) {
      clock.Sleep(POLL_MS);
      continue;
    }
    char buffer[4096];
    const int got = tcp.Receive(handle, buffer, sizeof buffer);
    if (got <= 0) break;
    // A frame may arrive in pieces, so the stream outlives each read and Next runs until no whole
    // frame is left.
    stream.Append(std::string_view(buffer, static_cast<size_t>(got)));
    Frame f;
    while (stream.Next(f)) {
      const bool info = f.opcode == static_cast<uint8_t>(FromServer::INFO_LINE);
      const bool error = f.opcode == static_cast<uint8_t>(FromServer::ERROR_LINE);
      // Other messages may come before the answer and are skipped.
      if (!info && !error) continue;
      answer = {"Saved. Server: " + std::string(NthField(f.payload, 1)), error};
      tcp.Close(handle);
      return answer;
    }
    stream.Compact();
  }
  tcp.Close(handle);
  return answer;
}

ServerLogin LoginFromEnvironment(const std::string& account, const std::string& host, int port) {
  ServerLogin login{account, "", host, port};
  // getenv points into the environment itself, so the wipe below must follow the fingerprint and
  // precede unsetenv. A second call finds no password and returns an empty fingerprint.
  if (char* password = std::getenv(PASSWORD_VARIABLE)) {
    login.fingerprint = PasswordFingerprint(password);
    // Programs this one starts, and anyone reading its environment later,
    // find the password gone.
    explicit_bzero(password, std::strlen(password));
    unsetenv(PASSWORD_VARIABLE);
  }
  return login;
}

}  // namespace arx::mapedit
