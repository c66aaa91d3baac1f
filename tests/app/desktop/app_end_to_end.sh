#!/usr/bin/env bash
# A user's whole session with the program on a real X display, driven only
# by synthetic mouse and keys, on a fresh HOME: files added through the open
# dialog (a typed folder, double clicks, Chinese names with spaces) and a
# whole folder with a broken file in it; a category, a format and one of the
# six boxes chosen; two at once and an output folder chosen in their
# dialogs; a batch paused, resumed and run to the end, another stopped
# midway and one more started, each row's output numbered from its own name
# ("_1", then "_2"); a row renamed with Enter; the preview played, paused,
# sought and snapshot; every skin chosen from the menu with a screenshot
# each; the window moved, minimized and restored through its frame; the
# about box in the desktop's centre, snapped to a screen edge; closed,
# started again with the choices kept. The state is read from the window's report
# (TOVREL_MAIN_REPORT); every wait polls it, and no step is tried twice.
#   app_end_to_end.sh TOVREL OUT_DIR MAKE_CLIPS MEDIAPROBE SCREENGRAB
source "$(dirname "$0")/../../skin/desktop/gallery_session.sh"
source "$(dirname "$0")/app_session.sh"
tovrel=$1
out=$2
make_clips=$3
mediaprobe=$4
screengrab=$5
name=app_end_to_end
report=$out/report.txt
# Batches on a busy shared machine take their time.
deadline_s=$(scaled_s 150)
rm -rf "$out"
mkdir -p "$out/home" "$out/bin" "$out/shots"

step() { echo "--- step $* ($SECONDS s)"; }
# A failure also leaves a picture of the screen beside the report.
eval "report_failure() $(declare -f fail | tail -n +2)"
fail() {
  "$screengrab" "$out/failure.png" 2>/dev/null || true
  report_failure "$@"
}

