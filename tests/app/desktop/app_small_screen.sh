#!/usr/bin/env bash
# The main window on a screen narrower than itself (800x600): it opens with
# its caption, left edge and the 文件 title on the screen, within the work
# area the window manager gives (_NET_WORKAREA). Its size is fixed, so a
# full-screen request (as a pager or a key binding sends it) is undone: the
# window is back where it was, at its size, and not left in that state.
#   app_small_screen.sh TOVREL OUT_DIR NETWM_STATE
source "$(dirname "$0")/../../skin/desktop/gallery_session.sh"
source "$(dirname "$0")/app_session.sh"
tovrel=$1
out=$2
netwm_state=$3
name=app_small_screen
report=$out/report.txt
rm -rf "$out"
mkdir -p "$out"

start_window_manager
start_program "$tovrel"

# Where the window is, negative coordinates included: "X Y W H".
geometry() {
  xwininfo -id "$wid" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
}
# The first desktop's work area.
read -r ax ay aw ah _ < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g')
read -r x y w h < <(geometry)
((w > aw)) || fail "the window (${w}x$h) is not wider than the work area (${aw}x$ah): nothing is tried"
((x >= ax && y >= ay)) || fail "the window at $x,$y begins off the work area at $ax,$ay"
for key in menubar.文件.at caption.at; do
  await_key "$key"
  IFS=, read -r kx ky <<<"$(value "$key")"
  ((x + kx >= ax && x + kx < ax + aw && y + ky >= ay && y + ky < ay + ah)) ||
    fail "$key ($kx,$ky in the window at $x,$y) is off the work area $ax,$ay ${aw}x$ah"
done

# Every change of the window's state as the window manager makes it (the
# spy ends with the X server, should the test end first).
xprop -spy -id "$wid" _NET_WM_STATE >"$out/states.txt" 2>&1 &
spy=$!
wait_for "the spy's first line" test -s "$out/states.txt"
"$netwm_state" "$wid" add FULLSCREEN
made_full_screen() { grep -q _NET_WM_STATE_FULLSCREEN "$out/states.txt"; }
wait_for "the window manager to answer the full-screen request" made_full_screen
undone() {
  ! tail -1 "$out/states.txt" | grep -q _NET_WM_STATE_FULLSCREEN && [[ "$(geometry)" == "$x $y $w $h" ]]
}
wait_for "the full-screen state undone, the window back at $x,$y ${w}x$h" undone
kill "$spy"

# The close button is off the screen's right edge: 文件's 退出 ends it.
click_key menubar.文件.at
click_key menu.item.退出.screen
await_exit "after 退出"
echo "app_small_screen: ok"
