#!/usr/bin/env bash
# In a Wayland session with XWayland at hand, the program runs as an X client when the user
# chose no Qt platform: Qt is not even asked for Wayland, and the "Setup" window opens on X.
# Without Qt's Wayland plugin Qt never tries Wayland, so there is nothing to check: skip.
# wayland_session.sh SETTINGS_BINARY QT_PLATFORM_PLUGIN_DIR OUTPUT_DIR
set -euo pipefail
program_path=$1 plugins=$2 out=$3

if ! compgen -G "$plugins/libqwayland-*.so" >/dev/null; then
  echo "SKIP: Qt's Wayland platform plugin is not in $plugins (Debian package qt6-wayland)"
  exit 77
fi
mkdir -p "$out"
here=$(dirname "$0")
. "$here/../../scripts/virtual-display.sh"
. "$here/windows.sh"
start_virtual_display 1024 768

env -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-settings-test \
  QT_LOGGING_RULES="qt.qpa.plugin=true" "$program_path" 2>"$out/qt.log" &
program=$!
wait_window Setup 20 || fail "no window titled Setup"
window=$(window_named Setup)
# Start-up is over once the help dialog has come: it would take the keys.
wait_window "Instructions for Settings utility" || fail "the help dialog did not come"
xdotool windowactivate --sync "$window" key alt+f
eventually 5 menu_shown || fail "Alt+F opened no menu"
xdotool key e
timeout 10 tail --pid="$program" -f /dev/null || fail "the program did not end from File, Exit"
code=0
wait "$program" || code=$?
[ "$code" -eq 0 ] || fail "the program ended with code $code"
! grep -q 'platform plugin "wayland"' "$out/qt.log" || fail "Qt was asked for Wayland first: see $out/qt.log"
