#!/usr/bin/env bash
# The main window as the window manager and a user at the keyboard meet it:
# its size cannot be changed (the manager is told minimum = maximum, and a
# resize request leaves it as it is); the about box shows a 340x245 client
# area and Escape closes it; the open dialog's labels and buttons read in
# Chinese, as the rest of the interface does; a button whose dialog was
# cancelled is not left hot once the pointer has left it, and has the focus;
# Tab walks the window's controls, each showing that it has the focus, none
# outside the window, and comes round to where it began; a dialog opened
# from the keyboard gives the focus back to the button that opened it.
#   app_window.sh TOVREL OUT_DIR SCREENGRAB
source "$(dirname "$0")/../../skin/desktop/gallery_session.sh"
source "$(dirname "$0")/app_session.sh"
tovrel=$1
out=$2
screengrab=$3
name=app_window
report=$out/report.txt
rm -rf "$out"
mkdir -p "$out"

start_window_manager
start_program "$tovrel"
xdotool windowactivate --sync "$wid" || xdotool windowfocus --sync "$wid"

# The fixed size, told to the window manager and kept against a request.
size=$(window_size)
hints=$(xprop -id "$wid" WM_NORMAL_HINTS)
for bound in minimum maximum; do
  grep -q "program specified $bound size: ${size/x/ by }" <<<"$hints" ||
    fail "the window manager is not told the $bound size $size: $hints"
done
read -r ww wh <<<"${size/x/ }"
read -r x y < <(window_origin)
xdotool windowsize "$wid" $((ww + 120)) $((wh + 90))
# The manager handles requests in order: once the move that follows is
# done, the resize has been answered.
xdotool windowmove "$wid" $((x + 10)) "$y"
moved() { [[ "$(window_origin)" == "$((x + 10)) $y" ]]; }
wait_for "the window moved after the resize request" moved
[[ $(window_size) == "$size" ]] || fail "a resize request changed the fixed size $size to $(window_size)"

# The about box's client area is 340x245, within the window the screen
# shows; Escape closes it, as it closes every other dialog.
pick_menu 帮助 关于软件
expect_line about.showing=1
wait_for "the about box to be active" main_window_inactive
about=$(xdotool getactivewindow)
await_key about.client.screen
IFS=, read -r cx cy cw ch <<<"$(value about.client.screen)"
((cw == 340 && ch == 245)) || fail "the about box's client area is ${cw}x${ch}, not 340x245"
# The report follows a move of the box a moment later: judged at each try.
client_in_about() {
  local ax ay aw ah
  IFS=, read -r cx cy cw ch <<<"$(value about.client.screen)"
  read -r ax ay < <(wid=$about window_origin)
  read -r aw ah <<<"$(wid=$about window_size | tr x ' ')"
  ((cx >= ax && cy >= ay && cx + cw <= ax + aw && cy + ch <= ay + ah))
}
wait_for "the about box's client area within its window on the screen" client_in_about
xdotool key --clearmodifiers Escape
expect_line about.showing=0

# The open dialog's labels and buttons come from the program's string table.
pick_menu 文件 添加多个文件
expect_line opendlg.showing=1
wait_for "the open dialog to be active" main_window_inactive
expect_line opendlg.lookin.text=查找范围：
expect_line opendlg.name.text=文件名：
expect_line opendlg.type.text=文件类型：
expect_line "opendlg.open.text=打开(&O)"
expect_line opendlg.cancel.text=取消
xdotool key --clearmodifiers Escape
expect_line opendlg.showing=0

# "浏览" with its dialog cancelled: once the pointer has left it, it is not
# hot; the focus its click gave it comes back to it with the dialog closed.
click_key button.browse.at
expect_line folderdlg.showing=1
wait_for "the folder dialog to be active" main_window_inactive
xdotool key --clearmodifiers Escape
expect_line folderdlg.showing=0
read -r ww wh <<<"$(window_size | tr 'x' ' ')"
xdotool mousemove --window "$wid" $((ww / 3)) 8
expect_line button.browse.hot=0
expect_line button.browse.focused=1

# Tab, with the pointer off the window. A stop's look with the
# focus is grabbed once the last one's change has shown, and must change when
# the focus moves on; the first stop is checked when the walk comes round.
xdotool mousemove 0 0
read -r x y < <(window_origin)
focus_moved() { has_value focus.rect && ! has_line "focus=$stop"; }
stop=$(value focus)
xdotool key Tab
wait_for "Tab to move the focus from '$stop'" focus_moved
first=$(value focus)
stop=$first
rect=$(value focus.rect)
unmarked() { "$screengrab" "$out/focus_${i}_left.png" "$rect" && ! cmp -s "$out/focus_$i.png" "$out/focus_${i}_left.png"; }
for ((i = 0; ; i++)); do
  IFS=, read -r fx fy fw fh <<<"$rect"
  ((fx >= x && fy >= y && fx + fw <= x + ww && fy + fh <= y + wh)) ||
    fail "Tab put the focus on $stop outside the window ($rect)"
  "$screengrab" "$out/focus_$i.png" "$rect"
  xdotool key Tab
  wait_for "the focus to move on from $stop" focus_moved
  ((i == 0)) || wait_for "$stop to show it had the focus" unmarked
  ((i == 0)) || [[ $stop != "$first" ]] || break
  ((i < 40)) || fail "Tab does not come round to $first"
  stop=$(value focus)
  rect=$(value focus.rect)
done

# Tab to "选项", Enter, Escape: the closed dialog gives the focus back to
# "选项", which shows it, and the next Tab goes on from there.
for ((i = 0; ; i++)); do
  stop=$(value focus)
  [[ $stop != skSkinButton19 ]] || break
  ((i < 40)) || fail "Tab does not reach 选项"
  xdotool key Tab
  wait_for "the focus to move on from $stop" focus_moved
done
xdotool key --clearmodifiers Return
expect_line options.showing=1
wait_for "the options dialog to be active" main_window_inactive
xdotool key --clearmodifiers Escape
expect_line options.showing=0
expect_line focus=skSkinButton19
expect_line button.options.focused=1
xdotool key Tab
wait_for "Tab to move the focus on from 选项" focus_moved

close_program
echo "app_window: ok"
