#!/usr/bin/env bash
# Types into the skinned gallery's skinned edit on a real X display (ASCII,
# then Chinese text that reaches the program as committed text), checks that
# the read-only edit refuses typing, and steps the up-down bound to the
# numeric edit, reading each value back from the gallery's report.
#   gallery_edits.sh SKINGALLERY OUT_DIR
source "$(dirname "$0")/gallery_session.sh"
start_gallery "$1" 1 "$2" gallery_edits

expect_line edit.text=
click_window_point "$(value edit.at)"
expect_line edits.focus=edit
xdotool type --delay 30 "hello 42"
expect_line "edit.text=hello 42"
# Not on the keyboard map: bound to spare key codes for the rest of the
# session (xdotool's own binding lasts only a moment, and a key read after it
# is undone means nothing), so the text arrives through the backend's text
# input whenever the program reads it.
mapfile -t spare < <(xmodmap -pke | awk 'NF == 3 { print $2 }' | tail -4)
((${#spare[@]} == 4)) || fail "no four spare key codes"
xmodmap -e "keycode ${spare[0]} = U4F60" -e "keycode ${spare[1]} = U597D" \
  -e "keycode ${spare[2]} = U4E16" -e "keycode ${spare[3]} = U754C"
xdotool type --delay 30 "你好世界"
expect_line "edit.text=hello 42你好世界"

# The read-only field takes no typing; the next change of the other edit
# shows that the keys were read meanwhile.
click_window_point "$(value readonly.at)"
expect_line edits.focus=readonly
xdotool type --delay 30 "x"
xdotool key BackSpace Delete
click_window_point "$(value edit.at)"
expect_line edits.focus=edit
xdotool key End
xdotool type --delay 30 "!"
expect_line "edit.text=hello 42你好世界!"
has_line "readonly.text=/home/user/Videos" || fail "the read-only edit changed"

# Each click on an arrow steps exactly once (the repeat waits for a press
# held past its delay); the numeric edit shows the position.
expect_line updown.position=0
for position in 1 2 3; do
  click_window_point "$(value updown.up.at)"
  expect_line "updown.position=$position"
  expect_line "number.text=$position"
done
click_window_point "$(value updown.down.at)"
expect_line updown.position=2
expect_line number.text=2

# A short move of the form leaves a screen grab beside the report.
drag_window_point "$(value caption.at)" 20 0
expect_line sizemoves=1
has_line updown.position=2 || fail "an up-down click stepped more than once: $(value updown.position)"
echo "gallery_edits: ok"
