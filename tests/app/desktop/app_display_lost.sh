#!/usr/bin/env bash
# The X server goes away under running programs (an X crash, a logout): the
# program and the desktop-state tool, each on the display of an X server of
# the test's own, must be gone within 2 s of the server's death, each with a
# line on stderr naming the lost display, and without a sanitizer report.
#   app_display_lost.sh TOVREL DESKSTATE OUT_DIR
set -euo pipefail
tovrel=$1
deskstate=$2
out=$3
name=app_display_lost
report=$out/report.txt
rm -rf "$out"
mkdir -p "$out"

unset DISPLAY
source "$(dirname "$0")/../../skin/desktop/gallery_session.sh"
source "$(dirname "$0")/app_session.sh"
start_x_server 1600x1000x24
start_window_manager
start_program "$tovrel"
expect_line state=empty
program=$pid
"$deskstate" "$out/desk-state.txt" >"$out/deskstate.log" 2>&1 </dev/null &
desk=$!
wait_for "the desktop-state tool's report" test -s "$out/desk-state.txt"
# Both are the test's to end from here.
pid=

kill -KILL "$xserver"
wait "$xserver" 2>/dev/null || true
xserver=
wm=
# Both must be gone within 2 s of the server; what still runs then is ended here.
now_ms() { echo $(($(date +%s%N) / 1000000)); }
end=$(($(now_ms) + 2000))
running() { kill -0 "$1" 2>/dev/null; }
while running "$program" || running "$desk"; do
  if (($(now_ms) >= end)); then
    late=$(for p in "$program" "$desk"; do running "$p" && ps -o comm= -p "$p"; done | xargs)
    kill -KILL "$program" "$desk" 2>/dev/null || true
    fail "still running 2 s after the X server died: $late"
  fi
  sleep 0.05
done
for run in "tovrel $program $out/tovrel.log" "deskstate $desk $out/deskstate.log"; do
  read -r what p file <<<"$run"
  status=0
  wait "$p" || status=$?
  ((status != 0)) || fail "$what ended with 0 though its display was lost"
  grep -q "the connection to the X display :[0-9]* was lost" "$file" || fail "$what said nothing of the lost display (see $file)"
  if found=$(sanitizer_report "$file"); then fail "$what: $found (see $file)"; fi
done
echo "$name: ok"
