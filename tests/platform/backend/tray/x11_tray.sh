#!/usr/bin/env bash
# Runs the X11 tray tests on an X server of their own, kept between the
# tests' connections (-noreset), without a window manager (the test is its
# own tray manager), and on a session bus of their own.
#   x11_tray.sh TESTS OUT_DIR
set -euo pipefail

tests=$1
out=$2
name=x11_tray
mkdir -p "$out"

unset DISPLAY
source "$(dirname "$0")/../../../skin/desktop/gallery_session.sh"
start_x_server 640x480x24
# A session bus of its own for the notes, where there is one to start.
run=("$tests")
command -v dbus-run-session >/dev/null && run=(dbus-run-session -- "$tests")
"${run[@]}"
