#!/usr/bin/env bash
# The main window's menu bar from the keyboard and the mouse on a real X
# display: F10, a lone Alt and Alt with a letter select the bar (its first
# item lit), Down opens the item's menu, Right moves along the bar, Escape
# closes the menu and then leaves the bar; after a menu was left by Escape,
# a click elsewhere or another menu opening, only the item in use stays lit.
#   app_menu_keys.sh TOVREL OUT_DIR
source "$(dirname "$0")/../../skin/desktop/gallery_session.sh"
source "$(dirname "$0")/app_session.sh"
tovrel=$1
out=$2
name=app_menu_keys
report=$out/report.txt
rm -rf "$out"
mkdir -p "$out"

start_window_manager
start_program "$tovrel"
expect_line menubar.mode=0
xdotool windowactivate --sync "$wid" || xdotool windowfocus --sync "$wid"
# Where a click lands in the client area: the list below the tool bar.
read -r ww wh <<<"$(window_size | tr 'x' ' ')"
client="$((ww / 3)),$((wh / 2))"

bar_is() {
  expect_line "menubar.mode=$1"
  expect_line "menubar.hot=$2"
  expect_line "menu.levels=$3"
}

xdotool key F10
bar_is 1 文件 0
xdotool key Down
bar_is 1 文件 1
xdotool key Right Right Right
bar_is 1 功能 1
xdotool key Escape
bar_is 1 功能 0
xdotool key Escape
bar_is 0 "" 0

xdotool key alt
bar_is 1 文件 0
xdotool key Escape
bar_is 0 "" 0
# The menu's captions have no accelerators: Alt with a letter selects the bar.
xdotool key alt+w
bar_is 1 文件 0
xdotool key Return
bar_is 1 文件 1
xdotool key Escape Escape
bar_is 0 "" 0

# The mouse: a menu left by Escape, then another one opened by a click.
click_window_point "$(value menubar.帮助.at)"
bar_is 1 帮助 1
xdotool key Escape
bar_is 1 帮助 0
click_window_point "$(value menubar.功能.at)"
bar_is 1 功能 1
# Along the bar with a menu open, then a click in the client area.
xdotool mousemove --window "$wid" "$(value menubar.编辑.at | cut -d, -f1)" "$(value menubar.编辑.at | cut -d, -f2)"
bar_is 1 编辑 1
click_window_point "$client"
bar_is 0 "" 0

close_program
echo "app_menu_keys: ok"
