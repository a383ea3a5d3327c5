#!/usr/bin/env bash
# End to end: the server dies under a player in the game. The client shows the
# "Connection to the server lost" overlay at once, keeps trying, and once the
# server is started again it logs in by itself and play goes on: a step taken
# afterwards reaches the new server. Screenshots of every stage are kept in
# the output folder.
#
#   tests/e2e/reconnect_e2e.sh [build folder] [output folder]
set -euo pipefail

E2E_NAME=reconnect_e2e
# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

create_and_log_in 100
xdotool mousemove --window "$window" 400 300

# The overlay's panel (dark, with a grey frame) in the middle of the window.
overlay_pixels() {  # shot
  local frame inside
  frame=$(convert "$out/$1.png" -format "%[pixel:p{190,223}]" info:)
  inside=$(convert "$out/$1.png" -format "%[pixel:p{194,227}]" info:)
  [[ "$frame" =~ \(170,170,170\) ]] && [[ "$inside" =~ \(16,16,24\) ]]
}

server_pid=${pids[0]}
kill -KILL "$server_pid"
wait "$server_pid" 2>/dev/null || true
lost_at=$SECONDS
lost_shown() { shot 2-lost && overlay_pixels 2-lost; }
wait_until "$patience" "no overlay after the server was killed" lost_shown
echo "reconnect_e2e: the overlay showed $((SECONDS - lost_at)) s after the server was killed"

entries=$(seen "$user entered map")
(cd "$game/Server" && exec ./arx-server --address "$host" --log-level debug) \
  >>"$out/server.log" 2>&1 &
pids+=($!)

# The back-off is at most 30 s between attempts.
entered_again() { [ "$(seen "$user entered map")" -gt "$entries" ]; }
wait_until $((patience + 60)) "the client did not log in again by itself" entered_again
resumed_shown() { shot 3-resumed && ! overlay_pixels 3-resumed; }
wait_until "$patience" "the overlay stayed after the log-in" resumed_shown

steps=$(seen "$user: step to")
stepped() { [ "$(seen "$user: step to")" -gt "$steps" ]; }
for direction in Right Left Up Down; do
  xdotool key "$direction"
  poll_until 10 stepped && break
done
stepped || fail "no step reached the new server"
kill -0 "$client" 2>/dev/null || fail "the client ended"
echo "reconnect_e2e: $user lost the server, saw the overlay, and played on after it came back; screenshots in $out"
