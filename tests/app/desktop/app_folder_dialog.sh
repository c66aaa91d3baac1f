#!/usr/bin/env bash
# The output folder's dialog ("浏览") on a real X display, on a fresh HOME
# deep in the build tree: it opens with the output folder selected and its
# whole name in the tree's view, scrolled sideways no further than the
# name's end (not at all where the name fits), and without the tool bar
# (no path edit, no new-folder button). A screen grab of the dialog is left
# in OUT_DIR.
#   app_folder_dialog.sh TOVREL OUT_DIR SCREENGRAB
source "$(dirname "$0")/../../skin/desktop/gallery_session.sh"
source "$(dirname "$0")/app_session.sh"
tovrel=$1
out=$2
screengrab=$3
name=app_folder_dialog
report=$out/report.txt
rm -rf "$out"
mkdir -p "$out"

start_window_manager
start_program "$tovrel"
click_key button.browse.at
expect_line folderdlg.showing=1
expect_line folderdlg.selected=输出
wait_for "the folder dialog to be active" main_window_inactive
"$screengrab" "$out/dialog.png"
! has_value folderdlg.edit.screen || fail "the folder dialog shows the tool bar's path edit"

IFS=, read -r tx ty tw th <<<"$(value folderdlg.tree.screen)"
IFS=, read -r sx sy sw sh <<<"$(value folderdlg.selected.screen)"
scrolled=$(value folderdlg.hscroll)
((sx >= tx && sx + sw <= tx + tw && sy >= ty && sy + sh <= ty + th)) ||
  fail "the selected name ($sx,$sy ${sw}x$sh) is not in the tree's view ($tx,$ty ${tw}x$th), scrolled $scrolled"
((scrolled == 0 || sx + sw == tx + tw)) ||
  fail "scrolled $scrolled sideways, past the selected name's end ($((sx + sw)) of $((tx + tw)))"

xdotool key --clearmodifiers Escape
expect_line folderdlg.showing=0
close_program
echo "app_folder_dialog: ok"
