#!/usr/bin/env bash
# At every scale factor the windows' client areas are their twips at that scale (twice as many
# device pixels at scale 2), and a window that would not fit on its screen is moved, never
# resized, so that its title bar and as much of it as fits are on the screen. One desktop per row.
# Usage: window_on_screen.sh GAME SHOT_FOLDER [SECONDS]
set -euo pipefail

# screen, scale factor, then where the start window's and the game window's client areas are and
# how large, in device pixels. Openbox frames a window with 1 pixel at the sides, a 20-pixel title
# bar and a 5-pixel handle.
rows=(
  "1280x1024 1 92,106 224x215 14,53 766x509"       # room for everything
  "2560x1600 2 184,212 448x430 28,106 1532x1018"   # the same, doubled
  "640x480 1 92,106 224x215 1,20 766x509"          # the game window is larger than the screen
  "1280x1024 2 184,212 448x430 2,20 1532x1018"     # and doubled (moved by whole logical pixels)
)

if [ $# -lt 4 ]; then
  for row in "${rows[@]}"; do
    bash "$0" "$1" "$2" "${3:-60}" "$row" || exit 1
  done
  exit 0
fi

source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/layout.sh"
read -r screen scale start_at start_size game_at game_size <<<"$4"
E2E_NAME="window_on_screen-$screen-scale-$scale"

# The client area as "X,Y WIDTHxHEIGHT" in device pixels of the screen.
client_rect() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF }
    END { print x "," y " " w "x" h }'
}
is_at() { [ "$(client_rect "$1")" = "$2" ]; }
# The title bar is on the screen: the frame's top left corner is not above or left of it.
expect_title_bar_shown() {
  local window=$1 what=$2 left top extents
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //')
  IFS=', ' read -r frame_left _ frame_top _ <<<"$extents"
  IFS=', ' read -r left top _ <<<"$(client_rect "$window" | tr ' ' ',')"
  [ $((left - frame_left)) -ge 0 ] && [ $((top - frame_top)) -ge 0 ] \
    || e2e_fail "$what: the frame ($extents) of the client area at $left,$top starts off the screen"
}

E2E_SCREEN=${screen}x24
e2e_start_display
export QT_SCALE_FACTOR=$scale
e2e_start_game
start=$(e2e_wait_window "$START_TITLE")
e2e_until 5 is_at "$start" "$start_at $start_size" \
  || e2e_fail "the start window's client area is $(client_rect "$start"), not $start_at $start_size"
expect_title_bar_shown "$start" "the start window"
sleep 0.5
e2e_click "$start" $((scale * START_OK_X)) $((scale * START_OK_Y))
game=$(e2e_wait_window "$GAME_TITLE")
e2e_until 5 is_at "$game" "$game_at $game_size" \
  || e2e_fail "the game window's client area is $(client_rect "$game"), not $game_at $game_size"
expect_title_bar_shown "$game" "the game window"
# It stays there once the game has taken over where it is.
sleep 1
is_at "$game" "$game_at $game_size" || e2e_fail "the game window went on to $(client_rect "$game")"
e2e_shoot_screen screen >/dev/null
e2e_log "the game window's client area: $(client_rect "$game")"
