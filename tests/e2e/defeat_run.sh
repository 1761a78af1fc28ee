#!/usr/bin/env bash
# A whole game left to itself: every message answered with Return until the game is lost and the
# defeat window opens; a taunt answers "si, si" in a box, and "Quitter" ends the program at once.
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/layout.sh"

e2e_start_one_player_game

deadline=$((SECONDS + 240))
answered=0
box_or_defeat() { e2e_window_exists "$DEFEAT_TITLE" || e2e_window_exists "$BOX_TITLE"; }
while :; do
    e2e_until $((deadline - SECONDS)) box_or_defeat || e2e_fail "no defeat window after $answered messages"
    ! e2e_window_exists "$DEFEAT_TITLE" || break
    box=$(e2e_find_window "$BOX_TITLE")
    [ -n "$box" ] || continue
    e2e_shoot_still "$box" "message-$answered" >/dev/null
    # The box may be gone already when the key goes out: the next round sees to it.
    e2e_press "$box" Return 2>/dev/null || true
    answered=$((answered + 1))
    e2e_until 5 e2e_window_id_gone "$BOX_TITLE" "$box" || true
done
e2e_log "defeat after $answered messages"
[ $answered -ge 1 ] || e2e_fail "the game was lost without the message \"perdu\""
defeat=$(e2e_wait_window "$DEFEAT_TITLE")
e2e_wait_window_gone "$GAME_TITLE"
e2e_shoot_still "$defeat" defeat-window >/dev/null

e2e_click "$defeat" $DEFEAT_TAUNT_X $DEFEAT_TAUNT_Y
box=$(e2e_wait_window "$BOX_TITLE" 10)
e2e_shoot_still "$box" si-si >/dev/null
e2e_press "$box" Return
e2e_wait_window_gone "$BOX_TITLE"
e2e_window_exists "$DEFEAT_TITLE" || e2e_fail "the defeat window went"
# The taunt had the focus before the box, and has it again after: Space presses it once more.
e2e_press "$defeat" space
box=$(e2e_wait_window "$BOX_TITLE" 10)
e2e_press "$box" Return
e2e_wait_window_gone "$BOX_TITLE"

e2e_click "$defeat" $DEFEAT_QUIT_X $DEFEAT_QUIT_Y
e2e_expect_game_exit_ok 10
