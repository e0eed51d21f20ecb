#!/usr/bin/env bash
# Plays the first screens in a 1280 x 720 window on a virtual display with the mouse and
# writes docs/screenshots: the title, 1-1 from the first tray tap to the win (the toaster
# toasting, then ready), the win panel, the restaurant panel and its level map scrolled,
# the main menu, the pause panel, and one level of each station family under the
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
click 640 560 6              # Continue: the main menu opens the restaurant panel
shot detail_panel
xdotool mousemove 440 300 mousedown 1 sleep 0.1 mousemove 440 330 sleep 0.1 mousemove 440 380 \
  sleep 0.1 mousemove 440 420 sleep 0.1 mouseup 1
sleep 1
shot level_map
click 1106 86 2              # close it
shot menu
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
