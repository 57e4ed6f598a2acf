#!/usr/bin/env bash
# Runs the real program under Xvfb with openbox: the card form opens titled "Setup" over the
# whole screen with the photograph in its middle; "&Exit" from the keyboard and the close box
# each end it with exit code 0.
# card_form.sh SETTINGS_BINARY OUTPUT_DIR
set -euo pipefail
program_path=$1
out=$2
mkdir -p "$out"
. "$(dirname "$0")/../../scripts/virtual-display.sh"
start_virtual_display 1024 768

fail() { echo "FAIL: $*" >&2; exit 1; }

start_program() {
  "$program_path" &
  program=$!
  window=$(timeout 20 xdotool search --sync --name '^Setup$' | head -n 1) || fail "no window titled Setup"
  [ -n "$window" ] || fail "no window titled Setup"
  sleep 1.5
}

wait_for_exit() {
  local what=$1
  for _ in $(seq 100); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$program" 2>/dev/null && { kill "$program"; fail "$what did not end the program"; }
  local code=0
  wait "$program" || code=$?
  [ "$code" -eq 0 ] || fail "$what ended the program with code $code"
}

pixel() { convert "$out/screen.png" -format "%[hex:p{$1,$2}]" info:; }

# 1. The window covers the screen, the photograph lies in its middle.
start_program
# xwininfo tells where the client area really is, without the window manager's frame.
X=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $NF}')
Y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $NF}')
WIDTH=$(xwininfo -id "$window" | awk '/Width:/ {print $NF}')
HEIGHT=$(xwininfo -id "$window" | awk '/Height:/ {print $NF}')
echo "window at $X,$Y size ${WIDTH}x$HEIGHT"
[ "$WIDTH" -eq 1024 ] || fail "window is $WIDTH wide, not the screen's 1024"
[ "$HEIGHT" -ge 700 ] || fail "window is only $HEIGHT high"
import -window root "$out/screen.png"
# The non-white content of the client area below the menu bar is the 400 by 400 photograph.
menu=19
set -- $(convert "$out/screen.png" -crop "${WIDTH}x$((HEIGHT - menu))+$X+$((Y + menu))" +repage \
  -fuzz 2% -trim -format '%w %h %X %Y' info: | tr -d '+')
w=$1 h=$2 px=$3 py=$4
echo "photograph at $px,$py size ${w}x$h in the client area"
[ "$w" -eq 400 ] && [ "$h" -eq 400 ] || fail "the photograph is ${w}x$h, not 400x400"
centre_x=$(((WIDTH - 400) / 2))
[ $((px - centre_x)) -ge -8 ] && [ $((px - centre_x)) -le 8 ] || fail "the photograph is not centred across ($px)"
[ "$(pixel $((X + 5)) $((Y + HEIGHT / 2)))" = "FFFFFF" ] || fail "the form is not white beside the photograph"
[ "$(pixel $((X + px + 200)) $((Y + menu + py + 200)))" != "FFFFFF" ] || fail "no photograph in the middle"

# 2. "&Exit" from the keyboard.
xdotool windowactivate --sync "$window"
xdotool key alt+f
sleep 0.5
import -window root "$out/file-menu.png"
xdotool key e
wait_for_exit "&Exit"

# 3. The close box.
start_program
xdotool windowactivate --sync "$window"
xdotool key alt+F4
wait_for_exit "the close box"
echo "PASS"
