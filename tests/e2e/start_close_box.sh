#!/usr/bin/env bash
# Closing the start window with its close box starts the game all the same, for one player.
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/layout.sh"

e2e_start_program
wmctrl -c "$START_TITLE"
game=$(e2e_wait_window "$GAME_TITLE")
e2e_wait_window_gone "$START_TITLE"
shot=$(e2e_shoot_game_window "$game")
e2e_expect_pixel "$shot" $CANNON1_X $CANNON1_Y $CANNON1_COLOUR "player 1's cannon"
e2e_expect_pixel "$shot" $CANNON2_X $CANNON2_Y $BLACK "no second cannon"
e2e_game_running || e2e_fail "the game ended"
