#!/usr/bin/env bash
# The game window keeps whatever rectangle the player gives it: resized, it stays that size however
# often the game takes the new rectangle over; maximised, it stays maximised; given back its size,
# it has it to the pixel. Nothing creeps, however often the player does it.
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/layout.sh"

# The client area as "LEFTxTOP WIDTHxHEIGHT" in screen pixels, and whether the window manager has
# it maximised.
client_rect() {
  xwininfo -id "$GAME_WINDOW" | awk '
    /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF }
    END { print x "x" y " " w "x" h }'
}
maximised() { xprop -id "$GAME_WINDOW" _NET_WM_STATE | grep -q "_NET_WM_STATE_MAXIMIZED_VERT.*_NET_WM_STATE_MAXIMIZED_HORZ\|_NET_WM_STATE_MAXIMIZED_HORZ.*_NET_WM_STATE_MAXIMIZED_VERT"; }
not_maximised() { ! maximised; }
size_is() { [ "$(client_rect | cut -d' ' -f2)" = "$1" ]; }
rect_is() { [ "$(client_rect)" = "$1" ]; }

# The game takes a rectangle over once it has been still for a moment; after this long it has.
still() { sleep 1; }

maximise() { wmctrl -i -r "$GAME_WINDOW" -b add,maximized_vert,maximized_horz; }
restore() { wmctrl -i -r "$GAME_WINDOW" -b remove,maximized_vert,maximized_horz; }

# Maximised, the window stays so, with the same rectangle each time; restored, it is back exactly
# where and as large as it was.
expect_maximise_round_trip() {
  local what=$1 before maximised_rect="" round now
  before=$(client_rect)
  for round in 1 2 3; do
    maximise
    e2e_until 5 maximised || e2e_fail "$what, round $round: the window manager did not maximise the window"
    still
    maximised || e2e_fail "$what, round $round: the window did not stay maximised ($(client_rect))"
    now=$(client_rect)
    [ -n "$maximised_rect" ] || maximised_rect=$now
    [ "$now" = "$maximised_rect" ] || e2e_fail "$what, round $round: maximised to $now, not $maximised_rect as before"
    restore
    e2e_until 5 not_maximised || e2e_fail "$what, round $round: the window stayed maximised"
    still
    now=$(client_rect)
    [ "$now" = "$before" ] || e2e_fail "$what, round $round: restored to $now, not $before"
  done
  e2e_log "$what: maximised to $maximised_rect and restored to $before, three times"
}

e2e_start_one_player_game
e2e_until 5 size_is 766x509 || e2e_fail "the game window opened at $(client_rect), not 766x509"
still
level_rect=$(client_rect)
e2e_log "the level's rectangle: $level_rect"

expect_maximise_round_trip "as the level placed it"

# Resized by the player, the window keeps the size given, and maximising it takes nothing off.
for size in 1200x800 766x509 640x400 1000x700; do
  xdotool windowsize "$GAME_WINDOW" "${size%x*}" "${size#*x}"
  e2e_until 5 size_is "$size" || e2e_fail "resized to $size, the window is $(client_rect)"
  still
  still
  size_is "$size" || e2e_fail "resized to $size, the window crept to $(client_rect)"
  e2e_log "resized to $size: still $(client_rect)"
done
expect_maximise_round_trip "resized to 1000x700"

# Moved, it stays where it was put.
before=$(client_rect)
xdotool windowmove "$GAME_WINDOW" 100 120
moved() { ! rect_is "$before"; }
e2e_until 5 moved || e2e_fail "the window did not move from $before"
still
moved=$(client_rect)
still
still
rect_is "$moved" || e2e_fail "moved to $moved, the window crept to $(client_rect)"
e2e_log "moved: still $moved"

e2e_shoot_screen resized >/dev/null
e2e_game_running || e2e_fail "the game ended"
