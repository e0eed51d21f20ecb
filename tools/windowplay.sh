#!/bin/bash
# Plays the game in its window on a display (DISPLAY, default :99, e.g. an Xvfb) with
# mouse clicks at set times, then writes the last frame:
#   tools/windowplay.sh DATA_DIR SECONDS OUT.png "T X Y" ...
# clicks the window point (X, Y) T real seconds after the start.
D=$1; S=$2; OUT=$3; shift 3
export DISPLAY=${DISPLAY:-:99}
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/build/tolvenari" --data-dir $D --seconds $S --screenshot $OUT > $D/run.out 2>&1 &
PID=$!
sleep 1
WID=$(xdotool search --sync --onlyvisible --pid $PID 2>/dev/null | head -1)
T0=$(date +%s.%N)
for c in "$@"; do
  set -- $c
  while (( $(echo "$(date +%s.%N) - $T0 < $1" | bc) )); do sleep 0.05; done
  if [ -n "$WID" ]; then xdotool mousemove --window $WID $2 $3 click 1; else xdotool mousemove $2 $3 click 1; fi
done
wait $PID
