#!/usr/bin/env bash
# Runs the real program under Xvfb with openbox and reads it over the desktop's accessibility
# bus, as a screen reader does: a private session bus, the accessibility bus on it, and the
# program told that a tool listens. The checks are in accessibility.py.
# accessibility.sh SETTINGS_BINARY OUTPUT_DIR
set -euo pipefail
program_path=$1
out=$2
mkdir -p "$out"
here=$(dirname "$0")
. "$here/../../scripts/virtual-display.sh"
start_virtual_display 1024 768

pids=""
cleanup() {
  # shellcheck disable=SC2086
  [ -n "$pids" ] && kill $pids 2>/dev/null || true
  kill $display_pids 2>/dev/null || true
}
trap cleanup EXIT

bus=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=3 3>"$out/bus.pid" 2>"$out/bus.log") ||
  { echo "FAIL: no session bus: $(cat "$out/bus.log")" >&2; exit 1; }
read -r bus_pid <"$out/bus.pid"
pids="$bus_pid"
export DBUS_SESSION_BUS_ADDRESS=$bus
/usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >/dev/null 2>&1 &
pids="$pids $!"
# The accessibility bus registers itself on the session bus.
for _ in $(seq 50); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
  sleep 0.1
done

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program_path" &
program=$!
pids="$pids $program"
timeout 20 xdotool search --sync --name '^Setup$' >/dev/null || { echo "FAIL: no window titled Setup" >&2; exit 1; }

# Debian's own Python, where the accessibility bindings are installed.
timeout 90 /usr/bin/python3 "$here/accessibility.py" "$out"

# The program ends cleanly while tools hold its interfaces: "&Exit" from the keyboard.
xdotool windowactivate --sync "$(xdotool search --name '^Setup$' | head -n 1)" key alt+f Return
for _ in $(seq 100); do
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$program" 2>/dev/null && { echo "FAIL: Exit did not end the program" >&2; exit 1; }
code=0
wait "$program" || code=$?
[ "$code" -eq 0 ] || { echo "FAIL: the program ended with code $code" >&2; exit 1; }
echo "ended with code 0"
