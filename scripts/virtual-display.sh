#!/usr/bin/env bash
# Sourced: starts Xvfb with openbox on a free display and exports DISPLAY; stops them on exit.
# Sets: display_pids.
start_virtual_display() {
  local width=${1:-1024} height=${2:-768} number=99
  while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
  Xvfb ":$number" -screen 0 "${width}x${height}x24" -nolisten tcp >/dev/null 2>&1 &
  display_pids=$!
  export DISPLAY=":$number"
  for _ in $(seq 100); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
  done
  xdotool getdisplaygeometry >/dev/null 2>&1 || { echo "The virtual display did not start" >&2; return 1; }
  openbox --sm-disable >/dev/null 2>&1 &
  display_pids="$display_pids $!"
  sleep 1
  trap 'kill $display_pids 2>/dev/null || true' EXIT
}
