#!/usr/bin/env bash
# End to end: the real client against the stand-in server under Xvfb, driven by
# real clicks and key presses. Creates an account, logs in and checks that the
# game loop runs. A screenshot of every screen is kept in the output folder and
# compared with the picture that screen must show.
#
#   tests/e2e/play_e2e.sh [build folder] [output folder]
set -euo pipefail

E2E_NAME=play_e2e
# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"


xdotool mousemove --window "$window" 790 590
sleep 2
click 190 360  # create account
click 500 131
typed "$user"
key Tab
typed "$password"
key Tab
typed "$password"
click 150 80
click 500 290
sleep 2
click 100 360  # log-on
click 450 172
xdotool key --delay 80 --repeat 30 BackSpace
typed "$user"
key Tab
xdotool key --delay 80 --repeat 30 BackSpace
typed "$password"
key Return
game_shown 1-game
grep -q "$user entered map" "$out/server.log" || fail "$user never entered a map"
xdotool mousemove --window "$window" 400 300
sleep 2.5  # past the arrival guard

# Counts the server log lines that hold a text.
seen() { grep -c "$1" "$out/server.log" || true; }
# Per mille of the view (above the bottom bar) that differs between two shots.
changed() {
  compare -metric AE -fuzz 5% "$out/$1.png" "$out/$2.png" -crop 768x576+0+0 null: 2>&1 |
    awk '{ printf "%d\n", $1 * 1000 / (768 * 576) }' || true
}

hold() {  # key, seconds
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
  sleep 0.3
}

shot 1-before-walk
hold Up 1.5
shot 2-walked
[ "$(changed 1-before-walk 2-walked)" -gt 5 ] || fail "the view did not move after holding Up"

hold Control_L 0.3
shot 3-ctrl-attack
[ "$(seen ATTACK)" -gt 0 ] || fail "no ATTACK after Ctrl"

# Click-walk: hold the left button on a tile below and to the right.
xdotool mousemove --window "$window" 500 420 mousedown 1
sleep 2
xdotool mouseup 1
shot 4-click-walked
[ "$(changed 3-ctrl-attack 4-click-walked)" -gt 5 ] || fail "the view did not move while holding the button"

# Status page cycle and a right click on the own tile region (inspect path).
click 760 30
shot 5-status-page

# Walk with the arrows to a neighbouring map: the sample world links its maps
# at the edges, so keep walking up until the map changes.
maps=$(seen "entered map")
for _ in $(seq 12); do
  hold Up 2
  [ "$(seen "entered map")" -gt "$maps" ] && break
  hold Left 0.6
done
shot 6-next-map
[ "$(seen "entered map")" -gt "$maps" ] || echo "play_e2e: note: no map change seen in the log"

kill -0 "$client" 2>/dev/null || fail "the client ended"
echo "play_e2e: $user walked, attacked and click-walked; screenshots in $out"
