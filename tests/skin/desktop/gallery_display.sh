#!/usr/bin/env bash
# Shrinks the X screen under the skinned gallery (RandR, as a display
# settings change does) to less than the form's size: the form fits itself
# to the new work area, in the gallery's report and on X.
#   gallery_display.sh SKINGALLERY OUT_DIR
source "$(dirname "$0")/gallery_session.sh"
start_gallery "$1" 1 "$2" gallery_display

read -r left top < <(window_origin)
size=$(window_size)
wait_for "the form's report" has_line "form=$left,$top,$size"
width=${size%x*}
height=${size#*x}

# A mode smaller than the form each way; the window manager follows with the work area.
new_width=$((width - 120))
new_height=$((height - 90))
mode=${new_width}x${new_height}
output=$(xrandr | awk '/ connected/ {print $1; exit}')
[[ -n $output ]] || fail "no RandR output on $DISPLAY"
rm -f "$report.png"
xrandr --newmode "$mode" 0 "$new_width" 0 0 0 "$new_height" 0 0 0 &&
  xrandr --addmode "$output" "$mode" &&
  xrandr --output "$output" --mode "$mode" || fail "cannot switch $output to $mode"
work_area() { xprop -root _NET_WORKAREA | sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\3 \4/p'; }
wait_for "the work area of the new mode" test "$(work_area)" = "$new_width $new_height"

# The report's form and the X window both fit within the new screen.
fits() {
  local f
  f=$(value form)
  f=${f##*,}
  ((${f%x*} <= new_width && ${f#*x} <= new_height)) || return 1
  [[ "$(window_size)" == "$f" ]]
}
wait_for "the form fitted to $mode" fits
wait_for "the screen grab" test -f "$report.png"
cp "$report.png" "$out/fitted.png"

echo "gallery_display: ok"
