#!/usr/bin/env bash
# The speed a player feels, measured on the real programs: the stand-in server
# and the client under Xvfb with a fresh sample world. The client's start-up
# report gives the time to its title screen; a new account logs in; then the
# client's share of one core is read from /proc while it stands idle and while
# it walks. Prints each figure with its goal beside it; asserts nothing.
#
#   scripts/live-bench.sh [build folder] [output folder]
#
# LIVE_BENCH_SECONDS sets the length of each CPU window (default 20).
set -euo pipefail

E2E_NAME=live_bench
seconds=${LIVE_BENCH_SECONDS:-20}
E2E_CLIENT_ENV="ARX_STARTUP_REPORT=1 ${E2E_CLIENT_ENV:-}"
# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/../tests/e2e/e2e_common.sh"

hz=$(getconf CLK_TCK)
# User and system clock ticks of a process and all its threads.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
# Per cent of one core over a window in which a command runs.
cpu_during() {  # command...
  local t0 t1 w0 w1
  t0=$(cpu_ticks "$client")
  w0=$(date +%s%N)
  "$@"
  t1=$(cpu_ticks "$client")
  w1=$(date +%s%N)
  awk -v d=$((t1 - t0)) -v hz="$hz" -v ns=$((w1 - w0)) 'BEGIN { printf "%.1f", d / hz * 1e11 / ns }'
}

walk_for() {  # seconds: right and left by turns, one second each way
  local end=$((SECONDS + $1)) way=Right
  while [ "$SECONDS" -lt "$end" ]; do
    xdotool keydown "$way"
    sleep 1
    xdotool keyup "$way"
    if [ "$way" = Right ]; then way=Left; else way=Right; fi
  done
}

# From a client's start-up report: the first of the title screen and the
# terms box that every start shows in front of it (which waits for the user).
startup_figure() {  # log, "wall" or "cpu"
  awk -v unit="$2" '/^startup: (title screen|terms box)/ {
    for (i = 2; i < NF; ++i) if ($(i+1) == "ms" && index($(i+2), unit) == 1) v = $i
    if (best == "" || v + 0 < best + 0) best = v
  } END { print best }' "$1"
}

# A start as a player has it: the display already running and the machine
# otherwise quiet (the first client above starts beside a fresh display, the
# server's start and the script's polling). Each start ends at its title.
quiet_start() {  # number
  local log="$out/start-$1.log" pid
  : >"$log"  # the client appends; a figure of an earlier run must not count
  launch_client "$log"
  pid=$!
  wait_until "$patience" "start $1 reached no title screen" \
    grep -qE "^startup: (title screen|terms box)" "$log"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$(startup_figure "$log" wall) ms wall, $(startup_figure "$log" cpu) ms client CPU"
}

create_and_log_in 100
xdotool mousemove --window "$window" 400 300
sleep 3  # the map arrives and the first frames settle

idle=$(cpu_during sleep "$seconds")
walking=$(cpu_during walk_for "$seconds")
rss=$(rss_kib "$client")

echo "live: in-game client CPU idle: ${idle}% of a core (goal: at most 5%)"
echo "live: in-game client CPU walking: ${walking}% of a core (goal: at most 7%)"
echo "live: client resident memory: $((rss / 1024)) MiB"

kill "$client" 2>/dev/null || true
wait "$client" 2>/dev/null || true
sleep 2  # the display and the server settle
for n in 1 2 3; do
  echo "live: start to title screen, start $n: $(quiet_start "$n") (goal: at most 400 ms wall)"
done
