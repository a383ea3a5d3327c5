#!/usr/bin/env bash
# End to end: the client's own message box in a real window. With tiles.png
# missing the client must show its "Error" box (no helper program needed),
# keep it open on Tab, and end once it is answered by Enter, or by a click on
# OK. Screenshots of the box are kept in the output folder.
#
#   tests/e2e/boxes_e2e.sh [build folder] [output folder]
set -euo pipefail

E2E_NAME=boxes_e2e
E2E_TOOLS="Xvfb xdotool import convert"
E2E_PROGRAMS="arx arx-datagen"
# shellcheck source=tests/e2e/e2e_start.sh
source "$(dirname "$0")/e2e_start.sh"

game="$work/game"
"$build/arx-datagen" "$game" >"$out/datagen.log" 2>&1 || fail "arx-datagen failed"
mkdir -p "$game/client"
cp "$build/arx" "$game/client/arx"
rm "$game/data/tiles.png"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$out/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$work/display")"

# Starts the client and waits for its box; sets client, box, X, Y, WIDTH, HEIGHT.
# On a loaded machine the first connection to a fresh Xvfb is now and then
# refused; a client that ends before its box shows is started again, twice at most.
start_until_box() {  # log name
  local attempt deadline
  box=""
  for attempt in 1 2 3; do
    (cd "$game/client" && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy exec ./arx 127.0.0.1) \
      >"$out/$1.log" 2>&1 &
    client=$!
    pids+=($client)
    deadline=$((SECONDS + 60))
    while kill -0 "$client" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
      box=$(xdotool search --all --onlyvisible --pid "$client" --name '^Error$' 2>/dev/null |
              head -1 || true)
      [ -n "$box" ] && break
      sleep 0.2
    done
    [ -n "$box" ] && break
    kill -0 "$client" 2>/dev/null && fail "$1: no Error box"
    echo "$E2E_NAME: client start $attempt ended without a box: $(tail -1 "$out/$1.log")" >&2
    sleep 1
  done
  [ -n "$box" ] || fail "$1: the client never showed its box"
  eval "$(xdotool getwindowgeometry --shell "$box")"  # X, Y, WIDTH, HEIGHT
}

# Pixels of one colour in the box as it shows on the screen.
count_in_box() {  # shot name, colour
  import -window root "$work/root.png"
  convert "$work/root.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$out/$1.png"
  convert "$out/$1.png" -fill white -opaque "$2" -fill black +opaque white \
    -format "%[fx:round(mean*w*h)]" info:
}

# The box is drawn: its light face, its dark text and the focus ring of OK.
box_drawn() {  # shot name
  local deadline=$((SECONDS + 20)) face ink ring
  while :; do
    face=$(count_in_box "$1" "rgb(236,236,236)")
    ink=$(count_in_box "$1" "rgb(20,20,20)")
    ring=$(count_in_box "$1" "rgb(40,90,200)")
    [ "$face" -gt $((WIDTH * HEIGHT / 2)) ] && [ "$ink" -gt 20 ] && [ "$ring" -gt 50 ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || fail "$1: box not drawn (face $face, ink $ink, ring $ring)"
    sleep 0.3
  done
}

ends() {  # what answered
  local deadline=$((SECONDS + 30))
  while kill -0 "$client" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the client did not end after $1"
    sleep 0.2
  done
}

start_until_box client-keys
box_drawn 1-box
grep -q "Couldn't load tiles" "$out/client-keys.log" &&
  fail "the box text went to the terminal instead"
xdotool key Tab
sleep 1
kill -0 "$client" 2>/dev/null || fail "Tab closed the box"
xdotool key Return
ends Enter
echo "$E2E_NAME: the Error box showed and Enter answered it"

start_until_box client-mouse
box_drawn 2-box
# OK is centred at the bottom of a one-button box.
xdotool mousemove "$((X + WIDTH / 2))" "$((Y + HEIGHT - 30))"
sleep 0.3
xdotool click 1
ends "a click on OK"
echo "$E2E_NAME: a click on OK answered it"
