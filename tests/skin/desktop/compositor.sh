# Sourced by the desktop tests that need a compositing manager (after
# gallery_session.sh): starts xcompmgr on the test's display and waits until
# it owns the compositing selection; stops it again. Without a call to
# start_compositor the display has none, as before.
#   start_compositor SCREENGRAB       stop_compositor

start_compositor() {
  local grab=$1
  xcompmgr >"$out/xcompmgr.log" 2>&1 </dev/null &
  compositor=$!
  wait_for "the compositing manager" "$grab" --compositor
}

stop_compositor() {
  [[ -n ${compositor:-} ]] || return 0
  kill "$compositor" 2>/dev/null || true
  wait "$compositor" 2>/dev/null || true
  compositor=
}
