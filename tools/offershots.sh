#!/usr/bin/env bash
# Plays the offers in a 1280 x 720 window on a virtual display and writes
# docs/screenshots/offer_*.png: 1-1 to 1-5 are won headless first; then, in the window,
# the scripted player wins 1-6 and the starter pack opens (the run is held still for the
# picture); next, with the mouse, the menu's starter-pack icon, its panel, Buy and the
# store's confirmation; the next visit shows the timed pack that the purchase brings (a
# payer now) and opens it; and on a fresh folder 2-5 won by the scripted player opens the
# flash sale. Needs xvfb, xdotool, x11-apps (xwd) and python3-pil; the game needs none.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
SHOT_DISPLAY="${SHOT_DISPLAY:-39}"
. "$root/tools/windowlib.sh"

# Holds run $1 still once its log $2 has a line with $3, shoots $4 and lets it go on.
shoot_at() {
  for _ in $(seq 1 6000); do
    tail -c 100000 "$2" 2>/dev/null | grep -q "$3" && break
    sleep 0.02
  done
  sleep 0.05
  kill -STOP "$1"
  shot "$4"
  kill -CONT "$1"
}
# The game in the window on folder $1 past the title screen's Play, into the menu.
menu() {
  "$game" --data-dir "$1" --seconds 120 >/dev/null 2>&1 &
  run=$!
  sleep 7
  click 640 412 8
}

data=$(mktemp -d)
"$game" --headless --data-dir "$data" --autoplay --seconds 245 >/dev/null 2>&1

# 1-6 by the scripted player (a little slower than usual, for the picture).
"$game" --data-dir "$data" --play 1_6 --autoplay --set autoplay_delay=0.5 --seconds 120 >/dev/null 2>&1 &
run=$!
shoot_at $run "$data/log.txt" "Starter pack: opening" offer_starter_pack
sleep 2
kill $run; wait $run 2>/dev/null || true

menu "$data"
shot offer_starter_icon
click 1200 140 1.5           # the starter pack's icon: its panel
click 553 500 1              # Buy
shot offer_store
click 520 440 2              # the store's Buy
shot offer_bought
kill $run; wait $run 2>/dev/null || true

menu "$data"
click 1080 140 2.5           # the timed pack's icon
shot offer_timed_pack
kill $run; wait $run 2>/dev/null || true

fresh=$(mktemp -d)
"$game" --data-dir "$fresh" --play 2_5 --autoplay --set autoplay_delay=0.5 --seconds 120 >/dev/null 2>&1 &
run=$!
shoot_at $run "$fresh/log.txt" "Flash sale: opening" offer_flash_sale
kill $run; wait $run 2>/dev/null || true
