# Shared by the desktop tests (run by own_display.sh, whose display DISPLAY
# names, or with DISPLAY unset by a test that starts a server of its own with
# start_x_server): an X server, a window manager, state-based waits on a program's report
# and on X, and the end of the program under test as a user ends it.
#   start_gallery SKINGALLERY SKIN OUT_DIR NAME [GALLERY_OPTION...]
# starts a window manager and `skingallery --skin N --report`.
#
# The program under test is $pid, its output in $log. When the script ends,
# a program still running is sent SIGTERM (as a logout does) and waited for;
# the test fails when it does not end, ends with a status other than 0, or
# its log holds a sanitizer report.
set -euo pipefail

# A wait limit of N seconds, longer in a build that runs our code slower
# (TOVREL_WAIT_SCALE: the ThreadSanitizer build's desktop tests, where the
# test tools' own screen grabs alone take a large part of 40 s on a busy
# machine). The limits catch what never comes, not what comes slowly.
scaled_s() { echo $(($1 * ${TOVREL_WAIT_SCALE:-1})); }
deadline_s=$(scaled_s 40)

fail() {
  echo "$name: $*" >&2
  [[ -f ${report:-} ]] && cat "$report" >&2
  exit 1
}

# Polls until the command succeeds, within the overall limit.
wait_for() {
  local what=$1
  shift
  local end=$((SECONDS + deadline_s))
  until "$@"; do
    ((SECONDS < end)) || fail "$what not within ${deadline_s}s"
    [[ -z ${pid:-} ]] || kill -0 "$pid" 2>/dev/null || fail "the program ended early (see ${log:-its log})"
    sleep 0.05
  done
}

# Keys xdotool holds down while a loaded machine keeps it waiting must not
# repeat on the server: what is typed arrives as typed. A server resets its
# keyboard when its last client leaves, so this is done once a client that
# stays (the window manager, the program) is connected.
keys_do_not_repeat() {
  { xset r off && xset q | grep -q 'auto repeat: *off'; } ||
    fail "cannot turn key repeat off on $DISPLAY (xset, x11-xserver-utils)"
}

# The first line of a sanitizer report (ASan, LSan, UBSan, TSan) in the log; fails when there is none.
sanitizer_report() {
  [[ -f $1 ]] && grep -m1 -E '(ERROR|WARNING): [A-Za-z]*Sanitizer|runtime error: ' "$1"
}

# Waits (within the limit) for the program to end, then checks how it ended.
await_exit() {
  local what=$1 status=0 end=$((SECONDS + deadline_s)) found
  while kill -0 "$pid" 2>/dev/null; do
    ((SECONDS < end)) || fail "the program did not end $what within ${deadline_s}s"
    sleep 0.05
  done
  wait "$pid" || status=$?
  pid=
  if found=$(sanitizer_report "$log"); then
    fail "the program's log holds a sanitizer report: $found (see $log)"
  fi
  ((status == 0)) || fail "the program ended with $status $what (see $log)"
}

# Ends the program as the session's end does and checks how it ended.
end_program() {
  [[ -n ${pid:-} ]] || return 0
  kill -TERM "$pid" 2>/dev/null || true
  await_exit "after SIGTERM"
}

# The EXIT trap: a passing script still has its program checked; a failing one
# has it ended and its sanitizer report shown.
end_session() {
  local status=$? found
  trap - EXIT
  if ((status == 0)); then
    end_program
  elif [[ -n ${pid:-} ]]; then
    kill -TERM "$pid" 2>/dev/null || true
    timeout 10 tail --pid="$pid" -f /dev/null 2>/dev/null || kill -KILL "$pid" 2>/dev/null || true
    if found=$(sanitizer_report "${log:-}"); then echo "${name:-}: also in ${log}: $found" >&2; fi
  fi
  local helper
  for helper in "${compositor:-}" "${wm:-}"; do
    [[ -z $helper ]] || kill "$helper" 2>/dev/null || true
  done
  # A script's own X server goes last, once nothing uses it.
  [[ -z ${xserver:-} ]] || kill "$xserver" 2>/dev/null || true
  exit "$status"
}

