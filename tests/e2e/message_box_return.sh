#!/usr/bin/env bash
# The first message of a game comes in a modal box titled "Vormex"; Return answers it and the box
# goes. It is mostly a cannon hit, after which the game plays on; in a game where no enemy shot
# hits in time it is "perdu", after which the defeat window opens.
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/layout.sh"

e2e_start_one_player_game
game=$GAME_WINDOW
box=$(e2e_wait_window "$BOX_TITLE" 150)
sleep 0.5
e2e_shoot_screen message-box >/dev/null
e2e_press "$box" Return
e2e_until 5 bash -c "! xdotool search --onlyvisible --name '^$BOX_TITLE\$' | grep -qx '$box'" \
    || e2e_fail "the message box is still open"
sleep 0.5
if e2e_window_exists "$DEFEAT_TITLE"; then
    e2e_log "the first message was \"perdu\""
else
    e2e_window_exists "$GAME_TITLE" || e2e_fail "the game window went, and no defeat window came"
fi
e2e_game_running || e2e_fail "the game ended"
