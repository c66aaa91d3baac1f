#!/usr/bin/env bash
# The main window's button hints on a real X display, in two skins: resting
# the pointer on a list button and then on a preview button shows each one's
# hint text in the skinned hint window, drawn from the skin's hint entry, as
# a window of its own on the screen where the report says it is.
#   app_hints.sh TOVREL OUT_DIR SCREENGRAB SKIN...
source "$(dirname "$0")/../../skin/desktop/gallery_session.sh"
source "$(dirname "$0")/app_session.sh"
tovrel=$1
base=$2
screengrab=$3
name=app_hints
rm -rf "$base"
mkdir -p "$base"
out=$base
start_window_manager

# A mapped X window titled TEXT where the report puts the hint (xwininfo
# lists each window as: id "name": (class) WxH+X+Y ...).
hint_window_shown() {
  local text=$1 x y w h id
  hint_rect=$(value hint.screen)
  IFS=, read -r x y w h <<<"$hint_rect"
  id=$(xwininfo -root -tree | grep -F "\"$text\"" | grep -F " ${w}x${h}+${x}+${y} " | grep -o '0x[0-9a-f]*' | head -1)
  [[ -n $id ]] && xwininfo -id "$id" | grep -q 'Map State: IsViewable'
}

# Grabs the hint as soon as it is seen, before the hide pause takes it away.
skinned_hint_shown() {
  has_line hint.shown=1 && has_line "hint.text=$1" && has_line hint.look=skin && hint_window_shown "$1" &&
    "$screengrab" "$out/hint_$2.png" "$hint_rect"
}

# Rests the pointer on button KEY of the report and expects its hint TEXT.
rest_on() {
  local key=$1 text=$2 at
  await_key "button.$key.at"
  at=$(value "button.$key.at")
  xdotool mousemove --window "$wid" "${at%,*}" "${at#*,}"
  # Checked in one wait: the hint hides again after the application's hide pause.
  wait_for "the skinned hint '$text' on the screen (line ${BASH_LINENO[0]})" skinned_hint_shown "$text" "$key"
}

for skin in "${@:4}"; do
  out=$base/skin$skin
  report=$out/report.txt
  mkdir -p "$out/config/tovrel"
  printf '[Skin]\r\nSetSkin=%s\r\n' "$skin" >"$out/config/tovrel/option.ini"
  start_program "$tovrel"
  expect_line "skin.index=$skin"
  expect_line hint.shown=0
  rest_on up 上移
  rest_on play 播放
  close_program
done
echo "app_hints: ok"
