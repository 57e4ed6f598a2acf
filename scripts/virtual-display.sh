#!/usr/bin/env bash
# Sourced: starts Xvfb with openbox on a free display and exports DISPLAY; stops them on exit.
# Sets: display_pids.
start_virtual_display() {
  local width=${1:-1024} height=${2:-768} ready number=""
  # Xvfb chooses a free display itself and names it on the pipe once clients can connect.
  ready=$(mktemp -u)
  mkfifo "$ready"
  Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
  display_pids=$!
  trap 'kill $display_pids 2>/dev/null || true' EXIT
  read -r -t 20 number <"$ready" || true
  rm -f "$ready"
  [ -n "$number" ] || { echo "The virtual display did not start" >&2; return 1; }
  export DISPLAY=":$number"
  openbox --sm-disable >/dev/null 2>&1 &
  display_pids="$display_pids $!"
  # The window manager is running once it names its check window on the root window.
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  echo "The window manager did not start" >&2
  return 1
}
