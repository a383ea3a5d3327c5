#!/usr/bin/env bash
# End to end: the real client against the stand-in server under Xvfb. A new
# mage is made a game master, walks to the inn, where the innkeeper's
# question (a server PROMPT) opens the yes/no dialog over the world and Y
# buys a night's rest; then the game-master commands: the cell-kind view, a
# warp to Mirror Lake, and the command list with the game-master lines.
#
#   tests/e2e/town_e2e.sh [build folder] [output folder]
set -euo pipefail

E2E_NAME=town_e2e
# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

create_account 100  # a mage
(cd "$game/Server" && ./arx-server --make-gm "$user") >>"$out/server.log" 2>&1 ||
  fail "could not make $user a game master"
log_in
xdotool mousemove --window "$window" 400 300

# Down the lane, along the street below the inn and in at its door; then up
# to the innkeeper's counter.
taps Down 3
taps Right 1
taps Down 5
taps Right 5
taps Up 2  # the second step is the door, which leads in
seen_more "$user entered map 16" 0 "the inn door did not lead into the inn"
shot 2-inn
sleep 2.5  # the game refuses steps for a moment after a map change
taps Up 1
taps Left 1
# The question box is the confirm picture in the middle of the screen; Y is
# pressed only once it is there.
size=$(identify -format "%w %h" "$game/data/confirm.png")
picture_shown 3-asked confirm.png $((400 - ${size% *} / 2)) $((298 - ${size#* } / 2))
key y
seen_more "$user takes a room" 0 "Y did not take the room"
shot 4-rested

# The game-master view labels every cell with its kind.
typed "/godview"
key Return
expect_change 4-rested 5-godview 768x576+0+0 20 "/godview showed nothing"

typed "/godwarp 7 10 10"
key Return
seen_more "$user entered map 7" 0 "/godwarp did not reach map 7"
shot 6-warped

typed "/help"
key Return
expect_change 6-warped 7-help 300x300+250+60 200 "/help showed no list"

kill -0 "$client" 2>/dev/null || fail "the client ended"
echo "town_e2e: $user rested at the inn and used the game-master commands; screenshots in $out"
