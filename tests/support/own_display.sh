#!/usr/bin/env bash
# Runs a command on an X server of its own. The server picks a free display
# itself (-displayfd) and names it once it takes clients, so tests started
# side by side never race for one display number.
#   own_display.sh WIDTHxHEIGHTxDEPTH COMMAND [ARG...]
set -uo pipefail
screen=$1
shift
dir=$(mktemp -d)
mkfifo "$dir/display"
# -noreset: a server resets when its last client leaves, and refuses clients
# while it does; a probe that connects and leaves before the window manager
# connects would otherwise make the window manager fail to open the display.
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$dir/display" >"$dir/xvfb.log" 2>&1 </dev/null &
server=$!
end() {
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -rf "$dir"
}
trap end EXIT
# The server writes its display number when ready; an ended server closes the pipe.
number=""
read -r -t 120 number <"$dir/display" || true
if [[ ! $number =~ ^[0-9]+$ ]]; then
  echo "own_display: the X server did not start: $(cat "$dir/xvfb.log")" >&2
  exit 1
fi
export DISPLAY=":$number"
"$@"
status=$?
# A server that ended under the command is the first thing to know of a failure.
kill -0 "$server" 2>/dev/null || echo "own_display: the X server on $DISPLAY ended: $(cat "$dir/xvfb.log")" >&2
exit "$status"
