#!/usr/bin/env bash
# End to end: the real client, in the game, is sent SIGSEGV. Its reporter shows
# the error box in the real window system; Yes opens the report address
# through xdg-open, here a stub first on PATH that fetches it as a browser
# would; the stand-in server's web host stores the report, and
# `arx-server --crash-reports` lists it with a file and line of our source.
#
#   tests/e2e/crash_e2e.sh [build folder] [output folder]
set -euo pipefail

E2E_NAME=crash_e2e
stubs=$(mktemp -d)
cat >"$stubs/xdg-open" <<'STUB'
#!/usr/bin/env bash
# A browser: one GET of the address, the page kept beside the stub.
url=$1
printf '%s\n' "$url" >"$(dirname "$0")/opened"
rest=${url#http://}
hostport=${rest%%/*}
exec 3<>"/dev/tcp/${hostport%:*}/${hostport##*:}"
printf 'GET /%s HTTP/1.1\r\nHost: %s\r\nConnection: close\r\n\r\n' "${rest#*/}" "$hostport" >&3
cat <&3 >"$(dirname "$0")/page"
STUB
chmod +x "$stubs/xdg-open"
# shellcheck disable=SC2034  # read by e2e_common.sh
E2E_WEB_PORT=$((RANDOM % 20000 + 30000))
# shellcheck disable=SC2034
E2E_CLIENT_ENV="PATH=$stubs:$PATH BROWSER=$stubs/xdg-open"
# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"
trap 'cleanup; rm -rf "$stubs"' EXIT

create_and_log_in 100
mkdir -p "$game/client/maps"
: >"$game/client/maps/5.map"
shot 2-in-game

kill -SEGV "$client"
box=""
for _ in $(seq 300); do
  box=$(xdotool search --onlyvisible --name '^Error! Last Code Section: ' 2>/dev/null | head -1 || true)
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "no error box after SIGSEGV"
title=$(xdotool getwindowname "$box")
echo "$E2E_NAME: box \"$title\""
[ "$title" = "Error! Last Code Section: GAME_LOOP" ] || [ "$title" = "Error! Last Code Section: DRAW_SCREEN" ] ||
  fail "box title is \"$title\""
# The box is drawn once its window is mapped: wait for its pixels.
eval "$(xdotool getwindowgeometry --shell "$box")"  # X, Y, WIDTH, HEIGHT
for _ in $(seq 50); do
  import -window root "$work/root.png"
  convert "$work/root.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$out/3-error-box.png"
  lit=$(convert "$out/3-error-box.png" -colorspace gray -format "%[fx:mean*100]" info:)
  [ "${lit%.*}" -ge 20 ] && break
  sleep 0.1
done
[ "${lit%.*}" -ge 20 ] || fail "the error box was not drawn"
[ ! -e "$game/client/maps/5.map" ] || fail "the cached map was not deleted"

xdotool windowfocus "$box" 2>/dev/null || true
sleep 0.3
xdotool key Return  # Yes
for _ in $(seq 300); do
  [ -s "$stubs/page" ] && break
  sleep 0.1
done
[ -s "$stubs/page" ] || fail "the report address was not opened"
cp "$stubs/opened" "$out/opened-address.txt"
grep -q "Thank you" "$stubs/page" || fail "the web host did not thank for the report"

reports=$(cd "$game/Server" && ./arx-server --crash-reports)
printf '%s\n' "$reports" >"$out/crash-reports.txt"
echo "$E2E_NAME: $reports"
line=$(printf '%s\n' "$reports" | grep -m1 "user=$user " || true)
[ -n "$line" ] || fail "the server lists no report of $user"
place=$(sed -nE 's/.*:Module:([^ ]+):Line:([0-9]+) .*/\1 \2/p' <<<"$line")
file=${place% *}
number=${place#* }
[ -n "$place" ] || fail "no module and line in: $line"
src=$(cd "$(dirname "$0")/../.." && pwd)/src
if [ "$file" = "Main Module" ]; then file="app/main.cpp"; fi
[ -f "$src/$file" ] || fail "the report names $file, not a source file of the client"
[ "$number" -ge 1 ] && [ "$number" -le "$(wc -l <"$src/$file")" ] ||
  fail "line $number is not a line of $file"
grep -q "desc=Segmentation fault (sent by process" <<<"$line" || fail "desc does not name the signal"
echo "$E2E_NAME: reported at $file:$number"
