#!/usr/bin/env bash
# Plays three tutorial levels in the window on a virtual display, tapping each panel's
# button with the mouse, and writes docs/screenshots/tutorial_*.png: the lobster chain
# (5-1: order, holder, station, topping, serve), the burger chain (9-1) and the chicken
# and hau chain (4-1, two customers). Needs xvfb, xdotool, x11-apps (xwd) and python3-pil.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
SHOT_DISPLAY="${SHOT_DISPLAY:-39}"
. "$root/tools/windowlib.sh"
ok() {  # the shown panel's button, then the delay before the next panel
  xdotool mousemove 640 357 click 1
  sleep "$1"
}
play() {  # play LEVEL SECONDS: the level in the window, on a fresh record
  "$game" --data-dir "$(mktemp -d)" --play "$1" --seconds "$2" >/dev/null 2>&1 &
  run=$!
  sleep 6
}
stop() { kill $run; wait $run 2>/dev/null || true; }

play 5_1 40                      # the lobster: a hold-and-burn station and its topping
shot tutorial_lobster_order
ok 0.8; ok 5; shot tutorial_lobster_station
ok 0.8; shot tutorial_lobster_topping
ok 0.6; ok 1.5; shot tutorial_lobster_started
stop

play 9_1 40                      # the burger: bun, steak, grill, serve
ok 0.8; shot tutorial_burger_bun
ok 0.8; ok 5; ok 0.8; shot tutorial_burger_serve
stop

play 4_1 50                      # chicken, then hau for the second customer
ok 0.8; ok 7; ok 7; shot tutorial_hau_second_order
ok 0.8; ok 7.5; shot tutorial_hau_second_serve
stop
