#!/usr/bin/env bash
# Starts the stand-in server in the background, then the client from its
# working folder; stops the server when the client exits.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
game="$build/game"
mkdir -p "$game/client" "$game/Server"
cp "$build/arx" "$game/client/arx"
server_pid=""
if [ -x "$build/arx-server" ]; then
  cp "$build/arx-server" "$game/Server/arx-server"
  (cd "$game/Server" && exec ./arx-server) &
  server_pid=$!
  trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; wait 2>/dev/null || true' EXIT
  sleep 0.3
fi
cd "$game/client"
shift || true
./arx "$@"
