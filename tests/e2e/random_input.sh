#!/usr/bin/env bash
# Random real input: pointer moves, clicks and keys go through the X server (XTest) to the real
# program under Xvfb with openbox, in batches drawn from a seed. After every batch, from outside:
# the program runs, its window "Setup" is on the screen, and no popup or dialog title is on the
# screen more than once. At the end File > Exit ends the program with code 0.
#
# The input never ends the program on purpose, so any end before the last step is a fault: no
# click lands on the card form's title bar or menu bar, no Alt+F4, Alt+F or F10 is sent, and the
# menus open only from the keyboard (Alt+S, Alt+H), each followed by Down keys and Return, or by
# Esc Esc, and never by Left or Right: the File menu and its Exit stay out of reach. Closing a
# popup or dialog by its close box is fair input.
#
# random_input.sh SETTINGS_BINARY OUTPUT_DIR [SECONDS [SEED]]
set -euo pipefail
program_path=$1
out=$2
seconds=${3:-20}
seed=${4:-$(date +%s)}
here=$(dirname "$0")
mkdir -p "$out"
. "$here/../../scripts/virtual-display.sh"
. "$here/windows.sh"
start_virtual_display 1024 768

echo "seed $seed, $seconds s"
: >"$out/actions.log"
RANDOM=$seed
batch=0
actions=()

# The popups' titles come from the circles of the stored layout, the dialogs' are fixed.
titles=("Instructions for Settings utility" "Technical Support")
while IFS= read -r title; do titles+=("$title"); done < <(
  sed -n "s/^ *Title = '\(.*\)'$/\1/p" "$here/../../app/template.layout" | tr -d '&' | sort -u)

"$program_path" >"$out/program.log" 2>&1 &
program=$!
trap 'kill $program 2>/dev/null || true; kill $display_pids 2>/dev/null || true' EXIT

ended=""
fail() {
  echo "FAIL (seed $seed, batch $batch): $*" >&2
  if [ ${#actions[@]} -gt 0 ]; then echo "the batch: ${actions[*]}" >&2; fi
  import -window root "$out/failure.png" 2>/dev/null || true
  if [ -z "$ended" ] && ! kill -0 "$program" 2>/dev/null; then
    local code=0
    wait "$program" || code=$?
    echo "the program ended with code $code" >&2
    ended=yes
  fi
  [ -z "$ended" ] || { echo "its last words:" >&2; tail -n 40 "$out/program.log" >&2; }
  echo "rerun: $0 $program_path $out $seconds $seed" >&2
  exit 1
}

eventually 30 window_shown Setup || fail "no window titled Setup"
window=$(window_named Setup)
read -r X Y WIDTH HEIGHT < <(geometry "$window")
# Clicks stay below the menu bar of the card form (TFrameMetrics::MenuBar high).
top=$((Y + 19 + 2))
echo "card form client at $X,$Y size ${WIDTH}x$HEIGHT; titles: ${titles[*]}"

# A point: anywhere on the card form below its menu bar, about the photograph in its middle, or
# inside a popup or dialog that is up. Each draws the same numbers whatever is up, so a seed
# gives the same input on every run.
point() {
  local kind=$((RANDOM % 3)) which=$RANDOM a=$RANDOM b=$RANDOM
  px_=$((X + a % WIDTH)) py_=$((Y + b % HEIGHT))
  if [ $kind -eq 1 ]; then
    px_=$((X + WIDTH / 2 - 220 + a % 440)) py_=$((Y + HEIGHT / 2 - 220 + b % 440))
  elif [ $kind -eq 2 ] && [ ${#popups[@]} -gt 0 ]; then
    local x y w h
    read -r x y w h < <(geometry "${popups[$((which % ${#popups[@]}))]}") || true
    if [ "${w:-0}" -gt 0 ] && [ "${h:-0}" -gt 0 ]; then px_=$((x + a % w)) py_=$((y + b % h)); fi
  fi
  [ $py_ -ge $top ] || py_=$top
}

keys=(Tab shift+Tab Return Escape space Up Down Left Right Home End BackSpace Delete
      a b c d e f x 0 1 2 3 4 7 9 F1 shift+Down shift+End ctrl+a ctrl+z)

# One random action as xdotool commands, appended to the batch.
action() {
  local choice=$((RANDOM % 100))
  if [ $choice -lt 40 ]; then
    point
    actions+=(mousemove "$px_" "$py_")
  elif [ $choice -lt 62 ]; then
    point
    actions+=(mousemove "$px_" "$py_" click 1)
  elif [ $choice -lt 70 ]; then
    point
    actions+=(mousemove "$px_" "$py_" click --repeat 2 --delay 80 1)
  elif [ $choice -lt 74 ]; then
    point
    actions+=(mousemove "$px_" "$py_" click $((RANDOM % 2 == 0 ? 3 : 2)))
  elif [ $choice -lt 95 ]; then
    actions+=(key "${keys[$((RANDOM % ${#keys[@]}))]}")
  else
    local menu=$((RANDOM % 2 == 0 ? 1 : 0)) downs=$((RANDOM % 5))
    actions+=(key "$([ $menu -eq 1 ] && echo alt+s || echo alt+h)")
    for _ in $(seq $downs); do actions+=(key Down); done
    if [ $((RANDOM % 2)) -eq 0 ]; then actions+=(key Return); else actions+=(key Escape key Escape); fi
  fi
}

check() {
  kill -0 "$program" 2>/dev/null || fail "the program ended"
  window_shown Setup || fail "the window Setup is gone"
  local title count
  for title in "${titles[@]}"; do
    count=$(windows_named "$title" | wc -l)
    [ "$count" -le 1 ] || fail "\"$title\" is on the screen $count times"
  done
}

# The help dialog comes by itself at start-up: the first batch meets it.
eventually 20 window_shown "Instructions for Settings utility" || fail "the help dialog did not come"
start=$SECONDS
while [ $((SECONDS - start)) -lt "$seconds" ]; do
  batch=$((batch + 1))
  popups=()
  for title in "${titles[@]}"; do while read -r id; do [ -n "$id" ] && popups+=("$id"); done < <(windows_named "$title"); done
  actions=()
  for _ in $(seq 25); do action; done
  echo "batch $batch: ${actions[*]}" >>"$out/actions.log"
  xdotool "${actions[@]}" || fail "xdotool refused the batch"
  # The program takes in the batch; what it shows then is what is checked.
  sleep 0.3
  check
  # A look at the screen mid-run, for a person.
  [ "$batch" -ne 3 ] || import -window root "$out/batch3.png"
done
echo "$batch batches sent"

# File > Exit: a menu or popup that holds the keyboard lets go first.
actions=()
xdotool key Escape key Escape
xdotool windowactivate --sync "$window" 2>/dev/null || true
xdotool key alt+f
eventually 10 menu_shown || fail "Alt+F opened no File menu"
xdotool key Return
eventually 30 eval '! kill -0 $program 2>/dev/null' || fail "File > Exit did not end the program"
code=0
wait "$program" || code=$?
ended=yes
[ "$code" -eq 0 ] || fail "File > Exit ended the program with code $code"
echo "PASS"
