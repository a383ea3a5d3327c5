# Shared by the end-to-end scripts: a fresh sample world, the stand-in server on
# a loopback address of its own, Xvfb, the client, and helpers to click, type,
# take screenshots and compare them with the data pictures. A script sets
# E2E_NAME and sources this file with its two arguments.
E2E_TOOLS="Xvfb xdotool import compare convert"
E2E_PROGRAMS="arx arx-server arx-datagen"
# shellcheck source=tests/e2e/e2e_start.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_start.sh"

# A failure also names the windows on the screen (a box in front of the game
# explains many a missed click) and the end of the client's log.
fail() {
  echo "$E2E_NAME: FAIL: $*" >&2
  if [ -n "${DISPLAY:-}" ]; then
    # What the screen showed when the step gave up, for whoever reads the log.
    [ -n "${out:-}" ] && import -window root "$out/fail.png" 2>/dev/null &&
      echo "$E2E_NAME: screen at the failure: $out/fail.png" >&2
    for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null || true); do
      echo "$E2E_NAME: window on screen: \"$(xdotool getwindowname "$w" 2>/dev/null)\"" >&2
    done
  fi
  [ -f "$out/client.log" ] && tail -5 "$out/client.log" | sed "s/^/$E2E_NAME: client: /" >&2
  exit 1
}

# How long a step waits for what it expects, in seconds. Generous: on a busy
# machine loading the client's pictures alone can take a minute.
patience=${E2E_PATIENCE:-120}

