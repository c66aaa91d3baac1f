#!/usr/bin/env bash
# Opens the skinned open dialog from the gallery on a real X display, walks
# into a sub-folder of the gallery's fixture by a double click, opens a
# row's context menu (in the skin) and leaves it with Esc, picks two
# files with a click and a Ctrl+click, presses Open and reads both paths
# back from the gallery's report; then checks that Esc cancels a second run.
#   gallery_opendlg.sh SKINGALLERY SKIN OUT_DIR
source "$(dirname "$0")/gallery_session.sh"
# The gallery grabs the screen into OUT_DIR/opendlg.png once the dialog is up.
export TOVREL_GALLERY_SHOTS=$3
start_gallery "$1" "$2" "$3" gallery_opendlg

expect_line opendlg.showing=0
folder=$(value opendlg.folder)
[[ -d $folder/clips ]] || fail "no fixture folder"

click_window_point "$(value 'button.Open dialog.at')"
expect_line opendlg.showing=1
wait_for "the dialog to be active" active_is "Open file"
expect_line "opendlg.path=$folder"
wait_for "the clips row" has_value opendlg.row.clips.at
at=$(value opendlg.row.clips.at)
# One double click, however busy the program is when it reads it.
double_click_point "$at"
expect_line "opendlg.path=$folder/clips"
# The rows of the new folder are noted after it is laid out.
wait_for "the rows of clips" has_value opendlg.row.c.avi.at

# A right click on a row shows its verbs in the dialog's skinned menu (the
# skin's popup entry, or the built-in look without a skin), a window of its
# own where the report puts it; the gallery grabs it as opendlg_menu.png.
at=$(value opendlg.row.a.mp4.at)
xdotool mousemove "${at%,*}" "${at#*,}" click 3
expect_line opendlg.menu.levels=1
if (($2 == 0)); then expect_line opendlg.menu.look=builtin; else expect_line opendlg.menu.look=skin; fi
menu_window_shown() {
  local x y w h id
  IFS=, read -r x y w h <<<"$(value opendlg.menu.rect)"
  id=$(xwininfo -root -tree | grep -F " ${w}x${h}+${x}+${y} " | grep -o '0x[0-9a-f]*' | head -1)
  [[ -n $id ]] && xwininfo -id "$id" | grep -q 'Map State: IsViewable'
}
wait_for "the menu's window on the screen" menu_window_shown
xdotool key --clearmodifiers Escape
expect_line opendlg.menu.levels=0
click_screen_point "$(value opendlg.row.a.mp4.at)"
click_screen_point "$(value opendlg.row.c.avi.at)" ctrl
click_screen_point "$(value opendlg.open.at)"
expect_line opendlg.result=1
expect_line opendlg.files=2
expect_line "opendlg.file.0=$folder/clips/a.mp4"
expect_line "opendlg.file.1=$folder/clips/c.avi"
expect_line opendlg.showing=0

# A second run starts in the folder of the last file; Esc cancels it.
click_window_point "$(value 'button.Open dialog.at')"
expect_line opendlg.showing=1
wait_for "the dialog to be active again" active_is "Open file"
expect_line "opendlg.path=$folder/clips"
xdotool key --clearmodifiers Escape
expect_line opendlg.result=0
expect_line opendlg.showing=0

echo "gallery_opendlg: ok"
