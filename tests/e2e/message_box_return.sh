#!/usr/bin/env bash
# The first message of a game comes in a modal box titled "Vormex"; Return answers it and the box
# goes. It is mostly a cannon hit, after which the game plays on; in a game where no enemy shot
# hits in time it is "perdu", after which the defeat window opens.
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/layout.sh"

e2e_start_one_player_game
game=$GAME_WINDOW
box=$(e2e_wait_window "$BOX_TITLE" 150)
e2e_shoot_still "$box" message-box >/dev/null
e2e_press "$box" Return
e2e_until 5 e2e_window_id_gone "$BOX_TITLE" "$box" || e2e_fail "the message box is still open"
# Answered, "perdu" closes the game window and opens the defeat window; after a cannon hit the
# game plays on, and its window changes from one shot to the next.
game_plays_on() {
    local shot
    shot=$(e2e_shoot_window "$game" playing-on 2>/dev/null) && e2e_changed_since_last playing-on "$shot"
}
defeat_or_play() { e2e_window_exists "$DEFEAT_TITLE" || game_plays_on; }
e2e_until 10 defeat_or_play || e2e_fail "the game window stands still, and no defeat window came"
if e2e_window_exists "$DEFEAT_TITLE"; then
    e2e_log "the first message was \"perdu\""
else
    e2e_log "the game plays on after the message"
fi
e2e_game_running || e2e_fail "the game ended"
