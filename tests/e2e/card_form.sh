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
window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
wait_window() {
  for _ in $(seq 40); do [ -n "$(window_named "$1")" ] && return 0; sleep 0.1; done
  return 1
}
wait_gone() {
  for _ in $(seq 40); do [ -z "$(window_named "$1")" ] && return 0; sleep 0.1; done
  return 1
}
geometry() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'; }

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
menu=19

# The help dialog comes by itself, centred over the card form, scaled for a 1024 by 768
# screen: client 390 by 177.
wait_window "Instructions for Settings utility" || fail "the help dialog did not come by itself"
sleep 0.5
import -window root "$out/help.png"
help=$(window_named "Instructions for Settings utility")
HW=$(xwininfo -id "$help" | awk '/Width:/ {print $NF}')
HH=$(xwininfo -id "$help" | awk '/Height:/ {print $NF}')
set -- $(geometry "$help")
echo "help dialog at $1,$2 size ${HW}x$HH"
[ "$HW" -eq 390 ] && [ "$HH" -eq 177 ] || fail "the help dialog is ${HW}x$HH, not 390x177"
[ $(($1 + HW / 2 - 512)) -ge -20 ] && [ $(($1 + HW / 2 - 512)) -le 20 ] || fail "the help dialog is not centred across"
[ $(($2 + HH / 2 - 384)) -ge -40 ] && [ $(($2 + HH / 2 - 384)) -le 40 ] || fail "the help dialog is not centred down"
# The header names the card in black across the top of the card form.
dark=$(convert "$out/help.png" -crop "${WIDTH}x34+$X+$((Y + menu))" +repage -threshold 50% -negate -format "%[fx:mean]" info:)
awk -v d="$dark" 'BEGIN { exit !(d > 0.02) }' || fail "no header text at the top of the card form"
# Esc works as Start: the dialog goes and the first circle's popup opens, pinned.
xdotool windowactivate --sync "$help" key Escape
wait_gone "Instructions for Settings utility" || fail "Esc did not hide the help dialog"
wait_window "Base Address" || fail "Start did not open the Base Address popup"
sleep 0.3
import -window root "$out/started.png"
xdotool windowactivate --sync "$(window_named "Base Address")" key alt+F4
wait_gone "Base Address" || fail "the popup opened by Start was not pinned"
sleep 0.3

import -window root "$out/screen.png"
# Below the header, the non-white content of the client area is the 400 by 400 photograph.
top=$((menu + 40))
set -- $(convert "$out/screen.png" -crop "${WIDTH}x$((HEIGHT - top))+$X+$((Y + top))" +repage \
  -fuzz 2% -trim -format '%w %h %X %Y' info: | tr -d '+')
w=$1 h=$2 px=$3 py=$(($4 + top - menu))
echo "photograph at $px,$py size ${w}x$h in the client area"
[ "$w" -eq 400 ] && [ "$h" -eq 400 ] || fail "the photograph is ${w}x$h, not 400x400"
centre_x=$(((WIDTH - 400) / 2))
[ $((px - centre_x)) -ge -8 ] && [ $((px - centre_x)) -le 8 ] || fail "the photograph is not centred across ($px)"
[ "$(pixel $((X + 5)) $((Y + HEIGHT / 2)))" = "FFFFFF" ] || fail "the form is not white beside the photograph"
[ "$(pixel $((X + px + 200)) $((Y + menu + py + 200)))" != "FFFFFF" ] || fail "no photograph in the middle"

# 2. The circles: hovering "&Base Address" opens its popup where BasePanel was laid out,
# moved as far as the board moved; leaving closes it; a click keeps it.
board_x=$((X + px)) board_y=$((Y + menu + py))
xdotool mousemove $((board_x + 71 + 49)) $((board_y + 106 + 14))
wait_window "Base Address" || fail "hovering the base address circle opened no popup"
sleep 0.5
import -window root "$out/hover-base.png"
set -- $(geometry "$(window_named "Base Address")")
# The board stood at 158,18 in the stored layout, the panel at 278,280.
expect_x=$((px + 278 - 158)) expect_y=$((py + 280 - 18))
echo "popup client at $1,$2; the panel's place moved with the board: $expect_x,$expect_y"
[ $(($1 - expect_x)) -ge -10 ] && [ $(($1 - expect_x)) -le 30 ] || fail "the popup is not where the panel was laid out (x $1)"
[ $(($2 - expect_y)) -ge -10 ] && [ $(($2 - expect_y)) -le 40 ] || fail "the popup is not where the panel was laid out (y $2)"
xdotool mousemove $((board_x + 380)) $((board_y + 20))
wait_gone "Base Address" || fail "moving away did not close the popup"
xdotool mousemove $((board_x + 71 + 49)) $((board_y + 106 + 14))
wait_window "Base Address" || fail "hovering again opened no popup"
xdotool click 1
sleep 0.3
xdotool mousemove $((board_x + 380)) $((board_y + 20))
sleep 1
[ -n "$(window_named "Base Address")" ] || fail "a clicked popup closed when the mouse left"
import -window root "$out/pinned-base.png"
# Its close box hides it again.
xdotool windowactivate --sync "$(window_named "Base Address")" key alt+F4
wait_gone "Base Address" || fail "the close box did not close the pinned popup"

# 3. The Settings menu holds the four entries in order; each opens its popup.
entry=0
for title in "Base Address" "IRQ Level" "Manual Filter Selection" "Upgrade Connector"; do
  xdotool windowactivate --sync "$window"
  xdotool key alt+s
  sleep 0.4
  [ $entry -eq 0 ] && import -window root "$out/settings-menu.png"
  for _ in $(seq $entry); do xdotool key Down; done
  xdotool key Return
  wait_window "$title" || fail "entry $((entry + 1)) of Settings did not open \"$title\""
  entry=$((entry + 1))
