#!/usr/bin/env bash
# Starts the stand-in server (with its web host) in the background, then the
# client from its working folder, pointed at that web host; stops the server
# when the client exits, or, after a crash, when its reporter has finished.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
game="$build/game"
web_port="${ARX_RUN_WEB_PORT:-8080}"
mkdir -p "$game/client" "$game/Server"
cp "$build/arx" "$game/client/arx"
server_pid=""
if [ -x "$build/arx-server" ]; then
  cp "$build/arx-server" "$game/Server/arx-server"
  [ -f "$game/Server/news.txt" ] ||
    printf 'Welcome to Arx! This notice comes from news.txt in the server folder.' \
      >"$game/Server/news.txt"
  (cd "$game/Server" && exec ./arx-server --web-port "$web_port" --news news.txt) &
  server_pid=$!
  trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; wait 2>/dev/null || true' EXIT
  # The client's first connection must find the server listening; a busy
  # machine may take a while to get it there, a failed start not at all.
  for _ in $(seq 300); do
    (exec 3<>/dev/tcp/127.0.0.1/12184) 2>/dev/null && break
    kill -0 "$server_pid" 2>/dev/null || { echo "run: arx-server did not start" >&2; exit 1; }
    sleep 0.1
  done
  export ARX_WEB_HOST="127.0.0.1:$web_port"
fi
cd "$game/client"
shift || true
status=0
./arx "$@" || status=$?
# A crashed client leaves its reporter asking whether to send the report; the
# report goes to our web host, so the server waits for it.
while pgrep -f -x -- "$game/client/arx --crash-report [0-9]+" >/dev/null; do sleep 0.5; done
exit "$status"
