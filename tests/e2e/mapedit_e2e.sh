#!/usr/bin/env bash
# End to end: a game master types "/godmapedit"; the client writes out the
# map editor it carries and starts it, logged in, on the current map. The
# editor paints a stone wall with the wall kind beside the game master (on free ground) and
# saves; the server reloads the map, the client reads it again and draws the
# wall, and a step into it is refused. A second player on the map, in a
# client of its own, sees the wall appear too.
#
#   tests/e2e/mapedit_e2e.sh [build folder] [output folder]
set -euo pipefail

E2E_NAME=mapedit_e2e
# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

create_account 100
(cd "$game/Server" && ./arx-server --make-gm "$user") >>"$out/server.log" 2>&1 ||
  fail "could not make $user a game master"
log_in
xdotool mousemove --window "$window" 400 300
# Where the game master stands: "NAME entered map M at X,Y".
where=$(grep -o "$user entered map [0-9-]* at [0-9]*,[0-9]*" "$out/server.log" | tail -1)
map=$(awk '{ print $4 }' <<<"$where")
gx=$(awk '{ split($6, p, ","); print p[1] }' <<<"$where")
gy=$(awk '{ split($6, p, ","); print p[2] }' <<<"$where")
wx=$((gx - 1)) wy=$gy  # the cell to wall up, left of the game master
[ "$wx" -ge 0 ] || fail "the game master stands at the left edge"
keep_window gm

# The second player lands beside the game master, often on the very cell to
# be walled up: it steps aside first, so that it watches the wall appear.
user="w$((RANDOM % 9000 + 1000))"
open_client_window watcher
create_and_log_in 100
keep_window watcher
watcher_at() {
  grep -o "$user entered map [0-9-]* at [0-9]*,[0-9]*\|$user: step to [0-9]*,[0-9]*" \
    "$out/server.log" | tail -1 | grep -o "[0-9]*,[0-9]*$"
}
grep -q "$user entered map $map at" "$out/server.log" || fail "the second player is not on map $map"
for away in Down Up; do
  [ "$(watcher_at)" = "$wx,$wy" ] || break
  taps "$away" 1
done
IFS=, read -r px py <<<"$(watcher_at)"
[ "$px,$py" != "$wx,$wy" ] || fail "the second player could not step off ($wx,$wy)"
# The middle rows of the cell on the watcher's screen: its own cell is held
# at 360,280 of the view (the character is drawn 16 pixels above it).
watch_cell="48x32+$((360 + (wx - px) * 48))+$((288 + (wy - py) * 48))"
shot w1-before
use_window gm
shot 1-before

typed "/godmapedit"
key Return
editor=""
for _ in $(seq $((patience * 10))); do
  editor=$(xdotool search --onlyvisible --name "^Map $map - " 2>/dev/null | head -1 || true)
  [ -n "$editor" ] && break
  sleep 0.1
done
[ -n "$editor" ] || fail "no map editor window for map $map"
pids+=("$(xdotool getwindowpid "$editor")")
[ -x "$game/client/mapeditor.exe" ] || fail "the client wrote no mapeditor.exe"
[ "$(stat -c %a "$game/client/mapeditor.exe")" = 700 ] || fail "mapeditor.exe is not 0700"
if tr '\0' '\n' <"/proc/${pids[-1]}/cmdline" | grep -qx -- "$password"; then
  fail "the password is on the editor's command line"
fi
xdotool windowfocus "$editor" 2>/dev/null || true

ed_click() {  # editor window x, y
  xdotool mousemove --window "$editor" "$1" "$2"
  sleep 0.3
  xdotool click 1
  sleep 0.4
}
cell_x=$((8 + wx * 32 + 16)) cell_y=$((8 + wy * 32 + 16))
# The stone wall tile (column 0, row 1 of the 17-column palette, 19 pixels a
# cell) on the ground pair, then the wall kind (row 1 of the kind list).
xdotool key --window "$editor" 1
ed_click $((692 + 9)) $((82 + 19 + 9))
ed_click "$cell_x" "$cell_y"
xdotool key --window "$editor" k
sleep 0.3
ed_click $((692 + 60)) $((82 + 22 + 10))
ed_click "$cell_x" "$cell_y"
xdotool key --window "$editor" t  # the cell kinds, tinted
reloads=$(seen "reloaded map $map")
# A key sent to a window on a busy machine is now and then lost before the
# editor reads it; saving again does no harm, so the save is asked for again
# until the server has reloaded the map.
deadline=$((SECONDS + patience))
until [ "$(seen "reloaded map $map")" -gt "$reloads" ]; do
  [ "$SECONDS" -lt "$deadline" ] || fail "the save did not reload map $map on the server"
  xdotool key --window "$editor" ctrl+s
  try_until=$((SECONDS + 10))
  until [ "$(seen "reloaded map $map")" -gt "$reloads" ] || [ "$SECONDS" -ge "$try_until" ]; do
    sleep 0.1
  done
done
sleep 1
eval "$(xdotool getwindowgeometry --shell "$editor" | sed 's/^/ED_/')"
import -window root "$work/root.png"
convert "$work/root.png" -crop "1024x738+$ED_X+$ED_Y" +repage "$out/2-editor.png"
[ -f "$game/Server/maps/$map.map.bak" ] || fail "no $map.map.bak beside the saved map"

# The editor closes; the client has read the new map and draws the wall.
xdotool key --window "$editor" Escape
xdotool windowactivate "$window" 2>/dev/null || xdotool windowfocus "$window" 2>/dev/null || true
sleep 1
expect_change 1-before 3-after "96x96+$((360 - 72))+$((264 - 24))" 100 \
  "the client did not redraw the cell with the wall"
steps=$(seen "$user: step to $wx,$wy")
taps Left 2
[ "$(seen "$user: step to $wx,$wy")" = "$steps" ] || fail "the game master walked into the wall"
shot 4-walked
kill -0 "$client" 2>/dev/null || fail "the client ended"

use_window watcher
expect_change w1-before w3-after "$watch_cell" 300 "the second player's client did not draw the wall"
kill -0 "$client" 2>/dev/null || fail "the second player's client ended"
echo "mapedit_e2e: the editor walled up ($wx,$wy) of map $map; both clients redrew it and the game master kept out; screenshots in $out"
