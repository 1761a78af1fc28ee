#!/usr/bin/env bash
# Choosing "2 Joueurs" before OK puts the second, green cannon on the ground.
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/layout.sh"

e2e_start_program
start=$START_WINDOW
e2e_click "$start" $START_OPTION2_X $START_OPTION2_Y
# Off the button: a pointer over it lights it up (Windows' controls do).
xdotool mousemove 0 0
shot=$(e2e_shoot_when "$start" two-players-chosen 10 e2e_shade_is $START_OPTION2_X $START_OPTION2_Y dark)
e2e_expect_shade "$shot" $START_OPTION1_X $START_OPTION1_Y light "one player, no longer chosen"
e2e_expect_shade "$shot" $START_OPTION2_X $START_OPTION2_Y dark "two players, chosen"
e2e_click "$start" $START_OK_X $START_OK_Y
game=$(e2e_wait_window "$GAME_TITLE")
shot=$(e2e_shoot_game_window "$game")
e2e_expect_pixel "$shot" $CANNON1_X $CANNON1_Y $CANNON1_COLOUR "player 1's cannon"
e2e_expect_pixel "$shot" $CANNON2_X $CANNON2_Y $CANNON2_COLOUR "player 2's cannon"
