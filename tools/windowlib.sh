# What the window-shot scripts share (sourced, not run): a virtual display of 1280 x 720
# (":$SHOT_DISPLAY"), the game and the pictures' folder, a picture of the whole display and a
# mouse click. The caller sets root and SHOT_DISPLAY first.
game="$root/build/tolvenari"
out="$root/docs/screenshots"
display=":$SHOT_DISPLAY"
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
