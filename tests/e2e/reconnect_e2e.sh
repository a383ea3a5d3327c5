#!/usr/bin/env bash
# End to end: the server dies under a player in the game. The client shows the
# "Connection to the server lost" overlay at once, keeps trying, and once the
# server is started again it logs in by itself and play goes on: a step taken
# afterwards reaches the new server.
#
# Then the connection is cut on the client's side only (a relay between the
# two closes the client's end and keeps the server's open and silent), so the
# server still holds the old session when the client logs in again and
# answers "already online" ("0"). The client keeps trying until the server
# takes the silent session over, and play goes on once more. Screenshots of
# every stage are kept in the output folder.
#
#   tests/e2e/reconnect_e2e.sh [build folder] [output folder]
set -euo pipefail

command -v python3 >/dev/null || { echo "reconnect_e2e: python3 is missing" >&2; exit 2; }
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
# The server comes back on an address beside the client's, behind the relay
# that can later cut the client off.
upstream="${host%.*}.$((${host##*.} % 250 + 1))"
(cd "$game/Server" && exec ./arx-server --address "$upstream" --log-level debug) \
  >>"$out/server.log" 2>&1 &
pids+=($!)
python3 "$(dirname "$0")/cut_proxy.py" "$host" "$upstream" 12184 >"$out/relay.log" 2>&1 &
relay=$!
pids+=("$relay")

# The back-off is at most 30 s between attempts.
entered_again() { [ "$(seen "$user entered map")" -gt "$entries" ]; }
wait_until $((patience + 60)) "the client did not log in again by itself" entered_again
resumed_shown() { shot 3-resumed && ! overlay_pixels 3-resumed; }
wait_until "$patience" "the overlay stayed after the log-in" resumed_shown

# A step the server sees proves that play goes on.
step_reaches_server() {  # what failed
  local steps
  steps=$(seen "$user: step to")
  stepped() { [ "$(seen "$user: step to")" -gt "$steps" ]; }
  for direction in Right Left Up Down; do
    xdotool key "$direction"
    poll_until 10 stepped && break
  done
  stepped || fail "$1"
}
step_reaches_server "no step reached the new server"
kill -0 "$client" 2>/dev/null || fail "the client ended"
echo "reconnect_e2e: $user lost the server, saw the overlay, and played on after it came back"

# The cut: the client sees its connection end at once, while the server goes
# on holding the session until 25 s of silence let a new log-in take it over.
refused=$(seen "log-in of $user refused: already online")
takeovers=$(seen "log-in of $user takes over its silent session")
entries=$(seen "$user entered map")
kill -USR1 "$relay"
cut_at=$SECONDS
cut_shown() { shot 4-cut && overlay_pixels 4-cut; }
wait_until "$patience" "no overlay after the connection was cut" cut_shown
seen_more "log-in of $user refused: already online" "$refused" \
  "the server never answered a re-login with \"already online\""
echo "reconnect_e2e: the server refused a re-login as already online $((SECONDS - cut_at)) s after the cut"
shot 5-refused
overlay_pixels 5-refused || fail "the client left the overlay after \"already online\""
# The client's tries go on for a minute after the loss; the server lets go
# after 25 s of silence.
seen_more "log-in of $user takes over its silent session" "$takeovers" \
  "no re-login took the silent session over"
wait_until "$patience" "the client did not get back in after \"already online\"" entered_again
echo "reconnect_e2e: back in $((SECONDS - cut_at)) s after the cut"
resumed_after_cut() { shot 6-resumed && ! overlay_pixels 6-resumed; }
wait_until "$patience" "the overlay stayed after the takeover" resumed_after_cut
step_reaches_server "no step reached the server after the takeover"
kill -0 "$client" 2>/dev/null || fail "the client ended"
echo "reconnect_e2e: $user was refused as already online, kept trying and played on; screenshots in $out"
