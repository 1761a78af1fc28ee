#!/usr/bin/env bash
# The first message of a game (a cannon hit) comes in a modal box titled "Vormex"; Return answers
# it, the box goes and the game plays on.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/layout.sh"

e2e_start_display
e2e_start_game
start=$(e2e_wait_window "$START_TITLE")
sleep 0.5
e2e_click "$start" $START_OK_X $START_OK_Y
game=$(e2e_wait_window "$GAME_TITLE")
box=$(e2e_wait_window "$BOX_TITLE" 150)
sleep 0.5
e2e_shoot_screen message-box >/dev/null
e2e_press "$box" Return
e2e_until 5 bash -c "! xdotool search --onlyvisible --name '^$BOX_TITLE\$' | grep -qx '$box'" \
    || e2e_fail "the message box is still open"
e2e_window_exists "$GAME_TITLE" || e2e_fail "the game window went"
e2e_game_running || e2e_fail "the game ended"
