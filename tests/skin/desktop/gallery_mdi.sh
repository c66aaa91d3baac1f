#!/usr/bin/env bash
# Opens the gallery's MDI frame on a real X display: maximizes a child by its
# caption button, restores it by the menu bar's restore button, switches
# children through the tab bar, and maximizes, minimizes and restores them all
# from the Window menu, reading each result back from the report.
#   gallery_mdi.sh SKINGALLERY SKIN OUT_DIR
# With MDI_FBDIR set to the -fbdir of Xvfb, the screen is kept in OUT_DIR
# while a child is maximized and after the tab clicks (XWD files).
source "$(dirname "$0")/gallery_session.sh"
start_gallery "$1" "$2" "$3" gallery_mdi

expect_line mdi.open=0
click_window_point "$(value button.MDI.at)"
expect_line mdi.open=1
wait_for "the MDI frame" xdotool search --onlyvisible --name '^MDI frame$'
expect_line mdi.active=Doc3
expect_line mdi.buttons=0

# The active child's maximize button: the menu bar takes its buttons.
click_screen_point "$(value mdi.Doc3.maximize.screen)"
expect_line mdi.Doc3.state=maximized
expect_line mdi.maximized=Doc3
expect_line mdi.buttons=4
[[ -z ${MDI_FBDIR:-} ]] || cp "$MDI_FBDIR/Xvfb_screen0" "$out/maximized.xwd"

# The menu bar's restore button gives the child its frame back.
click_screen_point "$(value mdi.restore.screen)"
expect_line mdi.Doc3.state=normal
expect_line mdi.maximized=none
expect_line mdi.buttons=0

# A click on the first tab brings its child forward.
click_screen_point "$(value mdi.tab0.screen)"
expect_line "mdi.active=$(value mdi.tab0)"
click_screen_point "$(value mdi.tab1.screen)"
expect_line "mdi.active=$(value mdi.tab1)"
[[ -z ${MDI_FBDIR:-} ]] || cp "$MDI_FBDIR/Xvfb_screen0" "$out/tabs.xwd"

# The Window menu, opened by a click, takes each command by its accelerator.
all_children() {
  local doc
  for doc in Doc1 Doc2 Doc3; do expect_line "mdi.$doc.state=$1"; done
}
window_command() {
  click_screen_point "$(value mdi.window.screen)"
  expect_line mdi.menu=open
  xdotool key "$1"
  expect_line mdi.menu=closed
}
window_command x
all_children maximized
expect_line mdi.buttons=4
window_command n
all_children minimized
expect_line mdi.maximized=none
window_command r
all_children normal
expect_line mdi.buttons=0

echo "gallery_mdi: ok"