done
sleep 0.5
import -window root "$out/all-popups.png"

# 4. "Next" in "Upgrade Connector" closes it and opens "Base Address" (after closing that one).
xdotool windowactivate --sync "$(window_named "Base Address")" key alt+F4
wait_gone "Base Address" || fail "the Base Address popup did not close from its close box"
upgrade=$(window_named "Upgrade Connector")
set -- $(geometry "$upgrade")
# Client 186 wide and 182 high: Next at (186 - 58) div 2 = 64, 182 - 44 = 138.
xdotool mousemove $(($1 + 64 + 29)) $(($2 + 138 + 12)) click 1
wait_window "Base Address" || fail "Next in Upgrade Connector did not open Base Address"
wait_gone "Upgrade Connector" || fail "Next did not close Upgrade Connector"
import -window root "$out/next.png"

# 5. The options: typing, picking, ticking and clicking jumpers agree with each other.
# A drawn jumper 18 wide and 34 high, standing: its base shows at (9, 29) of the control,
# grey when open, maroon when closed.
jumper_at() {  # WINDOW LEFT TOP
  set -- $(geometry "$1") "$2" "$3"
  import -window root "$out/options.png"
  convert "$out/options.png" -format "%[hex:p{$(($1 + $3 + 9)),$(($2 + $4 + 29))}]" info:
}
focus_popup() { xdotool windowactivate --sync "$(window_named "$1")"; sleep 0.3; }
click_in() {  # WINDOW X Y
  set -- $(geometry "$1") "$2" "$3"
  xdotool mousemove $(($1 + $3)) $(($2 + $4)) click 1
  sleep 0.3
}
base=$(window_named "Base Address")
focus_popup "Base Address"
click_in "$base" 76 22
xdotool key Home shift+End
xdotool type --delay 80 "3fc"
sleep 0.5
for n in 2 3 4 5 6 7 8 9; do
  [ "$(jumper_at "$base" $((17 * n - 16)) 79)" = "808080" ] || fail "after typing 3fc the jumper A $n is not drawn open"
done
cp "$out/options.png" "$out/base-3fc.png"

xdotool key Home shift+End
xdotool type --delay 80 "0"
sleep 0.5
for n in 2 3 4 5 6 7 8 9; do
  [ "$(jumper_at "$base" $((17 * n - 16)) 79)" = "800000" ] || fail "after typing 0 the jumper A $n is not drawn closed"
done

# The IRQ and filter popups are still open, pinned from the menu.
wait_window "IRQ Level" || fail "the pinned IRQ Level popup closed"
irq=$(window_named "IRQ Level")
focus_popup "IRQ Level"
click_in "$irq" 80 23
xdotool key Down Down Down Down
sleep 0.5
[ "$(jumper_at "$irq" 175 79)" = "800000" ] || fail "picking IRQ5 did not close the fourth jumper of the row"
[ "$(jumper_at "$irq" 121 79)" = "808080" ] || fail "picking IRQ5 left the first jumper closed"
cp "$out/options.png" "$out/irq5.png"

wait_window "Manual Filter Selection" || fail "the pinned filter popup closed"
filter=$(window_named "Manual Filter Selection")
focus_popup "Manual Filter Selection"
click_in "$filter" 24 72
sleep 0.3
[ "$(jumper_at "$filter" 162 64)" = "800000" ] || fail "ticking Filter 3 did not close FJ3"
# Clicking FJ6 ticks "Filter 6": its box then looks as the ticked "Filter 3" does, not as "Filter 7".
click_in "$filter" 225 81
box() {  # WINDOW TOP: the mean of the check box square
  set -- $(geometry "$1") "$2"
  import -window root "$out/options.png"
  convert "$out/options.png" -crop "12x12+$(($1 + 17))+$(($2 + $3 + 3))" -format "%[fx:mean]" info:
}
ticked=$(box "$filter" 64) filter6=$(box "$filter" 112) clear=$(box "$filter" 128)
echo "check box squares: ticked $ticked, Filter 6 $filter6, clear $clear"
awk -v a="$filter6" -v t="$ticked" -v c="$clear" 'BEGIN { exit !((a - t) ^ 2 < (a - c) ^ 2) }' ||
  fail "clicking FJ6 did not tick Filter 6"
[ "$(jumper_at "$filter" 216 64)" = "800000" ] || fail "FJ6 is not drawn closed after its click"
cp "$out/options.png" "$out/filters.png"

# 6. The Help menu shows both dialogs; "&Exit" still ends the program with every dialog open.
xdotool windowactivate --sync "$window" key alt+h
sleep 0.3
xdotool key Return
wait_window "Instructions for Settings utility" || fail "H&ow to use this program showed no help"
xdotool windowactivate --sync "$window" key alt+h
sleep 0.3
xdotool key Down Return
wait_window "Technical Support" || fail "&Technical Support showed no dialog"
sleep 0.5
import -window root "$out/dialogs.png"

# 7. "&Exit" from the keyboard.
xdotool windowactivate --sync "$window"
xdotool key alt+f
sleep 0.5
import -window root "$out/file-menu.png"
xdotool key e
wait_for_exit "&Exit"

# 8. The close box.
start_program
xdotool windowactivate --sync "$window"
xdotool key alt+F4
wait_for_exit "the close box"
echo "PASS"