# Double-clicks the point the report gives under KEY (".at" on the window, else on the screen).
double_click_key() {
  local at
  await_key "$1"
  at=$(value "$1")
  case $1 in
    *.at) double_click_point --window "$at" ;;
    *) double_click_point "$at" ;;
  esac
}
# option.ini has the line (its lines end in CR LF).
ini_has() { tr -d '\r' <"$out/config/tovrel/option.ini" | grep -qxF -- "$1"; }
# Drops the combo box at the report's KEY (".at" or ".screen") and picks row
# ROW of its list ("+N": N rows below the first one shown).
pick_dropped_row() {
  local key=$1 row=$2 first height top
  click_key "$key"
  local base=${key%.*}
  expect_line "$base.dropped=1"
  await_key "$base.list.first.screen"
  first=$(value "$base.list.first.screen")
  height=$(value "$base.list.rowheight")
  top=$(value "$base.list.top")
  [[ $row == +* ]] && row=$((top + ${row#+}))
  click_screen_point "${first%,*},$((${first#*,} + (row - top) * height))"
  expect_line "$base.dropped=0"
}
# The main window's rectangle on the screen, as screengrab takes it.
window_rect() {
  local x y size
  read -r x y < <(window_origin)
  size=$(window_size)
  echo "$x,$y,${size%x*},${size#*x}"
}
# Grabs the screen rectangle "X,Y,W,H" into $1 until two grabs in a row are the same picture.
grab_settled() {
  local file=$1 rect=$2 end=$((SECONDS + deadline_s))
  xdotool mousemove 1590 990
  "$screengrab" "$file" "$rect"
  while true; do
    sleep 0.3
    "$screengrab" "$file.next" "$rect"
    cmp -s "$file" "$file.next" && break
    mv "$file.next" "$file"
    ((SECONDS < end)) || fail "the screen did not settle for $file"
  done
  rm -f "$file.next"
}
# The name NAME numbered N: "clip.mp4" 2 gives "clip_2.mp4".
numbered() { echo "${1%.*}_$2.${1##*.}"; }
# Output sizes of every file in the output folder, one line.
output_sizes() { find "$folder" -type f -printf '%f=%s\n' 2>/dev/null | sort | tr '\n' '|'; }
# Probes OUTPUT; the probe's line in $probed.
probe_playable() {
  probed=$("$mediaprobe" "$1") || fail "the probe cannot read $1"
  local ms
  ms=$(sed -n 's/.*duration_ms=\([0-9]*\).*/\1/p' <<<"$probed")
  ((ms >= 1000)) || fail "$1 holds ${ms} ms: $probed"
}

# The after-batch action opens the output folder: a stand-in records it
# instead of starting a file manager.
cat >"$out/bin/xdg-open" <<EOF
#!/bin/sh
echo "\$*" >>"$out/opened.txt"
EOF
chmod +x "$out/bin/xdg-open"

"$make_clips" "$out/in" >"$out/clips.txt" || fail "no input clips"
# Typed paths and names are ASCII: xdotool types other characters through a
# keyboard mapping it changes and changes back, which races the program's
# reading of the key. The Chinese names come through the dialogs' rows.
batch="$out/in/batch folder"
chosen_folder="$out/output folder"
mkdir -p "$chosen_folder"

start_window_manager

step "1: start the program on a fresh HOME"
start_program "$tovrel" PATH="$out/bin:$PATH"
expect_line rows=0
expect_line state=empty

step "2: a category and a format chosen with the mouse first, for every file added"
category=1
format=3 # H.264 at 720p with AAC: slow enough to pause and stop
key=503  # its preset key (data/presets/main_formats.tsv)
pick_box category $category
pick_box format $format
expect_line "key=$key"

step "3: three files through the open dialog: a typed folder, a double click into a folder, ctrl+clicks"
pick_menu 文件 添加多个文件
expect_line opendlg.showing=1
wait_for "the open dialog to be active" main_window_inactive
type_into opendlg.name.screen "$out/in"
xdotool key --clearmodifiers Return
expect_line "opendlg.path=$out/in"
double_click_key opendlg.row.media.screen
expect_line "opendlg.path=$out/in/media"
click_key opendlg.row.clip_a.avi.screen
click_key opendlg.row.clip_b.mp4.screen ctrl
click_key opendlg.row.clip_c.avi.screen ctrl
for clip in clip_a.avi clip_b.mp4 clip_c.avi; do
  expect_line "opendlg.row.$clip.selected=1"
done
click_key opendlg.open.screen
expect_line opendlg.showing=0
expect_line rows=3

step "4: one file with a Chinese name and a space, by double clicks"
pick_menu 文件 添加一个文件
expect_line opendlg.showing=1
type_into opendlg.name.screen "$out/in"
xdotool key --clearmodifiers Return
expect_line "opendlg.path=$out/in"
double_click_key opendlg.row.media.screen
expect_line "opendlg.path=$out/in/media"
double_click_key "opendlg.row.中文 片段.avi.screen"
expect_line opendlg.showing=0
expect_line rows=4
expect_line "row3.input=$out/in/media/中文 片段.avi"

step "5: a whole folder with a broken file in it: a clear message, the others are added"
pick_menu 文件 添加整个目录
expect_line folderdlg.showing=1
expect_line folderdlg.title=选择目录
pick_folder "$batch"
expect_line msgbox.showing=1
message=$(value msgbox.text)
[[ $message == *"坏的 文件.mp4"* ]] || fail "the message does not name the broken file: $message"
# Named once, by its name, with the reason in Chinese.
reason=${message#*坏的 文件.mp4：}
[[ $message != *"$batch"* && -n $reason && $reason != *[A-Za-z]* ]] || fail "the message gives the path or an English reason: $message"
click_key msgbox.ok.screen
expect_line msgbox.showing=0
expect_line rows=6
for clip in "一号 视频.avi" "二号 视频.mp4"; do
  grep -qxF "$batch/$clip" <(sed -n 's/^row[0-9]*\.input=//p' "$report") || fail "$clip is not in the list"
done

step "6: one of the six boxes changed for one row: another frame size"
click_key row2.at
expect_line selected=2
click_key tab.音视频高级设置.at
expect_line tab.active=1
before_size=$(value box.framesize)
pick_dropped_row box.framesize.at +1
small_size=$(value box.framesize)
[[ $small_size != "$before_size" && $small_size == *'*'* ]] || fail "the frame size box shows '$small_size'"
small_row_input=$(value row2.input)
click_key tab.常规设置.at
expect_line tab.active=0

step "7: two at once in the options dialog"
click_key button.options.at
expect_line options.showing=1
pick_dropped_row options.threads.screen 1
expect_line options.threads=2
click_key options.ok.screen
expect_line options.showing=0
expect_line threads=2
ini_has 'Thread_Count=2' || fail "option.ini does not keep two at once"
# The pointer was on the dialog when it closed: "选项" is not hot, and the
# closed dialog gave the focus back to it.
expect_line button.options.hot=0
expect_line button.options.focused=1

step "8: Escape cancels the options dialog"
click_key button.options.at
expect_line options.showing=1
wait_for "the options dialog to be active" main_window_inactive
xdotool key --clearmodifiers Escape
expect_line options.showing=0
expect_line threads=2

step "9: an output folder chosen in the select-folder dialog"
choose_output_folder "$chosen_folder"
folder=$chosen_folder

step "10: start, pause (the outputs stop growing), resume, run to 100%"
expect_line button.start.enabled=1
click_key button.start.at
expect_line state=converting
# Judged at each try, so a function.
an_output_grows() { grep -q '=[1-9]' <<<"$(output_sizes)"; }
wait_for "a first output with data in it" an_output_grows
click_key button.pause.at
expect_line state=paused
expect_line button.resume.enabled=1
[[ $(value button.resume.at) == $(value button.pause.at) ]] || fail "resume is not where pause was"
# What was on its way before the pause lands first.
sleep 0.5
held=$(output_sizes)
sleep 1.5
[[ $(output_sizes) == "$held" ]] || fail "the outputs grew while paused: '$held' became '$(output_sizes)'"
click_key button.resume.at
expect_line state=converting
wait_for "every row at 100%" all_rows_done
# The conversion threads' log lines reach the window's log view.
grep -q '^log\.[0-9]*=#[0-9]*\.[0-7]: ' "$report" || fail "no line of the engine's log in the log view"
wait_for "the output folder opened after the batch" grep -qxF "$folder" "$out/opened.txt"

step "11: every output plays, with the preset's codecs; the changed row at its frame size"
for ((i = 0; i < 6; i++)); do
  first_output[i]=$(value "row$i.output")
  output=$folder/${first_output[i]}
  probe_playable "$output"
  echo "$probed"
  codecs=$(sed -n 's/.*\tvideo=\([^(\t]*\).*\taudio=\([^(\t]*\).*/\1\/\2/p' <<<"$probed")
  [[ $codecs == h264/aac ]] || fail "row $i: $codecs, not h264/aac ($key): $probed"
  if [[ $(value "row$i.input") == "$small_row_input" ]]; then
    [[ $probed == *"size=${small_size/\*/x}"* ]] || fail "row $i is not at ${small_size}: $probed"
  fi
done

step "12: a batch stopped midway: nothing unplayable is reported finished"
click_key button.start.at
expect_line state=converting
# The start cleared what the last batch showed.
[[ $(rows_with 100%) == 0 ]] || fail "rows show 100% at the start: $(grep progress= "$report" | tr '\n' ' ')"
# Each row's name is taken by its first output: the row is numbered "_1".
for ((i = 0; i < 6; i++)); do
  expect_line "row$i.output=$(numbered "${first_output[i]}" 1)"
done
running() { grep -q '^row[0-9]*\.progress=[0-9]' "$report"; }
wait_for "a row converting" running
click_key button.stop.at
expect_line state=done
for ((i = 0; i < 6; i++)); do
  progress=$(value "row$i.progress")
  output=$folder/$(value "row$i.output")
  case $progress in
    100%) probe_playable "$output" ;;
    "") [[ ! -e $output ]] || fail "row $i never ran, yet $output exists" ;;
  esac
done
[[ $(rows_with "") -ge 1 ]] || fail "no row was left unstarted by the stop"

step "13: started again: each row numbered from its own name, _2 past a kept _1, never _1_1"
kept=0
for ((i = 0; i < 6; i++)); do
  if [[ -e $folder/$(numbered "${first_output[i]}" 1) ]]; then
    expected[i]=$(numbered "${first_output[i]}" 2)
    kept=$((kept + 1))
  else
    expected[i]=$(numbered "${first_output[i]}" 1)
  fi
done
((kept >= 1)) || fail "the stopped batch kept no output to number past: $(output_sizes)"
click_key button.start.at
expect_line state=converting
for ((i = 0; i < 6; i++)); do
  expect_line "row$i.output=${expected[i]}"
done
click_key button.stop.at
expect_line state=done

step "14: rename a row with Enter"
second_input=$(value row1.input)
# One double click both selects the row and opens its edit.
double_click_key row1.at
expect_line selected=1
expect_line rename.visible=1
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "renamed clip"
xdotool key --clearmodifiers Return
expect_line rename.visible=0
expect_line "row1.output=renamed clip.mp4"
expect_line "row1.input=$second_input"

step "15: the preview: play (the position and the picture move), pause, seek, snapshot"
click_key row3.at
expect_line selected=3
expect_line "preview.file=$out/in/media/中文 片段.avi"
await_key preview.rect
picture=$(value preview.rect)
start_position=$(value preview.position)
grab_settled "$out/shots/preview_before.png" "$picture"
click_key button.play.at
# By its value: the label reads "0.0" at the open and "0.00" once reported.
position_moved() { awk -v p="$(value preview.position)" -v s="$start_position" 'BEGIN { exit !(p + 0 > s + 0) }'; }
wait_for "the preview's position to advance" position_moved
# Paused at once, so a slow build is still short of the point the seek goes
# to; the picture it holds is one the play moved on to.
click_key button.previewpause.at
# What was on its way lands first; then the position holds.
sleep 0.5
held=$(value preview.position)
sleep 1
[[ $(value preview.position) == "$held" ]] || fail "the preview moved while paused: $held became $(value preview.position)"
# The position is reported as a picture is handed on; its drawing on the
# screen follows, later on a slow build.
picture_changed() {
  "$screengrab" "$out/shots/preview_playing.png" "$picture" &&
    ! cmp -s "$out/shots/preview_before.png" "$out/shots/preview_playing.png"
}
wait_for "the preview's picture to change with the play" picture_changed
# The thumb dragged to 3/4 of the 8 s clip seeks to 6 s, and play goes on
# from there. (A click beside the thumb steps it by a few pixels only.) The
# position must pass 5 s sooner than play from the held point could take it.
awk -v p="$held" -v s="$start_position" 'BEGIN { exit !(p > s + 0) }' ||
  fail "the pause came at $held s, after the end had taken the preview back to the start"
awk -v p="$held" 'BEGIN { exit !(p < 4) }' || fail "the pause came at $held s, too late to tell a seek to 6 s"
left=$(value seekbar.left.at)
width=$(value seekbar.width)
thumb=$(value seekbar.thumb.at)
drag_window_point "$thumb" "$((${left%,*} + width * 3 / 4 - ${thumb%,*}))" 0
released=$(date +%s.%N)
sought() { awk -v p="$(value preview.position)" 'BEGIN { exit !(p >= 5) }'; }
wait_for "the position after the seek (8 s clip, dragged to 3/4)" sought
awk -v now="$(date +%s.%N)" -v from="$released" -v held="$held" 'BEGIN { exit !(now - from < 5 - held) }' ||
  fail "the position passed 5 s only as late as play from $held s would take it there: no seek"
snapshots=$(value snapshot.folder)
# The folder is made by the first snapshot: until then it holds none.
snapshot_count() { if [[ -d $snapshots ]]; then find "$snapshots" -type f | wc -l; else echo 0; fi; }
before=$(snapshot_count)
click_key button.snapshot.at
new_snapshot() { (($(snapshot_count) > before)); }
wait_for "a picture in $snapshots" new_snapshot

step "16: every skin from the menu, a screenshot of each"
skins=0
previous=
for ((i = 0; i < 7; i++)); do
  pick_menu 功能 软件皮肤
  expect_line skindialog.showing=1
  # The dialog in the skin of the moment, to look at its names and texts.
  wait_for "the skin dialog to be active" main_window_inactive
  grab_settled "$out/shots/skindialog_$i.png" "$(wid=$(xdotool getactivewindow) window_rect)"
  click_key "skindialog.row$i.screen"
  expect_line "skindialog.selected=$i"
  click_key skindialog.ok.screen
  expect_line skindialog.showing=0
  expect_line "skin.index=$i"
  grab_settled "$out/shots/skin_$i.png" "$(window_rect)"
  [[ -n $previous ]] && cmp -s "$previous" "$out/shots/skin_$i.png" && fail "skin $i looks like the skin before it"
  previous=$out/shots/skin_$i.png
  ini_has "SetSkin=$i" || fail "option.ini does not keep skin $i"
  skins=$((skins + 1))
done
final_skin=3
pick_menu 功能 软件皮肤
click_key "skindialog.row$final_skin.screen"
click_key skindialog.ok.screen
expect_line "skin.index=$final_skin"

step "17: the window moved by its caption, exactly, slowly and at once"
geometry_at() { [[ "$(window_origin)" == "$1" ]]; }
for move in "100 60" "-100 -60" "-40 90" "40 -90"; do
  read -r dx dy <<<"$move"
  read -r x y < <(window_origin)
  at=$(value caption.at)
  px=$((x + ${at%,*}))
  py=$((y + ${at#*,}))
  # Four steps, then the same way back in one.
  xdotool mousemove "$px" "$py" mousedown 1 \
    mousemove $((px + dx / 4)) $((py + dy / 4)) mousemove $((px + dx / 2)) $((py + dy / 2)) \
    mousemove $((px + 3 * dx / 4)) $((py + 3 * dy / 4)) mousemove $((px + dx)) $((py + dy)) mouseup 1
  wait_for "the window at $((x + dx)) $((y + dy)) after a move by $dx,$dy" geometry_at "$((x + dx)) $((y + dy))"
  xdotool mousemove $((px + dx)) $((py + dy)) mousedown 1 mousemove "$px" "$py" mouseup 1
  wait_for "the window back at $x $y after one quick move" geometry_at "$x $y"
done

step "18: the about box opens in the desktop's centre and snaps to a screen edge only near it"
pick_menu 帮助 关于软件
expect_line about.showing=1
wait_for "the about box to be active" main_window_inactive
about=$(xdotool getactivewindow)
about_origin() { wid=$about window_origin; }
about_at() { [[ "$(about_origin)" == "$1" ]]; }
read -r ax ay < <(about_origin)
size=$(wid=$about window_size)
aw=${size%x*}
ah=${size#*x}
((ax - (1600 - aw) / 2 <= 1 && (1600 - aw) / 2 - ax <= 1 && ay - (1000 - ah) / 2 <= 1 && (1000 - ah) / 2 - ay <= 1)) ||
  fail "the about box is at $ax,$ay, not in the desktop's centre"
# The main window's sides snap too: the about box's sides end well away from them.
read -r mx my < <(window_origin)
size=$(window_size)
mr=$((mx + ${size%x*}))
away_from_main() {
  local e
  for e in "$mx" "$mr"; do
    (((e - $1) ** 2 > 400 && (e - $1 - aw) ** 2 > 400)) || return 1
  done
}
# 6 px from the screen's left edge it snaps to it, or to the right one when the main window stands in the way.
if away_from_main 0 && away_from_main 6; then
  near=6 edge=0
else
  near=$((1600 - aw - 6)) edge=$((1600 - aw))
fi
for far in 150 250 350 450 550 650 750 850; do away_from_main "$far" && break; done
at=$(value about.caption.screen)
# The caption's point relative to the box.
cx=$((${at%,*} - ax))
py=${at#*,}
xdotool mousemove $((ax + cx)) "$py" mousedown 1 mousemove $((near + cx)) "$py" mouseup 1
wait_for "the about box snapped to $edge,$ay" about_at "$edge $ay"
# Far from every edge it follows the pointer exactly.
xdotool mousemove $((edge + cx)) "$py" mousedown 1 mousemove $((far + cx)) "$py" mouseup 1
wait_for "the about box at $far,$ay" about_at "$far $ay"
# The report follows the window a moment later; its OK point is the new one then.
expect_line "about.caption.screen=$((far + cx)),$py"
click_key about.ok.screen
expect_line about.showing=0

step "19: minimized by its caption button, restored as the task bar does"
# The main window offers no maximize: its caption has no such button.
has_value maximize.at && fail "the main window shows a maximize button"
click_key minimize.at
expect_line window.iconic=1
xdotool windowactivate "$wid"
expect_line window.iconic=0

step "20: close, start again: two at once, the output folder and the skin are back"
close_program
rm -f "$report"
start_program "$tovrel" PATH="$out/bin:$PATH"
expect_line threads=2
expect_line "outputfolder=$chosen_folder"
expect_line "skin.index=$final_skin"
close_program
echo "app_end_to_end: ok, $skins skins shot, ${SECONDS}s"