# Runs a command every 0.2 s until it succeeds; false once the seconds are up.
poll_until() {  # seconds, command...
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

# As poll_until, but a command that never succeeds fails the run.
wait_until() {  # seconds, what failed, command...
  local seconds=$1 what=$2
  shift 2
  poll_until "$seconds" "$@" || fail "$what"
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
# The working folder of the window the helpers act on: settings, chat logs.
client_folder="$game/client"
cp "$build/arx-server" "$game/Server/arx-server"

# A script may set E2E_WEB_PORT (the server's web host on that port, the
# client's web host pointed at it), E2E_CLIENT_ENV ("NAME=value" words for
# the client) and E2E_CLIENT_ARGS (words before the host, such as
# "--record FILE") before sourcing this file.
web_args=()
if [ -n "${E2E_WEB_PORT:-}" ]; then
  web_args=(--web-port "$E2E_WEB_PORT")
  E2E_CLIENT_ENV="ARX_WEB_HOST=$host:$E2E_WEB_PORT ${E2E_CLIENT_ENV:-}"
fi
# E2E_SERVER_ARGS: more options for the server ("--guild-price 10").
# shellcheck disable=SC2086
(cd "$game/Server" && exec ./arx-server --address "$host" --log-level debug "${web_args[@]}" ${E2E_SERVER_ARGS:-}) \
  >"$out/server.log" 2>&1 &
pids+=($!)

# Starts the client in the background on $DISPLAY, its output added to the
# log; $! is its process.
launch_client() {  # log
  # shellcheck disable=SC2086
  (cd "$client_folder" && exec env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ${E2E_CLIENT_ENV:-} ./arx ${E2E_CLIENT_ARGS:-} "$host") \
    >>"$1" 2>&1 &
}

# Opens a client window on an X display of its own: starts Xvfb and the
# client, deals with the terms-of-use box, and sets DISPLAY, window, client,
# alert and the window's X, Y, WIDTH and HEIGHT. The first window is "main"
# (client.log, working folder client/); another one's logs carry its name, and
# it plays from a folder of its own beside client/, as a second player's
# computer would keep its own settings and chat logs.
open_client_window() {  # name
  local name=$1 display_file="$work/display-$1" suffix=""
  if [ "$name" != main ]; then
    suffix="-$name"
    client_folder="$game/client-$name"
    mkdir -p "$client_folder"
    cp "$build/arx" "$client_folder/arx"
  fi
  # Xvfb picks a free display and writes its number to descriptor 3.
  # A screen wide enough that a box moved to its corner covers no part of the
  # centred game window; E2E_SCREEN (WIDTHxHEIGHT) picks another. Like a
  # desktop's display, it does not reset when its last client leaves (which
  # costs it some 150 ms of work, beside the next client's start).
  Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1920x1080}x24" -nolisten tcp -noreset 3>"$display_file" \
    >"$out/xvfb$suffix.log" 2>&1 &
  pids+=($!)
  for _ in $(seq $((patience * 10))); do
    [ -s "$display_file" ] && break
    sleep 0.1
  done
  [ -s "$display_file" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -1 "$display_file")"

  # On a loaded machine the first connection to a fresh Xvfb is now and then
  # refused ("x11 not available"); a client that ends before its window shows
  # is started again, twice at most.
  : >"$out/client$suffix.log"
  window=""
  for attempt in 1 2 3; do
    launch_client "$out/client$suffix.log"
    client=$!
    pids+=($client)
    for _ in $(seq $((patience * 10))); do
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

  # The terms-of-use box of the update notice opens at every start, beside the
  # game, which goes on without waiting for it. A script that sets
  # E2E_ALERT_OPEN=1 plays with the box open (moved to the screen's corner) and
  # answers it later with answer_alert; the others answer it at once. A
  # recorded run (E2E_NO_UPDATE_NOTICE=1) makes no update check, so shows none.
  alert=""
  if [ "${E2E_NO_UPDATE_NOTICE:-0}" = 1 ]; then
    xdotool windowfocus "$window" 2>/dev/null || true
    [ "$WIDTH" = 800 ] && [ "$HEIGHT" = 596 ] || fail "window is ${WIDTH}x${HEIGHT}, not 800x596"
    return
  fi
  for _ in $(seq $((patience * 10))); do
    alert=$(xdotool search --onlyvisible --name '^ALERT$' 2>/dev/null | head -1 || true)
    [ -n "$alert" ] && break
    sleep 0.1
  done
  [ -n "$alert" ] || fail "no terms-of-use box"
  if [ "${E2E_ALERT_OPEN:-0}" = 1 ]; then
    xdotool windowmove "$alert" 0 0
    # As a player clicking into the game: the keys go to the game window.
    xdotool windowfocus "$window" 2>/dev/null || true
  else
    answer_alert
  fi
  [ "$WIDTH" = 800 ] && [ "$HEIGHT" = 596 ] || fail "window is ${WIDTH}x${HEIGHT}, not 800x596"
}

# Runs with several clients: keep_window NAME remembers the current window
# (display, window, place, process and account), use_window NAME makes it the
# one the helpers act on again.
keep_window() {  # name
  declare -g -a "client_window_$1=($DISPLAY $window $X $Y $client $user $client_folder)"
}
use_window() {  # name
  local -n w="client_window_$1"
  export DISPLAY=${w[0]}
  window=${w[1]} X=${w[2]} Y=${w[3]} client=${w[4]} user=${w[5]} client_folder=${w[6]}
  xdotool mousemove --window "$window" 400 300
  sleep 0.3
}

answer_alert() {
  xdotool windowfocus "$alert" 2>/dev/null || true
  sleep 0.2
  xdotool key Return
  wait_until "$patience" "the terms-of-use box stayed open" \
    eval '! xdotool search --onlyvisible --name "^ALERT$" >/dev/null 2>&1'
  # With no window manager nobody hands the focus back to the game window;
  # without it the game's pointer capture never takes hold.
  xdotool windowfocus "$window" 2>/dev/null || true
}

for _ in $(seq $((patience * 10))); do
  (exec 3<>"/dev/tcp/$host/12184") 2>/dev/null && break
  sleep 0.1
done

open_client_window main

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
  local best score picture deadline=$((SECONDS + patience))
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

# Waits for status text at the top left: red, or in the colour given (a
# created account reads green).
status_shown() {  # name, [colour]
  local lit deadline=$((SECONDS + patience))
  while :; do
    shot "$1"
    lit=$(convert "$out/$1.png" -crop 500x16+0+0 +repage -fuzz 10% -fill white \
            -opaque "${2:-rgb(255,0,0)}" -fill black +opaque white -format "%[fx:mean*w*h]" info:)
    [ "${lit%.*}" -gt 20 ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || fail "$1: no status line in ${2:-rgb(255,0,0)}"
    sleep 0.5
  done
}

# Waits until the window shows none of the four log-on pictures.
game_shown() {
  local deadline=$((SECONDS + patience)) picture left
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
  xdotool mousemove --window "$window" "$2" "$3"
  picture_shown "$1" "$4" "$5" "$6"
}

# Pixels of a region cut from a shot that differ from a picture of the same
# size, compared only where the picture is not black (see-through).
pixels_unlike() {  # seen picture, wanted picture
  convert "$2" -fill white +opaque black "$work/mask.png"
  convert "$1" "$work/mask.png" -compose darken -composite "$work/seen.png"
  convert "$2" "$work/mask.png" -compose darken -composite "$work/want.png"
  compare -metric AE -fuzz 8% "$work/seen.png" "$work/want.png" null: 2>&1 |
    awk '{ printf "%d", $1 }' || true
}

# Waits until a data picture is drawn at its place (its black pixels are
# see-through, so they are not compared).
picture_shown() {  # name, picture, left, top
  local size deadline=$((SECONDS + patience)) n total
  set -- "$1" "" "" "$2" "$3" "$4"
  size=$(identify -format "%wx%h" "$game/data/$4")
  total=$(( ${size%x*} * ${size#*x} ))
  while :; do
    shot "$1"
    convert "$out/$1.png" -crop "$size+$5+$6" +repage "$work/hover.png"
    n=$(pixels_unlike "$work/hover.png" "$game/data/$4")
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

right_click() {  # window x, y
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.2
  xdotool mousedown 3
  sleep 0.2
  xdotool mouseup 3
  sleep 0.4
}

# The lines of the current window's chat log (every chat line, as the player
# saw it) that hold a text.
chat_logged() {  # text
  cat "$client_folder"/chatlogs/*.txt 2>/dev/null | grep -c -F -- "$1" || true
}
chat_logged_more() {  # text, count before
  [ "$(chat_logged "$1")" -gt "$2" ]
}
# Waits until the chat log holds one more line with the text than before.
chat_says() {  # text, count before, what failed
  wait_until "$patience" "$3 (no chat line \"$1\")" chat_logged_more "$1" "$2"
}

# One region of the window (WxH+left+top in window pixels) as a picture.
region_shot() {  # file, geometry
  local size=${2%%+*} offset=${2#*+}
  import -window root -crop "${size}+$((X + ${offset%+*}))+$((Y + ${offset#*+}))" +repage \
    "$work/$1.png"
}
# The number of pixels in which two pictures of the work folder differ.
pixels_apart() {  # file, file
  compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 | awk '{ printf "%d", $1 }' || true
}
region_differs() {  # earlier file, geometry
  region_shot now "$2"
  [ "$(pixels_apart "$1" now)" -gt 0 ]
}

# Keys typed faster than a busy client polls reach it out of order, so each
# key waits until the last one shows where the text is drawn.
keys_into() {  # geometry, xdotool command, argument, count
  for _ in $(seq "$4"); do
    region_shot before "$1"
    xdotool "$2" -- "$3"
    wait_until "$patience" "$2 '$3' did not show in $1" region_differs before "$1"
  done
}
typed_into() {  # geometry, text
  local i
  for ((i = 0; i < ${#2}; i++)); do keys_into "$1" type "${2:i:1}" 1; done
}

# The chat line being typed in the game: white text centred at the top of the
# view. Only its white pixels are compared, since the world under it moves;
# where they are, not how many: a glyph's dark edge may cover as many white
# pixels of the game-master labels under it as the glyph adds.
chat_white() {  # mask file
  region_shot chat "768x20+0+0"
  convert "$work/chat.png" -fill black +opaque "rgb(255,255,255)" "$work/$1.png"
}
chat_changed() {  # earlier mask file
  chat_white chat-now
  [ "$(pixels_apart "$1" chat-now)" -gt 0 ]
}
typed() {
  local i
  for ((i = 0; i < ${#1}; i++)); do
    chat_white chat-before
    xdotool type -- "${1:i:1}"
    # A space adds no white pixel.
    [ "${1:i:1}" = " " ] || wait_until "$patience" "'${1:i:1}' of '$1' did not show" chat_changed chat-before
  done
}

key() {
  xdotool key --delay 150 "$1"
  sleep 0.3
}

# Field rectangles of the log-on and creation screens.
LOGON_NAME=220x22+340+162 LOGON_PASSWORD=220x22+340+201
CREATE_NAME=220x22+413+120 CREATE_PASSWORD=220x22+413+161 CREATE_AGAIN=220x22+413+234

# On the log-on screen: empties the two fields, which still hold what was
# typed on the creation screen, types the account into them and presses Enter.
type_log_in() {
  click 450 172  # name field
  keys_into "$LOGON_NAME" key BackSpace "${#user}"
  typed_into "$LOGON_NAME" "$user"
  key Tab
  keys_into "$LOGON_PASSWORD" key BackSpace "${#password}"
  typed_into "$LOGON_PASSWORD" "$password"
  key Return
}

# The row of the class list at window y holds a class name: it differs from
# the empty row of the creation screen's picture.
class_row_written() {  # y
  local row="120x14+142+$(($1 - 7))"
  region_shot row "$row"
  convert "$game/data/create.png" -crop "$row" +repage "$work/empty-row.png"
  [ "$(compare -metric AE -fuzz 8% "$work/row.png" "$work/empty-row.png" null: 2>&1 |
         awk '{ printf "%d", $1 }' || true)" -gt 20 ]
}

# Creates the account with the class on that row of the list (y of a point on
# it), waiting for each screen on the way. Screenshots 0-*.
create_account() {  # class row y
  xdotool mousemove --window "$window" 790 590
  expect_screen 0-intro intro.png
  click 190 360  # create account: asks for the class list
  expect_screen 0-create create.png
  # The class list comes from the server after the screen opens; a click on
  # its row before then would choose no class.
  wait_until "$patience" "no class list on the creation screen" class_row_written "$1"
  click 500 131  # name field
  typed_into "$CREATE_NAME" "$user"
  key Tab
  typed_into "$CREATE_PASSWORD" "$password"
  key Tab
  typed_into "$CREATE_AGAIN" "$password"
  click 150 "$1"
  click 500 290  # create
  xdotool mousemove --window "$window" 790 590
  expect_screen 0-created intro.png
  status_shown 0-created "rgb(0,220,0)"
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

# Waits (generously: the machine may be busy) for the count of a log text to
# exceed a number.
seen_more() {  # text, count before, what failed
  local deadline=$((SECONDS + patience))
  until [ "$(seen "$1")" -gt "$2" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$3"
    sleep 0.1
  done
}

# Per mille of a region that differs between two shots.
changed() {  # shot a, shot b, geometry
  compare -metric AE -fuzz 5% "$out/$1.png" "$out/$2.png" -crop "$3" null: 2>&1 |
    awk -v g="$3" '{ split(g, s, /[x+]/); printf "%d\n", $1 * 1000 / (s[1] * s[2]) }' || true
}

# Takes screenshots under a new name until a region differs from an earlier
# shot by more than the given per mille.
expect_change() {  # earlier shot, new shot, geometry, per mille, what failed
  local deadline=$((SECONDS + patience))
  while :; do
    shot "$2"
    [ "$(changed "$1" "$2" "$3")" -gt "$4" ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || fail "$5"
    sleep 0.3
  done
}

# Arrow key presses, each one waited for: the server logs the step (or the
# entry into the map the step led to). A press the client let pass (its step
# was not ready yet, or it had only just arrived) is made once more; a press
# that only turns the character logs nothing, and the script's own checks
# tell whether the walk arrived.
taps() {  # key, count
  local steps entries
  for _ in $(seq "$2"); do
    steps=$(seen "$user: step to")
    entries=$(seen "$user entered map")
    xdotool key "$1"
    poll_until 4 step_logged "$steps" "$entries" ||
      { xdotool key "$1" && poll_until 4 step_logged "$steps" "$entries"; } || true
    sleep 0.45  # the character's pace: a press sooner would not step
  done
}
step_logged() {  # steps before, entries before
  [ "$(seen "$user: step to")" -gt "$1" ] || [ "$(seen "$user entered map")" -gt "$2" ]
}