# Starts an X server of the test's own ($xserver, gone with the session) and
# points DISPLAY at it. The server picks a free display itself and names it
# once it takes clients, so tests running side by side never share one.
#   start_x_server SCREEN [XVFB_OPTION...]
start_x_server() {
  rm -f "$out/display"
  # -noreset: see tests/support/own_display.sh.
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset "${@:2}" 3>"$out/display" >"$out/xvfb.log" 2>&1 </dev/null &
  xserver=$!
  trap end_session EXIT
  server_named() { [[ -s $out/display ]] || { kill -0 "$xserver" 2>/dev/null || fail "the X server ended"; false; }; }
  wait_for "the X server" server_named
  export DISPLAY=:$(head -1 "$out/display")
}

# Starts openbox on $DISPLAY and waits until it manages windows, then turns
# key repeat off; the session ends with the script.
start_window_manager() {
  # Its output goes to a file: a child it leaves behind must not hold the
  # test's output open after the test ends.
  openbox --sm-disable >"$out/openbox.log" 2>&1 </dev/null &
  wm=$!
  trap end_session EXIT
  wm_ready() {
    kill -0 "$wm" 2>/dev/null || fail "the window manager ended on $DISPLAY: $(cat "$out/openbox.log")"
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
  }
  wait_for "the window manager" wm_ready
  keys_do_not_repeat
}

has_line() { [[ -f $report ]] && grep -qxF -- "$1" "$report"; }
expect_line() { wait_for "'$1' (line ${BASH_LINENO[0]})" has_line "$1"; }
# The value of "key=value" in the report.
value() { sed -n "s/^$1=//p" "$report"; }
# True once the report has a value for the key (read again at each try).
has_value() { [[ -f $report && -n "$(value "$1")" ]]; }

# Window-relative points become screen points: pressing and dragging works on
# the screen, where a moving window does not shift the target.
window_origin() { xdotool getwindowgeometry "$wid" | sed -n 's/^ *Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p'; }
window_size() { xdotool getwindowgeometry "$wid" | sed -n 's/^ *Geometry: //p'; }
geometry_is() { [[ "$(window_origin) $(window_size)" == "$1" ]]; }

# Clicks the point "X,Y" of the window.
click_window_point() {
  xdotool mousemove --window "$wid" "${1%,*}" "${1#*,}" click 1
}

# Double-clicks the screen point "X,Y", or the window's point with --window.
# The two clicks reach the server as one gesture (tools/doubleclick): sent one
# by one, they can be stamped further apart than the double-click time while
# the server serves other clients of a busy machine.
double_click_point() {
  local at x y
  if [[ $1 == --window ]]; then
    at=$2
    read -r x y < <(window_origin)
    x=$((x + ${at%,*}))
    y=$((y + ${at#*,}))
  else
    at=$1
    x=${at%,*}
    y=${at#*,}
  fi
  "${TOVREL_DOUBLE_CLICK:?names the doubleclick tool}" "$x" "$y" || fail "doubleclick at $x,$y failed"
}

# Clicks the screen point "X,Y", with the given modifiers held.
click_screen_point() {
  local at=$1
  shift
  xdotool mousemove "${at%,*}" "${at#*,}"
  if (($#)); then xdotool keydown "$@" click 1 keyup "$@"; else xdotool click 1; fi
}

# The title of the active window, and whether it is the given one.
active_name() { xdotool getwindowname "$(xdotool getactivewindow 2>/dev/null)" 2>/dev/null; }
active_is() { [[ "$(active_name)" == "$1" ]]; }

# Presses at the window point "X,Y", drags by (DX, DY) in two steps, releases.
drag_window_point() {
  local x y
  read -r x y < <(window_origin)
  x=$((x + ${1%,*}))
  y=$((y + ${1#*,}))
  xdotool mousemove "$x" "$y" mousedown 1
  xdotool mousemove $((x + $2 / 2)) $((y + $3 / 2))
  xdotool mousemove $((x + $2)) $((y + $3)) mouseup 1
}

start_gallery() {
  local gallery=$1 skin=$2
  out=$3
  name=$4
  report=$out/report.txt
  log=$out/skingallery.log
  mkdir -p "$out"
  rm -f "$report" "$report.png"
  start_window_manager

  # The gallery removes its temporary shell fixture in $out/tmp when it ends.
  rm -rf "$out/tmp"
  mkdir -p "$out/tmp"
  TMPDIR=$out/tmp "$gallery" --skin "$skin" "${@:5}" --report "$report" >"$log" 2>&1 </dev/null &
  pid=$!
  wid=$(timeout "$deadline_s" xdotool search --sync --onlyvisible --name '^Skinned controls$' | head -1) ||
    fail "no gallery window within ${deadline_s}s"
  wait_for "the first report" test -f "$report"
}
