#!/usr/bin/env bash
# The start window opens with one player chosen; OK opens the game window at level 1 for one
# player, and the start window goes.
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/layout.sh"

e2e_start_program
start=$START_WINDOW shot=$START_SHOT
[ "$(e2e_image_size "$shot")" = "224x215" ] || e2e_fail "the start window's client area is $(e2e_image_size "$shot"), not 224x215"
e2e_expect_shade "$shot" $START_OPTION1_X $START_OPTION1_Y dark "one player, chosen when the window opens"
e2e_expect_shade "$shot" $START_OPTION2_X $START_OPTION2_Y light "two players, not chosen"

e2e_click "$start" $START_OK_X $START_OK_Y
game=$(e2e_wait_window "$GAME_TITLE")
e2e_wait_window_gone "$START_TITLE"
shot=$(e2e_shoot_game_window "$game")
e2e_expect_pixel "$shot" $GROUND_X $GROUND_Y $GROUND_COLOUR "the ground"
e2e_expect_pixel "$shot" $CANNON1_X $CANNON1_Y $CANNON1_COLOUR "player 1's cannon"
e2e_expect_pixel "$shot" $CANNON2_X $CANNON2_Y $BLACK "no second cannon in a one-player game"
e2e_expect_pixel "$shot" $SKY_X $SKY_Y $BLACK "the black sky"
e2e_game_running || e2e_fail "the game ended"
