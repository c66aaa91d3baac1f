#!/usr/bin/env bash
# The main window's menu bar from the keyboard and the mouse on a real X
# display: F10, a lone Alt and Alt with a letter select the bar (its first
# item lit), Down opens the item's menu, Right moves along the bar, Escape
# closes the menu and then leaves the bar; after a menu was left by Escape,
# a click elsewhere or another menu opening, only the item in use stays lit;
# on the screen, the title drawn lit is the one under the pointer or whose
# menu is open, and none once the bar is left.
#   app_menu_keys.sh TOVREL OUT_DIR SCREENGRAB
source "$(dirname "$0")/../../skin/desktop/gallery_session.sh"
source "$(dirname "$0")/app_session.sh"
tovrel=$1
out=$2
screengrab=$3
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

# How the titles look on the screen: grabbed at rest, with nothing lit, and
# compared with that.
titles=(文件 编辑 动作 功能 帮助)
# Grabs every title, in one look at the screen, as title_<title>_<WHEN>.png.
grab_titles() {
  local title parts=()
  for title in "${titles[@]}"; do parts+=("$out/title_${title}_$1.png" "$(value "menubar.$title.rect")"); done
  "$screengrab" "${parts[@]}"
}
# True when the given title (none when empty) and only it differs from its rest look.
only_lit() {
  local title
  grab_titles now
  for title in "${titles[@]}"; do
    if cmp -s "$out/title_${title}_rest.png" "$out/title_${title}_now.png"; then
      [[ $title != "$1" ]] || return 1
    else
      [[ $title == "$1" ]] || return 1
    fi
  done
}
drawn_lit() { wait_for "only '$1' drawn lit on the screen (line ${BASH_LINENO[0]})" only_lit "$1"; }
xdotool mousemove --window "$wid" "${client%,*}" "${client#*,}"
bar_is 0 "" 0
grab_titles rest
# The pointer along the bar lights the title under it.
for title in "${titles[@]}"; do
  xdotool mousemove --window "$wid" "$(value "menubar.$title.at" | cut -d, -f1)" "$(value "menubar.$title.at" | cut -d, -f2)"
  bar_is 0 "$title" 0
  drawn_lit "$title"
done
xdotool mousemove --window "$wid" "${client%,*}" "${client#*,}"
bar_is 0 "" 0
drawn_lit ""

xdotool key F10
bar_is 1 文件 0
xdotool key Down
bar_is 1 文件 1
drawn_lit 文件
xdotool key Right Right Right
bar_is 1 功能 1
xdotool key Escape
bar_is 1 功能 0
xdotool key Escape
bar_is 0 "" 0
drawn_lit ""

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
drawn_lit 帮助
xdotool key Escape
bar_is 1 帮助 0
click_window_point "$(value menubar.功能.at)"
bar_is 1 功能 1
drawn_lit 功能
# Along the bar with a menu open, then a click in the client area.
xdotool mousemove --window "$wid" "$(value menubar.编辑.at | cut -d, -f1)" "$(value menubar.编辑.at | cut -d, -f2)"
bar_is 1 编辑 1
drawn_lit 编辑
click_window_point "$client"
bar_is 0 "" 0
drawn_lit ""

close_program
echo "app_menu_keys: ok"
