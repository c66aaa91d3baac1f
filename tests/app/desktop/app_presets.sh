#!/usr/bin/env bash
# Starts the program on a real X display, picks a category and a format with
# the mouse, reads the six parameter boxes back from the window's report and
# checks them against the preset tables, drops the frame-size box by a click
# on its edge, then closes the window with its caption's close button and
# expects the process to end with 0.
#   app_presets.sh TOVREL OUT_DIR PRESET_DIR
source "$(dirname "$0")/../../skin/desktop/gallery_session.sh"
source "$(dirname "$0")/app_session.sh"
tovrel=$1
out=$2
presets=$3
name=app_presets
report=$out/report.txt
rm -rf "$out"
mkdir -p "$out"
start_window_manager

# A fresh HOME and configuration: the first start of the program.
start_program "$tovrel"
expect_line category.index=0
# The output format dialog, made last at start-up, keeps its own first key.
expect_line key=100
[[ -f $out/config/tovrel/option.ini ]] || fail "no option.ini after the first start"

# Key from the tables: category position $1, format index $2.
key_of() { awk -F'\t' -v c="$1" -v f="$2" '$2 == c && $3 == f { print $1 }' "$presets/main_formats.tsv"; }
# Default text of a box (its column in the key table) for a key.
default_of() { awk -F'\t' -v k="$1" -v col="$2" '$1 == k { print $col }' "$presets/main_key_defaults.tsv"; }

category=3
format=2
pick_box category $category
expect_line "key=$(key_of $category 0)"
pick_box format $format
key=$(key_of $category $format)
[[ -n $key ]] || fail "no key for category $category, format $format"
expect_line "key=$key"

expect_line "box.framesize=$(default_of "$key" 5)"
expect_line "box.videobitrate=$(default_of "$key" 8)"
expect_line "box.framerate=$(default_of "$key" 11)"
expect_line "box.audiobitrate=$(default_of "$key" 14)"
expect_line "box.samplerate=$(default_of "$key" 17)"
expect_line "box.aspect=$(default_of "$key" 20)"

# The frame-size box drops its list on a click on its edge as drawn (its
# top row), not only on its item and button; Escape closes it again.
click_key tab.音视频高级设置.at
expect_line tab.active=1
click_key box.framesize.top.at
expect_line box.framesize.dropped=1
xdotool key --clearmodifiers Escape
expect_line box.framesize.dropped=0

close_program
echo "app_presets: ok"
