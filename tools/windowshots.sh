#!/usr/bin/env bash
# Plays the first screens in a 1280 x 720 window on a virtual display with the mouse and
# writes docs/screenshots: the title, 1-1 from the first tray tap to the win (the toaster
# toasting, then ready), the win panel, the restaurant panel and its level map scrolled,
# the main menu, the gameplay tips (the Play pointer, the level-start and new-dish tips, the
# burned toast thrown away), the pause panel, and one level of each station family under the
# scripted player. Needs xvfb, xdotool, x11-apps (xwd) and python3-pil; the game itself
# needs none of them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
SHOT_DISPLAY="${SHOT_DISPLAY:-38}"
. "$root/tools/windowlib.sh"
serve_toast() {  # bread tray, wait, toaster, (jam), plate
  click 165 600 3.0; click 121 405; [ "$1" = jam ] && click 323 600; click 496 405 0.4
}

data=$(mktemp -d)
"$game" --data-dir "$data" --seconds 300 >/dev/null 2>&1 &
run=$!
sleep 6
click 792 512 1.5            # consent: Agree
shot title
click 640 412 9              # Play: level 1-1
click 165 600 1              # the bread tray
shot level_toasting
sleep 2.5
shot level_ready
click 121 405; click 496 405 0.4
for i in $(seq 1 12); do
  serve_toast "$([ $((i % 2)) = 0 ] && echo jam || echo plain)"
  [ "$i" = 4 ] && shot level
done
sleep 2
shot win
click 640 560 8              # Continue: the menu opens the restaurant panel on level 1-2, and
shot tip_play_pointer        # 3 s later the Play tip points at Play
click 906 566 6              # the pointer presses Play: level 1-2 starts
shot tip_play_pressed
kill $run
wait $run 2>/dev/null || true

# The restaurant panel, its level map and the menu, on a record past the Play tip: the
# scripted player wins 1-1 and 1-2 headless first.
data=$(mktemp -d)
"$game" --headless --data-dir "$data" --autoplay --seconds 95 >/dev/null 2>&1
"$game" --data-dir "$data" --seconds 120 >/dev/null 2>&1 &
run=$!
sleep 6
click 640 412 8              # Play: the main menu
click 325 432 3              # Restaurant 1: its panel opens on the level map
shot detail_panel
xdotool mousemove 440 300 mousedown 1 sleep 0.1 mousemove 440 330 sleep 0.1 mousemove 440 380 \
  sleep 0.1 mousemove 440 420 sleep 0.1 mouseup 1
sleep 1
shot level_map
click 1106 86 2              # close it
shot menu
kill $run
wait $run 2>/dev/null || true

# The gameplay tips: 1-11 opens with its no-burn and time-limit tips, both tapped away, and
# shows the tip of a new dish when it is first ordered; in 1-2 a toast left on the
# toaster burns, and two quick taps on the toaster throw it away.
"$game" --data-dir "$(mktemp -d)" --seed 1 --play 1_11 --seconds 40 >/dev/null 2>&1 &
run=$!
sleep 7
shot tip_level_start
click 640 600 1
click 640 600 1
click 165 600 0.5            # the bread tray: a toast for the first order
sleep 17
shot tip_food
kill $run
wait $run 2>/dev/null || true
"$game" --data-dir "$(mktemp -d)" --seed 1 --play 1_2 --seconds 60 >/dev/null 2>&1 &
run=$!
sleep 6
click 165 600 25             # the bread tray, then the toast is left to burn
shot tip_toss
xdotool mousemove 121 405 click --repeat 2 --delay 120 1
sleep 1
shot tip_tossed
kill $run
wait $run 2>/dev/null || true

# The pause panel, tapped by the scripted player in a level of its own.
"$game" --data-dir "$(mktemp -d)" --play 1_2 --autoplay --set autoplay_pause_at=8 --seconds 16 \
  --screenshot "$out/pause.png" >/dev/null 2>&1

# One level of each station family, played by the scripted player in the window.
for chapter in 2 3 4 5 6 8 9 11 17 51; do
  "$game" --data-dir "$(mktemp -d)" --play "${chapter}_5" --autoplay --seconds 24 \
    --screenshot "$out/restaurant_$chapter.png" >/dev/null 2>&1
done
