#!/usr/bin/env bash
# A whole game left to itself: every message answered with Return until the game is lost and the
# defeat window opens; a taunt answers "si, si" in a box, and "Quitter" ends the program at once.
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/layout.sh"

e2e_start_one_player_game

deadline=$((SECONDS + 240))
answered=0
until e2e_window_exists "$DEFEAT_TITLE"; do
    [ $SECONDS -lt $deadline ] || e2e_fail "no defeat window after $answered messages"
    box=$(e2e_find_window "$BOX_TITLE")
    if [ -n "$box" ]; then
        sleep 0.3
        e2e_shoot_screen "message-$answered" >/dev/null
        # The box may be gone already when the key goes out: the next round sees to it.
        e2e_press "$box" Return 2>/dev/null || true
        answered=$((answered + 1))
        sleep 0.5
    fi
    sleep 0.2
done
e2e_log "defeat after $answered messages"
[ $answered -ge 1 ] || e2e_fail "the game was lost without the message \"perdu\""
defeat=$(e2e_wait_window "$DEFEAT_TITLE")
e2e_wait_window_gone "$GAME_TITLE"
sleep 0.5
e2e_shoot_window "$defeat" defeat-window >/dev/null

e2e_click "$defeat" $DEFEAT_TAUNT_X $DEFEAT_TAUNT_Y
box=$(e2e_wait_window "$BOX_TITLE" 10)
sleep 0.3
e2e_shoot_screen si-si >/dev/null
e2e_press "$box" Return
e2e_wait_window_gone "$BOX_TITLE"
e2e_window_exists "$DEFEAT_TITLE" || e2e_fail "the defeat window went"

e2e_click "$defeat" $DEFEAT_QUIT_X $DEFEAT_QUIT_Y
e2e_expect_game_exit_ok 10
