#!/usr/bin/env bash
# Runs the real program under Xvfb with openbox: the card form opens titled "Setup" over the
# whole screen with the photograph in its middle; "&Exit" from the keyboard and the close box
# each end it with exit code 0.
# card_form.sh SETTINGS_BINARY OUTPUT_DIR
set -euo pipefail
program_path=$1
out=$2
mkdir -p "$out"
here=$(dirname "$0")
. "$here/../../scripts/virtual-display.sh"
. "$here/windows.sh"
start_virtual_display 1024 768

start_program() {
  "$program_path" &
  program=$!
  wait_window Setup 20 || fail "no window titled Setup"
  window=$(window_named Setup)
  # Maximised by the window manager once it spans the screen.
  eventually 10 eval '[ "$(geometry "$window" | cut -d " " -f 3)" = 1024 ]' || true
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
menu=19

# The help dialog comes by itself, centred over the card form, scaled for a 1024 by 768
# screen: client 390 by 177.
wait_window "Instructions for Settings utility" || fail "the help dialog did not come by itself"
help=$(window_named "Instructions for Settings utility")
help_sized() { read -r _ _ HW HH < <(geometry "$help"); [ "$HW" -eq 390 ] && [ "$HH" -eq 177 ]; }
eventually 5 help_sized || true
set -- $(geometry "$help")
echo "help dialog at $1,$2 size ${HW}x$HH"
[ "$HW" -eq 390 ] && [ "$HH" -eq 177 ] || fail "the help dialog is ${HW}x$HH, not 390x177"
[ $(($1 + HW / 2 - 512)) -ge -20 ] && [ $(($1 + HW / 2 - 512)) -le 20 ] || fail "the help dialog is not centred across"
[ $(($2 + HH / 2 - 384)) -ge -40 ] && [ $(($2 + HH / 2 - 384)) -le 40 ] || fail "the help dialog is not centred down"
# The header names the card in black across the top of the card form.
header_shown() {
  import -window root "$out/help.png"
  dark=$(convert "$out/help.png" -crop "${WIDTH}x34+$X+$((Y + menu))" +repage -threshold 50% -negate -format "%[fx:mean]" info:)
  awk -v d="$dark" 'BEGIN { exit !(d > 0.02) }'
}
eventually 5 header_shown || fail "no header text at the top of the card form"
# Esc works as Start: the dialog goes and the first circle's popup opens, pinned.
xdotool windowactivate --sync "$help" key Escape
wait_gone "Instructions for Settings utility" || fail "Esc did not hide the help dialog"
wait_window "Base Address" || fail "Start did not open the Base Address popup"
import -window root "$out/started.png"
xdotool windowactivate --sync "$(window_named "Base Address")" key alt+F4
wait_gone "Base Address" || fail "the popup opened by Start was not pinned"

# Below the header, the non-white content of the client area is the 400 by 400 photograph.
top=$((menu + 40))
eventually 5 photograph_measured 400 || true
echo "photograph at $px,$py size ${w}x$h in the client area"
[ "$w" -eq 400 ] && [ "$h" -eq 400 ] || fail "the photograph is ${w}x$h, not 400x400"
centre_x=$(((WIDTH - 400) / 2))
[ $((px - centre_x)) -ge -8 ] && [ $((px - centre_x)) -le 8 ] || fail "the photograph is not centred across ($px)"
[ "$(pixel $((X + 5)) $((Y + HEIGHT / 2)))" = "FFFFFF" ] || fail "the form is not white beside the photograph"
[ "$(pixel $((X + px + 200)) $((Y + menu + py + 200)))" != "FFFFFF" ] || fail "no photograph in the middle"

# 2. The circles: hovering "&Base Address" opens its popup where BasePanel was laid out,
# moved as far as the board moved; leaving closes it; a click keeps it.
board_x=$((X + px)) board_y=$((Y + menu + py))
read -r base_x base_y < <(circle_centre BaseHighlight)
read -r irq_x irq_y < <(circle_centre IRQHighlight)
xdotool mousemove $((board_x + base_x)) $((board_y + base_y))
wait_window "Base Address" || fail "hovering the base address circle opened no popup"
# The board stood at 158,18 in the stored layout, the panel at 278,280.
expect_x=$((px + 278 - 158)) expect_y=$((py + 280 - 18))
popup_placed() {
  read -r popup_x popup_y _ < <(geometry "$(window_named "Base Address")")
  [ $((popup_x - expect_x)) -ge -10 ] && [ $((popup_x - expect_x)) -le 30 ] &&
    [ $((popup_y - expect_y)) -ge -10 ] && [ $((popup_y - expect_y)) -le 40 ]
}
eventually 5 popup_placed || true
import -window root "$out/hover-base.png"
set -- "$popup_x" "$popup_y"
echo "popup client at $1,$2; the panel's place moved with the board: $expect_x,$expect_y"
[ $(($1 - expect_x)) -ge -10 ] && [ $(($1 - expect_x)) -le 30 ] || fail "the popup is not where the panel was laid out (x $1)"
[ $(($2 - expect_y)) -ge -10 ] && [ $(($2 - expect_y)) -le 40 ] || fail "the popup is not where the panel was laid out (y $2)"
xdotool mousemove $((board_x + 380)) $((board_y + 20))
wait_gone "Base Address" || fail "moving away did not close the popup"
xdotool mousemove $((board_x + base_x)) $((board_y + base_y))
wait_window "Base Address" || fail "hovering again opened no popup"
xdotool click 1
xdotool mousemove $((board_x + 380)) $((board_y + 20))
# Once the IRQ circle's popup comes and goes with the mouse, the program has seen the mouse
# leave the pinned one.
xdotool mousemove $((board_x + irq_x)) $((board_y + irq_y))
wait_window "IRQ Level" || fail "hovering the IRQ circle opened no popup"
xdotool mousemove $((board_x + 380)) $((board_y + 20))
wait_gone "IRQ Level" || fail "moving away did not close the IRQ Level popup"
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
  eventually 5 menu_shown || fail "Alt+S opened no menu"
  [ $entry -eq 0 ] && import -window root "$out/settings-menu.png"
  for _ in $(seq $entry); do xdotool key Down; done
  xdotool key Return
  wait_window "$title" || fail "entry $((entry + 1)) of Settings did not open \"$title\""
  entry=$((entry + 1))
done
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
# grey when open, maroon when closed. Each look takes the screen anew.
jumper_at() {  # WINDOW LEFT TOP
  set -- $(geometry "$1") "$2" "$3"
  import -window root "$out/options.png"
  convert "$out/options.png" -format "%[hex:p{$(($1 + $5 + 9)),$(($2 + $6 + 29))}]" info:
}
jumper_drawn() { [ "$(jumper_at "$1" "$2" "$3")" = "$4" ]; }  # WINDOW LEFT TOP COLOUR
# The eight address jumpers drawn in one colour; the first that is not stays in $odd.
address_jumpers() {  # WINDOW COLOUR
  for odd in 2 3 4 5 6 7 8 9; do jumper_drawn "$1" $((17 * odd - 16)) 79 "$2" || return 1; done
}
focus_popup() { xdotool windowactivate --sync "$(window_named "$1")"; }
click_in() {  # WINDOW X Y
  set -- $(geometry "$1") "$2" "$3"
  xdotool mousemove $(($1 + $5)) $(($2 + $6)) click 1
}
base=$(window_named "Base Address")
focus_popup "Base Address"
click_in "$base" 76 22
xdotool key Home shift+End
xdotool type --delay 80 "3fc"
eventually 5 address_jumpers "$base" 808080 || fail "after typing 3fc the jumper A $odd is not drawn open"
cp "$out/options.png" "$out/base-3fc.png"

xdotool key Home shift+End
xdotool type --delay 80 "0"
eventually 5 address_jumpers "$base" 800000 || fail "after typing 0 the jumper A $odd is not drawn closed"

# The IRQ and filter popups are still open, pinned from the menu.
wait_window "IRQ Level" || fail "the pinned IRQ Level popup closed"
irq=$(window_named "IRQ Level")
focus_popup "IRQ Level"
click_in "$irq" 80 23
xdotool key Down Down Down Down
eventually 5 jumper_drawn "$irq" 175 79 800000 || fail "picking IRQ5 did not close the fourth jumper of the row"
jumper_drawn "$irq" 121 79 808080 || fail "picking IRQ5 left the first jumper closed"
cp "$out/options.png" "$out/irq5.png"

wait_window "Manual Filter Selection" || fail "the pinned filter popup closed"
filter=$(window_named "Manual Filter Selection")
focus_popup "Manual Filter Selection"
click_in "$filter" 24 72
eventually 5 jumper_drawn "$filter" 162 64 800000 || fail "ticking Filter 3 did not close FJ3"
# Clicking FJ6 ticks "Filter 6": its box then looks as the ticked "Filter 3" does, not as "Filter 7".
click_in "$filter" 225 81
box() {  # WINDOW TOP: the mean of the check box square
  set -- $(geometry "$1") "$2"
  convert "$out/options.png" -crop "12x12+$(($1 + 17))+$(($2 + $5 + 3))" -format "%[fx:mean]" info:
}
filter6_ticked() {
  import -window root "$out/options.png"
  ticked=$(box "$filter" 64) filter6=$(box "$filter" 112) clear=$(box "$filter" 128)
  awk -v a="$filter6" -v t="$ticked" -v c="$clear" 'BEGIN { exit !((a - t) ^ 2 < (a - c) ^ 2) }'
}
eventually 5 filter6_ticked || true
echo "check box squares: ticked $ticked, Filter 6 $filter6, clear $clear"
filter6_ticked || fail "clicking FJ6 did not tick Filter 6"
eventually 5 jumper_drawn "$filter" 216 64 800000 || fail "FJ6 is not drawn closed after its click"
cp "$out/options.png" "$out/filters.png"

# 6. The Help menu shows both dialogs; "&Exit" still ends the program with every dialog open.
xdotool windowactivate --sync "$window" key alt+h
eventually 5 menu_shown || fail "Alt+H opened no menu"
xdotool key Return
wait_window "Instructions for Settings utility" || fail "H&ow to use this program showed no help"
xdotool windowactivate --sync "$window" key alt+h
eventually 5 menu_shown || fail "Alt+H opened no menu"
xdotool key Down Return
wait_window "Technical Support" || fail "&Technical Support showed no dialog"
import -window root "$out/dialogs.png"

# 7. "&Exit" from the keyboard.
xdotool windowactivate --sync "$window"
xdotool key alt+f
eventually 5 menu_shown || fail "Alt+F opened no menu"
import -window root "$out/file-menu.png"
xdotool key e
wait_for_exit "&Exit"

# 8. The close box, once start-up is over: the help dialog would take the keys when it comes.
start_program
wait_window "Instructions for Settings utility" || fail "the help dialog did not come by itself"
xdotool windowactivate --sync "$window"
xdotool key alt+F4
wait_for_exit "the close box"
echo "PASS"
