#!/usr/bin/env bash
# Plays three tutorial levels in the window on a virtual display, tapping each panel's
# button with the mouse, and writes docs/screenshots/tutorial_*.png: the lobster chain
# (5-1: order, holder, station, topping, serve), the burger chain (9-1) and the chicken
# and hau chain (4-1, two customers). Needs xvfb, xdotool, x11-apps (xwd) and python3-pil.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="$root/build/tolvenari"
out="$root/docs/screenshots"
display=":${SHOT_DISPLAY:-39}"
mkdir -p "$out"
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb' EXIT
export DISPLAY="$display" SDL_AUDIODRIVER=dummy
sleep 1

shot() {  # the whole display, as docs/screenshots/$1.png
  xwd -root -silent | /usr/bin/python3 -c '
import struct, sys
from PIL import Image
data = sys.stdin.buffer.read()
h = struct.unpack(">25I", data[:100])
off = h[0] + h[19] * 12
Image.frombuffer("RGB", (h[4], h[5]), data[off:off + h[12] * h[5]], "raw",
                 "BGRX" if h[7] == 0 else "XRGB", h[12], 1).save(sys.argv[1])' "$out/$1.png"
}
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
