#!/usr/bin/env bash
# The X server goes away in the middle of a batch: the program, on an X
# server of the test's own, ends with a line naming the lost display, and
# ends its output as a stop does: the file under way keeps its index and
# plays.
#   app_display_lost_batch.sh TOVREL OUT_DIR MAKE_CLIPS PLAYABLE_CHECK
set -euo pipefail
tovrel=$1
out=$2
make_clips=$3
playable_check=$4
name=app_display_lost_batch
report=$out/report.txt
rm -rf "$out"
mkdir -p "$out"

unset DISPLAY
source "$(dirname "$0")/../../skin/desktop/gallery_session.sh"
source "$(dirname "$0")/app_session.sh"
# Adding and starting a batch on a busy machine takes its time.
deadline_s=$(scaled_s 120)
"$make_clips" "$out/in" >"$out/clips.txt" || fail "no input clips"
start_x_server 1600x1000x24
start_window_manager
start_program "$tovrel"
expect_line rows=0

# H.264 at 720p (key 503): slow enough to be caught converting.
pick_box category 1
pick_box format 3
expect_line key=503
# The longest clip (8 s): caught midway, not at its end.
add_files "$out/in/media" "中文 片段.avi"
expect_line rows=1
click_key button.start.at
expect_line state=converting
midway() { [[ $(value row0.progress) =~ ^[1-4]?[0-9]%$ && $(value row0.progress) != 0% ]]; }
wait_for "row 0 under way" midway
# Held where it is, so the display goes while the row is midway.
click_key button.pause.at
expect_line state=paused
midway || fail "row 0 is not midway: $(value row0.progress)"
output=$(row_output 0)

program=$pid
pid=
kill -KILL "$xserver"
wait "$xserver" 2>/dev/null || true
xserver=
wm=
timeout "$deadline_s" tail -s 0.05 --pid="$program" -f /dev/null || fail "still running ${deadline_s}s after the X server died"
status=0
wait "$program" || status=$?
((status != 0)) || fail "the program ended with 0 though its display was lost"
grep -q "the connection to the X display :[0-9]* was lost" "$log" || fail "the program said nothing of the lost display (see $log)"
if found=$(sanitizer_report "$log"); then fail "$found (see $log)"; fi

# The row was midway: its file has its index and plays.
"$playable_check" "$output" || fail "the output under way $output does not play"
echo "$name: ok"
