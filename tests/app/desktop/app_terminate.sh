#!/usr/bin/env bash
# The session ends while a batch converts: SIGTERM closes the program as its
# close button does. Two files are added and started with a slow preset,
# paused once the first is under way, and the program is sent SIGTERM; it must end
# within 3 s with status 0, keep option.ini, and leave each started output
# readable (and one stopped midway playable), as Stop does.
#   app_terminate.sh TOVREL OUT_DIR MAKE_CLIPS MEDIAPROBE
source "$(dirname "$0")/../../skin/desktop/gallery_session.sh"
source "$(dirname "$0")/app_session.sh"
tovrel=$1
out=$2
make_clips=$3
mediaprobe=$4
name=app_terminate
report=$out/report.txt
# Adding and starting a batch on a busy machine takes its time.
deadline_s=$(scaled_s 120)
rm -rf "$out"
mkdir -p "$out"

"$make_clips" "$out/in" >"$out/clips.txt" || fail "no input clips"
start_window_manager
start_program "$tovrel"
expect_line rows=0

add_files "$out/in/media" clip_a.avi clip_b.mp4
expect_line rows=2
# H.264 at 720p with AAC (key 503): slow enough to be caught converting.
for i in 0 1; do
  click_key "row$i.at"
  expect_line "selected=$i"
  pick_box category 1
  pick_box format 3
  expect_line key=503
done

click_key button.start.at
expect_line state=converting
# Under way, then held: the end comes in the middle of the batch.
under_way() { [[ $(value "row$1.progress") =~ ^[1-9] ]]; }
wait_for "row 0 under way" under_way 0
click_key button.pause.at
expect_line state=paused
# Outputs started by then; those whose row shows progress hold converted
# pictures, and those stopped midway hold part of their input.
started=()
converted=()
midway=()
for i in 0 1; do
  [[ -s $(row_output $i) ]] || continue
  started+=("$(row_output $i)")
  [[ $(value "row$i.progress") =~ ^[1-9] ]] && converted+=("$(row_output $i)")
  [[ $(value "row$i.progress") =~ ^[1-9][0-9]?%$ ]] && midway+=("$(row_output $i)")
done
((${#converted[@]} > 0)) || fail "no output was under way"

kill -TERM "$pid"
# 3 s for the program; a ThreadSanitizer build runs its own code several
# times slower and is given what the build sets.
within_s=${TOVREL_TERMINATE_WITHIN_S:-3}
timeout "$within_s" tail -s 0.05 --pid="$pid" -f /dev/null || fail "still running $within_s s after SIGTERM"
await_exit "after SIGTERM"

tr -d '\r' <"$out/config/tovrel/option.ini" | grep -q '^SetSkin=' || fail "option.ini lost its settings"
for output in "${started[@]}"; do
  # A task stopped before its first packet leaves no file: a header alone plays nothing.
  if [[ ! -e $output && " ${converted[*]} " != *" $output "* ]]; then
    echo "$output: stopped before its first packet, removed"
    continue
  fi
  line=$("$mediaprobe" "$output") || fail "the output $output cannot be read"
  echo "$line"
  ms=$(sed -n 's/.*duration_ms=\([0-9]*\).*/\1/p' <<<"$line")
  [[ " ${midway[*]} " != *" $output "* ]] || ((ms > 0)) || fail "the output stopped midway holds nothing: $line"
done
echo "app_terminate: ok"
