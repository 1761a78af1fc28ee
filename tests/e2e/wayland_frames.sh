#!/usr/bin/env bash
# The game window on Wayland itself shows the scene of now. Weston runs on the scenario's X display
# (its X11 backend, whose window takes the keys typed there and shows Weston's output), the game on
# it through Qt's Wayland plugin. Started by the keyboard, the formation marches as one block: in
# every shot of its first seconds the top row's first invader stands above the second row's, none
# left where it stood steps before (as Qt's Wayland backing store showed when flushed a rectangle
# at a time).
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/layout.sh"

e2e_start_display
runtime=$E2E_TMP/runtime
mkdir -p -m 700 "$runtime"
XDG_RUNTIME_DIR=$runtime "${E2E_BOUNDED[@]}" weston --backend=x11-backend.so --use-pixman --width=1000 --height=740 \
  --socket=wayland-frames --idle-time=0 >"$E2E_TMP/weston.log" 2>&1 &
E2E_PIDS+=($!)
e2e_until 20 test -S "$runtime/wayland-frames" || e2e_fail "Weston did not start: $(cat "$E2E_TMP/weston.log")"
e2e_until 20 test -n "$(wmctrl -l)" || e2e_fail "Weston's window did not show: $(cat "$E2E_TMP/weston.log")"
xdotool windowactivate "$(wmctrl -l | awk 'NR == 1 { print $1 }')"

env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-frames QT_QPA_PLATFORM=wayland \
  "${E2E_BOUNDED[@]}" "$E2E_GAME" >"$E2E_TMP/game.log" 2>&1 &
E2E_PIDS+=($!)

# How many pixels of a shot have the colour given.
pixels_of() { convert "$1" -fill black +opaque "#$2" -fill white -opaque "#$2" -format '%[fx:round(mean * w * h)]' info:; }
# The corner of the white pixels in a band of rows of a shot, as "X Y", none when it has none.
white_corner() {
  convert "$1" -crop "4000x$3+0+$2" -fill black +opaque white -trim info: 2>/dev/null \
    | awk '{ split($4, at, "+"); if ($3 != "1x1") print at[2], at[3] - 0 }'
}

# The start window's face shows; Tab takes the focus to OK and Space presses it.
screen=$E2E_TMP/screen.png
start_shown() { import -window root "$screen" && [ "$(pixels_of "$screen" f0f0f0)" -gt 20000 ]; }
e2e_until 20 start_shown || e2e_fail "no start window on Wayland"
xdotool key Tab
sleep 0.5
xdotool key space
ground_shown() { import -window root "$screen" && [ "$(pixels_of "$screen" $GROUND_COLOUR)" -gt 20000 ]; }
e2e_until 20 ground_shown || e2e_fail "no game window on Wayland"

# The ground's top left corner is the client area's (0, 440); the first row's top is at 67, the
# second's at 100, both 27 high, and both rows start 3020 twips from the left.
read -r ground_x ground_y <<<"$(convert "$screen" -fill black +opaque "#$GROUND_COLOUR" -fill white -opaque "#$GROUND_COLOUR" -trim info: \
  | awk '{ split($4, at, "+"); print at[2], at[3] }')"
top=$((ground_y - 440))
seen=0
for shot in 1 2 3 4 5 6; do
  sleep 0.3
  import -window root "$E2E_SHOTS/$E2E_NAME-$shot.png"
  first=$(white_corner "$E2E_SHOTS/$E2E_NAME-$shot.png" $((top + 67)) 27)
  second=$(white_corner "$E2E_SHOTS/$E2E_NAME-$shot.png" $((top + 100)) 27)
  # A step down at the edge leaves the first band empty, and at the left edge the window's side
  # cuts the sprites, each row's differently: such a shot cannot tell.
  [ -n "$first" ] && [ -n "$second" ] || continue
  read -r first_x _ <<<"$first"
  read -r second_x _ <<<"$second"
  [ $((second_x - ground_x)) -ge 12 ] || continue
  offset=$((first_x - second_x))
  [ "${offset#-}" -le 3 ] || e2e_fail "shot $shot: the top row starts at x $first_x, the row below at $second_x (ground at $ground_x $ground_y)"
  seen=$((seen + 1))
done
[ "$seen" -ge 3 ] || e2e_fail "only $seen shots showed both rows"
e2e_log "on Wayland, $seen shots of the formation in its first seconds: the rows start together"
