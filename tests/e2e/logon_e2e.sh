#!/usr/bin/env bash
# End to end: the real client against the stand-in server under Xvfb, driven by
# real clicks and key presses. Creates an account, logs in and checks that the
# game loop runs, all with the terms-of-use box of the update notice left open
# beside the game (answered only at the end). A screenshot of every screen is kept in the output folder and
# compared with the picture that screen must show.
#
#   tests/e2e/logon_e2e.sh [build folder] [output folder]
set -euo pipefail

E2E_NAME=logon_e2e
# shellcheck disable=SC2034  # read by e2e_common.sh
E2E_ALERT_OPEN=1
# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

# Park the pointer where no button or text is.
xdotool mousemove --window "$window" 790 590
expect_screen 1-intro intro.png
# The pointer inside the button but clear of its highlight picture.
hover_shown 1-intro-hover 141 379 intro_login_ro.png 63 344

click 190 360  # create account: asks for the class list
expect_screen 2-create create.png
wait_until "$patience" "no class list on the creation screen" class_row_written 80

click 500 131  # name field
typed_into "$CREATE_NAME" "$user"
key Tab
typed_into "$CREATE_PASSWORD" "$password"
key Tab
typed_into "$CREATE_AGAIN" "$password"
click 150 80  # first class
click 500 290  # create
xdotool mousemove --window "$window" 790 590
expect_screen 3-created intro.png
status_shown 3-created "rgb(0,220,0)"  # a created account reads green

click 520 350  # credits
xdotool mousemove --window "$window" 790 590
expect_screen 4-credits credits.png
key Escape

click 100 360  # log-on
xdotool mousemove --window "$window" 790 590
expect_screen 5-logon logon.png

type_log_in
game_shown 6-game
kill -0 "$client" 2>/dev/null || fail "the client ended"
grep -q "$user entered map" "$out/server.log" || fail "$user never entered a map on the server"
import -window root "$out/7-alert-beside-game.png"
answer_alert
kill -0 "$client" 2>/dev/null || fail "the client ended with the terms-of-use box"
echo "logon_e2e: $user created an account, logged in and the game is running"
echo "logon_e2e: screenshots in $out"
