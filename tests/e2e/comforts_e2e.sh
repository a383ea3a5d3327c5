#!/usr/bin/env bash
# End to end: the player's comforts in a real window, in a session recorded
# to a journal. A new warrior logs in, takes a screenshot with Print Screen,
# talks (the line reaches the day's chat log on disk), sets the music volume
# with /volume (remembered in preferences.ini), brings the sent line back with
# Home, goes fullscreen with Alt+Enter and back (clicking through the
# fullscreen picture) and opens /keys. The client is then ended as a desktop
# would end it, and the journal is replayed by the client on the headless
# platform: the hashes of its frames, second by second, are those the
# recording printed.
#
#   tests/e2e/comforts_e2e.sh [build folder] [output folder]
set -euo pipefail

E2E_NAME=comforts_e2e
E2E_CLIENT_ARGS="--record session.journal"
E2E_NO_UPDATE_NOTICE=1
# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

create_and_log_in 100  # a mage
xdotool mousemove --window "$window" 400 300
shot 1-game

# Print Screen: a PNG of the frame in screenshots/, and a chat line naming it.
key Print
wait_until "$patience" "Print Screen saved no screenshot" \
  eval 'ls "$client_folder"/screenshots/arx-*.png >/dev/null 2>&1'
picture=$(ls "$client_folder"/screenshots/arx-*.png | head -1)
cp "$picture" "$out/2-screenshot.png"
[ "$(identify -format '%wx%h' "$picture")" = 800x596 ] || fail "the screenshot is not 800x596"
shot 2-after-print
# The world moves a little between the two; nearly every pixel is the same.
differing=$(compare -metric AE -fuzz 8% "$picture" "$out/2-after-print.png" null: 2>&1 |
  awk '{ printf "%d", $1 * 1000 / (800 * 596) }' || true)
[ "$differing" -lt 100 ] || fail "the screenshot differs from the window in $differing per mille"

# A spoken line reaches the chat log on disk with its time.
said="hello journal"
typed "$said"
key Return
chatlog="$client_folder/chatlogs/$(date +%Y-%m-%d).txt"
wait_until "$patience" "no chat log line in $chatlog" \
  eval 'grep -qE "^\[[0-9]{2}:[0-9]{2}:[0-9]{2}\] .*$said" "$chatlog" 2>/dev/null'
grep -q "Screenshot saved as screenshots/arx-" "$chatlog" || fail "the screenshot's chat line is not in the chat log"

# /volume sets the music volume at once and remembers it.
typed "/volume music 40"
key Return
wait_until "$patience" "/volume music 40 was not remembered" \
  grep -q "^music_volume=40$" "$client_folder/preferences.ini"
grep -q "Music volume: 40. Effects volume: 100." "$chatlog" || fail "/volume did not answer in the chat"
shot 3-volume

# Home brings the sent line back onto the chat line.
chat_white chat-empty
key Home
wait_until "$patience" "Home brought no sent line back" chat_changed chat-empty
shot 4-recalled
key Escape  # empties the chat line again

# Alt+Enter: fullscreen. On 1920 x 1080 the whole factor is 1, so the picture
# stays where the centred window showed it, with black all around; a click
# through it still lands (Items opens the inventory). Alt+Enter again gives
# the 800 x 596 window back.
window_size() { xdotool getwindowgeometry --shell "$window" | grep -q "^WIDTH=$1$" &&
  xdotool getwindowgeometry --shell "$window" | grep -q "^HEIGHT=$2$"; }
shot 6-windowed
key alt+Return
wait_until "$patience" "Alt+Enter made no fullscreen window" window_size 1920 1080
wait_until "$patience" "fullscreen preference not remembered" \
  grep -q "^fullscreen=1$" "$client_folder/preferences.ini"
# The picture, 1x, is where the window showed it; only the world moved.
shot 7-fullscreen
moved=$(changed 6-windowed 7-fullscreen 800x596+0+0)
[ "$moved" -lt 100 ] || fail "the fullscreen picture differs from the window's in $moved per mille"
xdotool mousemove $((X + 783)) $((Y + 78))
sleep 0.2
xdotool click 1
xdotool mousemove $((X + 400)) $((Y + 300))
expect_change 7-fullscreen 8-inventory 190x380+23+116 200 "a click through the fullscreen picture missed Items"
key Escape
key alt+Return
wait_until "$patience" "Alt+Enter did not give the window back" window_size 800 596
wait_until "$patience" "windowed preference not remembered" \
  grep -q "^fullscreen=0$" "$client_folder/preferences.ini"

# /keys opens the text viewer with the key list.
typed "/keys"
key Return
expect_change 4-recalled 5-keys 500x400+150+50 100 "/keys opened no list"
key Escape

# Ended as a desktop ends a program: an orderly quit that closes the journal.
sleep 1
kill -TERM "$client"
for _ in $(seq $((patience * 10))); do
  kill -0 "$client" 2>/dev/null || break
  sleep 0.1
done
! kill -0 "$client" 2>/dev/null || fail "the client did not quit on SIGTERM"
grep '^second ' "$out/client.log" >"$out/recorded-hashes.txt" || true
[ "$(wc -l <"$out/recorded-hashes.txt")" -ge 10 ] || fail "the recording printed too few hashes"
! zgrep -qa -- "$password" "$client_folder/session.journal" || fail "the journal holds the password"

# A second of play in the game, whose frame the replay also saves.
count=$(wc -l <"$out/recorded-hashes.txt")
frame=$(sed -n "$((count - 5))p" "$out/recorded-hashes.txt" | cut -d' ' -f2)
(cd "$client_folder" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./arx --replay session.journal \
  --frame "$frame" >"$out/replay.log" 2>&1) || fail "the replay failed: $(tail -3 "$out/replay.log")"
grep '^second ' "$out/replay.log" >"$out/replayed-hashes.txt" || true
diff "$out/recorded-hashes.txt" "$out/replayed-hashes.txt" >"$out/hash-diff.txt" ||
  fail "the replay drew other frames (see $out/hash-diff.txt)"
cp "$client_folder/replay-second-$(printf %04d "$frame").png" "$out/6-replayed-frame.png" ||
  fail "the replay saved no frame of second $frame"
echo "comforts_e2e: screenshot, chat log, /volume, recall, fullscreen and back, and /keys seen; $(wc -l <"$out/recorded-hashes.txt") seconds replayed to the same frames; screenshots in $out"
