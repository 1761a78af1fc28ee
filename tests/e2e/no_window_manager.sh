#!/usr/bin/env bash
# On an X display with no window manager, nobody frames the windows: the start window's client
# area stands at its place, and the game window's client area is its outer rectangle less the
# frame the game assumes (4-pixel borders, a 24-pixel caption bar), so that what the game parks
# below the client area (the enemy shots, at y = 8500 twips) stays out of view.
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/layout.sh"

e2e_start_x_server
export DISPLAY=$E2E_X_DISPLAY XAUTHORITY=/dev/null
unset WAYLAND_DISPLAY
e2e_start_game

# "X Y WIDTH HEIGHT" of a window's client area on the screen.
client_area() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }'
}

start=$(e2e_wait_window "$START_TITLE")
e2e_shoot_still "$start" start-window >/dev/null
area=$(e2e_still client_area "$start")
e2e_log "the start window's client area: $area"
# 3360 x 3225 twips at (1380, 1590).
[ "$area" = "92 106 224 215" ] || e2e_fail "the start window's client area is $area, not 92 106 224 215"

e2e_click "$start" $START_OK_X $START_OK_Y
game=$(e2e_wait_window "$GAME_TITLE")
area=$(e2e_still client_area "$game")
shot=$(e2e_shoot_game_window "$game")
e2e_log "the game window's client area: $area"
# 11520 x 8000 twips at (200, 500) are 768 x 534 pixels at (13, 33); less the assumed frame.
[ "$area" = "17 57 760 506" ] || e2e_fail "the game window's client area is $area, not 17 57 760 506"
# The ground reaches the bottom of the client area, and nothing parked shows on it.
bottom=$(convert "$shot" -crop "x1+0+$(($(convert "$shot" -format %h info:) - 1))" +repage -format %c histogram:info:-)
if grep -qi '#FFFFFF' <<<"$bottom"; then
  e2e_fail "white marks at the bottom of the ground: $(tr -s ' \n' ' ' <<<"$bottom")"
fi
e2e_expect_pixel "$shot" 380 505 ffc080 "the ground at the bottom of the client area"
e2e_game_running || e2e_fail "the game ended"
