#!/usr/bin/env bash
# What a compositing desktop adds, on a real X display: the gallery's
# translucent drop-down list over its red backdrop and the form's shadow on
# a white root, with xcompmgr running ("composited") and without ("plain").
# Composited, the backdrop shows through the list, its fade passes through
# opacities between clear and its own, and the shadow darkens the root beside
# the form; plain, the list is opaque at once and there is no shadow.
#   gallery_effects.sh SKINGALLERY SCREENGRAB OUT_DIR composited|plain
source "$(dirname "$0")/gallery_session.sh"
source "$(dirname "$0")/compositor.sh"
grab=$2
mode=$4
pixel_of() { python3 "$(dirname "$0")/screen_pixel.py" "$1"; }

out=$3
name="gallery_effects_$mode"
mkdir -p "$out"
xsetroot -solid white
[[ $mode == composited ]] && start_compositor "$grab"
start_gallery "$1" 0 "$3" "gallery_effects_$mode"
expect_line "effects.layered=$([[ $mode == composited ]] && echo 1 || echo 0)"
xdotool windowactivate --sync "$wid" || xdotool windowfocus --sync "$wid"
xsetroot -solid white

# Screen points of the backdrop under the list and of the root beside the form.
read -r ox oy < <(window_origin)
read -r bx by <<<"$(value effects.backdrop.at | tr ',' ' ')"
backdrop="$((ox + bx)),$((oy + by)),1,1"
read -r ww wh <<<"$(window_size | tr 'x' ' ')"
beside="$((ox + ww + 3)),$((oy + wh / 2)),1,1"
# The bare root, far from every window, for comparison.
"$grab" "$out/root.png" "$((ox + ww + 60)),$((oy + wh / 2)),1,1"
read -r rr rg rb < <(pixel_of "$out/root.png")

# The report is there before the window is first painted: the backdrop is
# red once the gallery's first paint has reached the screen.
backdrop_red() {
  "$grab" "$out/before.png" "$backdrop" && [[ "$(pixel_of "$out/before.png")" == "255 0 0" ]]
}
wait_for "the red backdrop on the screen (last seen: see before.png)" backdrop_red

click_window_point "$(value effects.combo.at)"
# The gallery notes every opacity the open list takes; it ends at 150, or
# stays at 255 where nothing is translucent.
fade_done() {
  local f
  f=$(value effects.fade)
  [[ $f == *,150 || $f == 150 || $f == 255 ]]
}
wait_for "the end of the list's fade" fade_done
fade=$(value effects.fade)
"$grab" "$out/open.png" "$backdrop"
read -r r g b < <(pixel_of "$out/open.png")
"$grab" "$out/beside.png" "$beside"
read -r sr sg sb < <(pixel_of "$out/beside.png")

if [[ $mode == composited ]]; then
  # The list's opacity rose through values between clear and 150.
  [[ $fade == 0,* ]] || fail "the fade did not start clear: $fade"
  tr ',' '\n' <<<"$fade" | awk '$1 > 0 && $1 < 150 { found = 1 } END { exit !found }' ||
    fail "no opacity between 0 and 150 in the fade: $fade"
  # The red backdrop shows through the light list: red stays high, green rises part-way.
  ((r > 200 && g > 40 && g < 220)) || fail "the list is not translucent over red: $r $g $b"
  expect_line effects.shadow=1
  ((sr < rr - 5 && sg < rg - 5 && sb < rb - 5)) || fail "no shadow beside the form: $sr $sg $sb on $rr $rg $rb"
else
  [[ $fade == 255 ]] || fail "a fade ran without a compositor: $fade"
  ((g > 220)) || fail "the list is not opaque without a compositor: $r $g $b"
  expect_line effects.shadow=0
  [[ "$sr $sg $sb" == "$rr $rg $rb" ]] || fail "a shadow without a compositor: $sr $sg $sb on $rr $rg $rb"
fi
xdotool key Escape
echo "gallery_effects_$mode: ok (list over red $r $g $b, beside the form $sr $sg $sb, fade $fade)"
