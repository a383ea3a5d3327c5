# Shared by the end-to-end scripts: a fresh sample world, the stand-in server on
# a loopback address of its own, Xvfb, the client, and helpers to click, type,
# take screenshots and compare them with the data pictures. A script sets
# E2E_NAME and sources this file with its two arguments.
build=$(cd "${1:-build}" && pwd)
out=$(mkdir -p "${2:-$build/e2e-${E2E_NAME%_e2e}}" && cd "${2:-$build/e2e-${E2E_NAME%_e2e}}" && pwd)
for tool in Xvfb xdotool import compare convert; do
  command -v "$tool" >/dev/null || { echo "$E2E_NAME: $tool is missing" >&2; exit 2; }
done
for program in arx arx-server arx-datagen; do
  [ -x "$build/$program" ] || { echo "$E2E_NAME: $build/$program is not built" >&2; exit 2; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "$E2E_NAME: FAIL: $*" >&2
  exit 1
}

# A loopback address of our own, so that a server already on 127.0.0.1 (or a
# parallel run) does not answer in our place.
host="127.$((RANDOM % 200 + 20)).$((RANDOM % 250 + 1)).$((RANDOM % 250 + 1))"
user="e2e$((RANDOM % 9000 + 1000))"
password="open_sesame7"

game="$work/game"
"$build/arx-datagen" "$game" >"$out/datagen.log" 2>&1 || fail "arx-datagen failed"
mkdir -p "$game/client" "$game/Server"
cp "$build/arx" "$game/client/arx"
cp "$build/arx-server" "$game/Server/arx-server"

# A script may set E2E_WEB_PORT (the server's web host on that port, the
# client's web host pointed at it) and E2E_CLIENT_ENV ("NAME=value" words for
# the client) before sourcing this file.
web_args=()
if [ -n "${E2E_WEB_PORT:-}" ]; then
  web_args=(--web-port "$E2E_WEB_PORT")
  E2E_CLIENT_ENV="ARX_WEB_HOST=$host:$E2E_WEB_PORT ${E2E_CLIENT_ENV:-}"
fi
(cd "$game/Server" && exec ./arx-server --address "$host" --log-level debug "${web_args[@]}") \
  >"$out/server.log" 2>&1 &
pids+=($!)

# Xvfb picks a free display and writes its number to descriptor 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$out/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$work/display")"

for _ in $(seq 50); do
  (exec 3<>"/dev/tcp/$host/12184") 2>/dev/null && break
  sleep 0.1
done

# On a loaded machine the first connection to a fresh Xvfb is now and then
# refused ("x11 not available"); a client that ends before its window shows
# is started again, twice at most.
: >"$out/client.log"
window=""
for attempt in 1 2 3; do
  # shellcheck disable=SC2086
  (cd "$game/client" && exec env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ${E2E_CLIENT_ENV:-} ./arx "$host") \
    >>"$out/client.log" 2>&1 &
  client=$!
  pids+=($client)
  for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --pid "$client" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    kill -0 "$client" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$window" ] && break
  echo "$E2E_NAME: client start $attempt showed no window" >&2
  kill "$client" 2>/dev/null || true
  sleep 1
done
[ -n "$window" ] || fail "no client window"
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT

# The terms-of-use box of the update notice opens at every start; Enter on it
# closes it, so that it covers nothing.
alert=""
for _ in $(seq 100); do
  alert=$(xdotool search --onlyvisible --name '^ALERT$' 2>/dev/null | head -1 || true)
  [ -n "$alert" ] && break
  sleep 0.1
done
if [ -n "$alert" ]; then
  xdotool windowfocus "$alert" 2>/dev/null || true
  sleep 0.2
  xdotool key Return
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^ALERT$' >/dev/null 2>&1 || break
    sleep 0.1
  done
fi
[ "$WIDTH" = 800 ] && [ "$HEIGHT" = 596 ] || fail "window is ${WIDTH}x${HEIGHT}, not 800x596"

# Screen pixels of the window's content.
shot() {
  import -window root "$work/root.png"
  convert "$work/root.png" -crop "800x596+$X+$Y" +repage "$out/$1.png"
}

# Share of pixels (per mille) that differ from a data picture by more than a
# little, in the window area outside the top-left status line.
differs() {
  convert "$out/$1.png" -fill black -draw "rectangle 0,0 799,20" "$work/a.png"
  convert "$game/data/$2" -fill black -draw "rectangle 0,0 799,20" "$work/b.png"
  compare -metric AE -fuzz 8% "$work/a.png" "$work/b.png" null: 2>&1 |
    awk '{ printf "%d\n", $1 * 1000 / (800 * 596) }' || true
}

