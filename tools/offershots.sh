#!/usr/bin/env bash
# Plays the offers in a 1280 x 720 window on a virtual display and writes
# docs/screenshots/offer_*.png: 1-1 to 1-5 are won headless first; then, in the window,
# the scripted player wins 1-6 and the starter pack opens (the run is held still for the
# picture); the menu's starter-pack icon, its panel and the store's confirmation are
# clicked with the mouse and the pack is bought; the next visit shows the timed pack the
# purchase brings (a payer now); and 2-5 won by the scripted player opens the flash sale.
# Needs xvfb, xdotool, x11-apps (xwd) and python3-pil; the game itself needs none of them.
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
click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.3}"; }
# Holds the run still once its log has a line with $2, shoots $3, and lets it go on.
shoot_at() {
  local run=$1 text=$2 name=$3 log=$4
  for _ in $(seq 1 1200); do
    grep -q "$text" "$log" 2>/dev/null && break
    sleep 0.05
  done
  sleep 0.25
  kill -STOP "$run"
  shot "$name"
  kill -CONT "$run"
}

data=$(mktemp -d)
"$game" --headless --data-dir "$data" --autoplay --seconds 245 >/dev/null 2>&1

# 1-6 in the window; the starter pack opens after the win.
"$game" --data-dir "$data" --play 1_6 --autoplay --seconds 120 >/dev/null 2>&1 &
run=$!
shoot_at $run "Starter pack: opening" offer_starter_pack "$data/log.txt"
sleep 3
kill $run; wait $run 2>/dev/null || true

# The menu again, with the mouse: the icon, its panel, Buy and the store's confirmation.
"$game" --data-dir "$data" --seconds 120 >/dev/null 2>&1 &
run=$!
sleep 8
click 1200 140 1.5           # the starter pack's icon
shot offer_starter_icon
click 553 497 1              # Buy
shot offer_store
click 560 450 0.6            # the store's Buy
shot offer_bought
kill $run; wait $run 2>/dev/null || true

# The next visit: a payer now, the timed pack's icon; its panel.
"$game" --data-dir "$data" --seconds 120 >/dev/null 2>&1 &
run=$!
sleep 8
click 1080 140 1.5           # the timed pack's icon
shot offer_timed_pack
kill $run; wait $run 2>/dev/null || true

# 2-5 in the window; the flash sale opens after the win.
fresh=$(mktemp -d)
"$game" --data-dir "$fresh" --play 2_5 --autoplay --seconds 120 >/dev/null 2>&1 &
run=$!
shoot_at $run "Flash sale: opening" offer_flash_sale "$fresh/log.txt"
kill $run; wait $run 2>/dev/null || true
