#!/usr/bin/env bash
# The open dialogs of 添加一个文件 and 添加多个文件 on a real X display, on a
# fresh HOME: the first opens in the home folder; a typed folder path goes
# there and leaves the name box empty; a typed full path of a file in
# another folder adds that file; the other dialog then opens in that
# folder; a typed name of no file is named in a skinned message and the
# dialog stays; a typed relative path adds its file. Screen grabs of the
# dialog and of the message are left in OUT_DIR.
#   app_open_dialog.sh TOVREL OUT_DIR MAKE_CLIPS SCREENGRAB
source "$(dirname "$0")/../../skin/desktop/gallery_session.sh"
source "$(dirname "$0")/app_session.sh"
tovrel=$1
out=$2
make_clips=$3
screengrab=$4
name=app_open_dialog
report=$out/report.txt
rm -rf "$out"
mkdir -p "$out/home"

# Replaces the text of the edit at the report's KEY by TEXT and presses Enter.
type_and_enter() {
  type_into "$1" "$2"
  xdotool key --clearmodifiers Return
}
# Opens the dialog of menu item ITEM and waits until it has the keyboard.
open_dialog() {
  pick_menu 文件 "$1"
  expect_line opendlg.showing=1
  wait_for "the open dialog to be active" main_window_inactive
}

"$make_clips" "$out/in" >"$out/clips.txt" || fail "no input clips"
# Typed paths are ASCII (see app_end_to_end.sh); a clip of its own in a
# folder the dialog has not shown.
mkdir -p "$out/in/other"
cp "$out/in/media/clip_a.avi" "$out/in/other/clip_x.avi"

start_window_manager
start_program "$tovrel"
expect_line rows=0

open_dialog 添加一个文件
expect_line "opendlg.path=$out/home"
type_and_enter opendlg.name.screen "$out/in/media/"
expect_line "opendlg.path=$out/in/media"
expect_line opendlg.name=
"$screengrab" "$out/dialog.png"
type_and_enter opendlg.name.screen "$out/in/other/clip_x.avi"
expect_line opendlg.showing=0
expect_line rows=1
expect_line "row0.input=$out/in/other/clip_x.avi"

open_dialog 添加多个文件
expect_line "opendlg.path=$out/in/other"
type_and_enter opendlg.name.screen nothing.avi
expect_line msgbox.showing=1
expect_line "msgbox.text=文件不存在：\"$out/in/other/nothing.avi\""
"$screengrab" "$out/message.png"
click_key msgbox.ok.screen
expect_line msgbox.showing=0
expect_line opendlg.showing=1
expect_line opendlg.name=nothing.avi
type_and_enter opendlg.name.screen ../media/clip_c.avi
expect_line opendlg.showing=0
expect_line rows=2
grep -qxF "$out/in/media/clip_c.avi" <(sed -n 's/^row[0-9]*\.input=//p' "$report") || fail "clip_c.avi is not in the list"

open_dialog 添加一个文件
expect_line "opendlg.path=$out/in/media"
xdotool key --clearmodifiers Escape
expect_line opendlg.showing=0
expect_line rows=2

close_program
echo "app_open_dialog: ok"
