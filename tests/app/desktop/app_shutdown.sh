#!/usr/bin/env bash
# The after-batch action "自动关闭计算机" on a real X display: chosen in the
# options dialog's stored settings, a batch of one file run to its end asks
# the system to power off. The program finds no system command but a
# stand-in that records what it was asked: its PATH holds nothing else, so
# the test machine can never be shut down.
#   app_shutdown.sh TOVREL OUT_DIR MAKE_CLIPS
source "$(dirname "$0")/../../skin/desktop/gallery_session.sh"
source "$(dirname "$0")/app_session.sh"
tovrel=$1
out=$2
make_clips=$3
name=app_shutdown
report=$out/report.txt
rm -rf "$out"
mkdir -p "$out/bin" "$out/config/tovrel"

cat >"$out/bin/systemctl" <<EOF2
#!/bin/sh
echo "\$*" >>"$out/systemctl.txt"
EOF2
chmod +x "$out/bin/systemctl"
[[ $(PATH="$out/bin" command -v systemctl) == "$out/bin/systemctl" ]] || fail "the stand-in is not the program's systemctl"
"$make_clips" "$out/in" >/dev/null || fail "no input clips"
# 1: power off once the work is done.
printf '[Options]\r\nAfter_Done=1\r\n' >"$out/config/tovrel/option.ini"

start_window_manager
start_program "$tovrel" PATH="$out/bin"
xdotool windowactivate --sync "$wid" || xdotool windowfocus --sync "$wid"
add_files "$out/in/media" clip_c.avi
expect_line rows=1
click_key button.start.at
expect_line state=done
wait_for "the system asked to power off" grep -qxF poweroff "$out/systemctl.txt"
[[ $(wc -l <"$out/systemctl.txt") == 1 ]] || fail "the system was asked more than once: $(cat "$out/systemctl.txt")"
close_program
echo "app_shutdown: ok"