# Takes screenshots until the window shows the picture (of the four screen
# pictures, this one is the closest, and nearly all of it is there).
expect_screen() {  # name, picture
  local best score picture deadline=$((SECONDS + 30))
  while :; do
    shot "$1"
    best="" best_score=1001
    for picture in intro.png logon.png create.png credits.png; do
      score=$(differs "$1" "$picture")
      if [ "$score" -lt "$best_score" ]; then best=$picture; best_score=$score; fi
    done
    [ "$best" = "$2" ] && [ "$best_score" -le 30 ] && break
    [ "$SECONDS" -lt "$deadline" ] ||
      fail "$1: expected $2, closest is $best (${best_score} per mille differ)"
    sleep 0.5
  done
  echo "$E2E_NAME: $1 shows $2 (${best_score} per mille differ)"
}

# Waits for red status text at the top left.
status_shown() {
  local red deadline=$((SECONDS + 15))
  while :; do
    shot "$1"
    red=$(convert "$out/$1.png" -crop 500x16+0+0 +repage -fuzz 10% -fill white \
            -opaque "rgb(255,0,0)" -fill black +opaque white -format "%[fx:mean*w*h]" info:)
    [ "${red%.*}" -gt 20 ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || fail "$1: no status line"
    sleep 0.5
  done
}

# Waits until the window shows none of the four log-on pictures.
game_shown() {
  local deadline=$((SECONDS + 30)) picture left
  while :; do
    shot "$1"
    left=0
    for picture in intro.png logon.png create.png credits.png; do
      [ "$(differs "$1" "$picture")" -gt 200 ] || left=1
    done
    [ "$left" = 0 ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || fail "$1: still a log-on screen"
    sleep 0.5
  done
}

# The highlight picture of the button under the pointer is drawn at its place
# (black pixels of the picture are see-through, so they are not compared).
hover_shown() {  # name, pointer x, y, picture, left, top
  local size deadline=$((SECONDS + 10)) n total
  xdotool mousemove --window "$window" "$2" "$3"
  size=$(identify -format "%wx%h" "$game/data/$4")
  total=$(( ${size%x*} * ${size#*x} ))
  while :; do
    shot "$1"
    convert "$out/$1.png" -crop "$size+$5+$6" +repage "$work/hover.png"
    convert "$game/data/$4" -fill white +opaque black "$work/mask.png"
    convert "$work/hover.png" "$work/mask.png" -compose darken -composite "$work/seen.png"
    convert "$game/data/$4" "$work/mask.png" -compose darken -composite "$work/want.png"
    n=$(compare -metric AE -fuzz 8% "$work/seen.png" "$work/want.png" null: 2>&1 |
          awk '{ printf "%d", $1 }' || true)
    [ "$n" -le $((total / 20)) ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || fail "$1: $4 not shown at $5,$6 ($n of $total differ)"
    sleep 0.5
  done
}

click() {  # window x, y
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.2
  xdotool click 1
  sleep 0.3
}

typed() {
  xdotool type --delay 120 "$1"
  sleep 0.2
}

key() {
  xdotool key --delay 150 "$1"
  sleep 0.3
}

# On the log-on screen: empties the two fields, which still hold what was
# typed on the creation screen, types the account into them and presses Enter.
type_log_in() {
  click 450 172  # name field
  xdotool key --delay 80 --repeat 30 BackSpace
  sleep 0.3
  typed "$user"
  key Tab
  xdotool key --delay 80 --repeat 30 BackSpace
  sleep 0.3
  typed "$password"
  key Return
}

# Creates the account with the class on that row of the list (y of a point on
# it), waiting for each screen on the way. Screenshots 0-*.
create_account() {  # class row y
  xdotool mousemove --window "$window" 790 590
  expect_screen 0-intro intro.png
  click 190 360  # create account: asks for the class list
  expect_screen 0-create create.png
  click 500 131  # name field
  typed "$user"
  key Tab
  typed "$password"
  key Tab
  typed "$password"
  click 150 "$1"
  click 500 290  # create
  xdotool mousemove --window "$window" 790 590
  expect_screen 0-created intro.png
  status_shown 0-created
}

# From the title screen into the game.
log_in() {
  click 100 360  # log-on
  xdotool mousemove --window "$window" 790 590
  expect_screen 0-logon logon.png
  type_log_in
  game_shown 1-game
}

create_and_log_in() {  # class row y
  create_account "$1"
  log_in
}

# Lines of the server log that hold a text.
seen() { grep -c -- "$1" "$out/server.log" || true; }

# Waits up to five seconds for the count of a log text to exceed a number.
seen_more() {  # text, count before, what failed
  for _ in $(seq 50); do
    [ "$(seen "$1")" -gt "$2" ] && return 0
    sleep 0.1
  done
  fail "$3"
}

# Per mille of a region that differs between two shots.
changed() {  # shot a, shot b, geometry
  compare -metric AE -fuzz 5% "$out/$1.png" "$out/$2.png" -crop "$3" null: 2>&1 |
    awk -v g="$3" '{ split(g, s, /[x+]/); printf "%d\n", $1 * 1000 / (s[1] * s[2]) }' || true
}

# Single key presses, each one step once the last step has finished.
taps() {  # key, count
  for _ in $(seq "$2"); do
    xdotool key "$1"
    sleep 0.45
  done
  sleep 0.3
}
