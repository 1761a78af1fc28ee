#!/usr/bin/env bash
# The start window by the keyboard alone: the focus starts on "1 Joueur", Down selects "2 Joueurs"
# (the arrows select within an option group), Tab goes on to OK and Space presses it: a game for
# two players, the second, green cannon on the ground.
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/layout.sh"

e2e_start_program
start=$START_WINDOW
xdotool mousemove 0 0
e2e_press "$start" Down
shot=$(e2e_shoot_when "$start" down-pressed 10 e2e_shade_is $START_OPTION2_X $START_OPTION2_Y dark)
e2e_expect_shade "$shot" $START_OPTION1_X $START_OPTION1_Y light "one player, no longer chosen"
e2e_press "$start" Tab
e2e_press "$start" space
game=$(e2e_wait_window "$GAME_TITLE")
shot=$(e2e_shoot_game_window "$game")
e2e_expect_pixel "$shot" $CANNON1_X $CANNON1_Y $CANNON1_COLOUR "player 1's cannon"
e2e_expect_pixel "$shot" $CANNON2_X $CANNON2_Y $CANNON2_COLOUR "player 2's cannon"
