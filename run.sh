#!/usr/bin/env bash
# Builds and starts Settings. Without a display it runs on a virtual one, saves a screenshot
# and says where.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/app/Settings
fi

. scripts/virtual-display.sh
start_virtual_display 1024 768
build/app/Settings &
program=$!
window=$(timeout 20 xdotool search --sync --name '^Setup$' | head -n 1)
sleep 2
import -window root build/screenshot.png
echo "No display here: Settings ran on a virtual one. Screenshot: $(pwd)/build/screenshot.png"
xdotool windowactivate --sync "$window" key alt+f
sleep 0.5
xdotool key e
wait "$program"
