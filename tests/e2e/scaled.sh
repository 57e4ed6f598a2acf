#!/usr/bin/env bash
# Runs the real program at a device pixel ratio of 2 (QT_SCALE_FACTOR=2) under Xvfb with openbox:
# the layout keeps its logical places, everything is twice as many device pixels, and what the
# program paints itself is drawn at that resolution rather than doubled.
# scaled.sh SETTINGS_BINARY OUTPUT_DIR
set -euo pipefail
program_path=$1
out=$2
mkdir -p "$out"
here=$(dirname "$0")
. "$here/../../scripts/virtual-display.sh"
. "$here/windows.sh"
start_virtual_display 2048 1536

# The share of the pixels of a screen part that a picture doubled from half the resolution
# would not have: 0 for doubled pixels. PART is WxH+X+Y with even X and Y.
undoubled() {
  convert "$1" -crop "$2" +repage "$out/part.png"
  convert "$out/part.png" -sample 50% -sample 200% "$out/doubled.png"
  local differ
  differ=$(compare -metric AE "$out/part.png" "$out/doubled.png" null: 2>&1 || true)
  local size=${2%%+*}
  awk -v d="$differ" -v w="${size%x*}" -v h="${size#*x}" 'BEGIN { printf "%.2f", d / (w * h) }'
}

QT_SCALE_FACTOR=2 "$program_path" &
program=$!
trap 'kill $program 2>/dev/null || true; kill $display_pids 2>/dev/null || true' EXIT
wait_window Setup 20 || fail "no window titled Setup"
window=$(window_named Setup)
eventually 10 eval '[ "$(geometry "$window" | cut -d " " -f 3)" = 2048 ]' || true
X=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $NF}')
Y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $NF}')
WIDTH=$(xwininfo -id "$window" | awk '/Width:/ {print $NF}')
HEIGHT=$(xwininfo -id "$window" | awk '/Height:/ {print $NF}')
echo "window at $X,$Y size ${WIDTH}x$HEIGHT device pixels"
[ "$WIDTH" -eq 2048 ] || fail "window is $WIDTH wide, not the screen's 2048"

# Esc closes the help dialog and opens the first popup, pinned; its close box hides it.
wait_window "Instructions for Settings utility" || fail "the help dialog did not come by itself"
xdotool windowactivate --sync "$(window_named "Instructions for Settings utility")" key Escape
wait_window "Base Address" || fail "Start did not open the Base Address popup"
xdotool windowactivate --sync "$(window_named "Base Address")" key alt+F4
wait_gone "Base Address" || fail "the close box did not hide the popup"

# The photograph: 400 by 400 logical pixels, 800 by 800 device pixels, centred across.
menu=$((19 * 2))
top=$((menu + 80))
eventually 5 photograph_measured 800 || true
echo "photograph at $px,$py size ${w}x$h in the client area"
[ "$w" -eq 800 ] && [ "$h" -eq 800 ] || fail "the photograph is ${w}x$h, not 800x800"
[ $((px - (WIDTH - 800) / 2)) -ge -16 ] && [ $((px - (WIDTH - 800) / 2)) -le 16 ] || fail "the photograph is not centred ($px)"
board_x=$((X + px)) board_y=$((Y + menu + py))
photo=$(undoubled "$out/screen.png" "400x400+$(((board_x + 200) / 2 * 2))+$(((board_y + 200) / 2 * 2))")
echo "photograph: $photo of its pixels are not doubled"
awk -v s="$photo" 'BEGIN { exit !(s > 0.3) }' || fail "the photograph is doubled from 1x ($photo)"

# Hovering "&Base Address" opens its popup where BasePanel was laid out, in logical pixels: the
# board stood at 158,18 in the stored layout and the panel at 278,280; the card form's client
# coordinates stand for the screen's, and the popup's client lies inside its frame of 3 by 18.
xdotool mousemove $((board_x + 2 * (71 + 49))) $((board_y + 2 * (106 + 14)))
wait_window "Base Address" || fail "hovering the base address circle opened no popup"
expect_x=$((px + 2 * (278 - 158 + 3))) expect_y=$((py + 2 * (280 - 18 + 18)))
# Placed, and its jumpers and the lit ring painted at the device resolution.
hover_painted() {
  read -r popup_x popup_y _ < <(geometry "$(window_named "Base Address")")
  import -window root "$out/hover-base.png"
  jumpers=$(undoubled "$out/hover-base.png" "$((2 * 136))x$((2 * 48))+$((popup_x / 2 * 2 + 2 * 16))+$((popup_y / 2 * 2 + 2 * 50))")
  ring=$(undoubled "$out/hover-base.png" "$((2 * 98))x$((2 * 29))+$((board_x + 2 * 71))+$((board_y + 2 * 106))")
  [ $((popup_x - expect_x)) -ge -8 ] && [ $((popup_x - expect_x)) -le 8 ] &&
    [ $((popup_y - expect_y)) -ge -8 ] && [ $((popup_y - expect_y)) -le 8 ] &&
    awk -v j="$jumpers" -v r="$ring" 'BEGIN { exit !(j > 0.02 && r > 0.3) }'
}
eventually 5 hover_painted || true
set -- "$popup_x" "$popup_y"
echo "popup client at $1,$2; the panel's place: $expect_x,$expect_y"
[ $(($1 - expect_x)) -ge -8 ] && [ $(($1 - expect_x)) -le 8 ] || fail "the popup is not where the panel was laid out (x $1)"
[ $(($2 - expect_y)) -ge -8 ] && [ $(($2 - expect_y)) -le 8 ] || fail "the popup is not where the panel was laid out (y $2)"
# Its jumpers and their labels: the eight address jumpers lie 60 to 96 logical pixels down.
echo "jumper panel: $jumpers of its pixels are not doubled"
awk -v s="$jumpers" 'BEGIN { exit !(s > 0.02) }' || fail "the jumpers are doubled from 1x ($jumpers)"
# A lit ring is drawn on the device grid too.
echo "lit ring: $ring of its pixels are not doubled"
awk -v s="$ring" 'BEGIN { exit !(s > 0.3) }' || fail "the lit ring is doubled from 1x ($ring)"

xdotool windowactivate --sync "$window" key alt+f
eventually 5 menu_shown || fail "Alt+F opened no menu"
xdotool key e
for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
code=0
wait "$program" || code=$?
[ "$code" -eq 0 ] || fail "&Exit ended the program with code $code"
echo "PASS"
