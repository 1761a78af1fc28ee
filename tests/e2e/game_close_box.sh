#!/usr/bin/env bash
# Closing the game window during play opens no result window and ends the program with status 0.
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/layout.sh"

e2e_start_one_player_game
e2e_shoot_game_window "$GAME_WINDOW" >/dev/null
# A message box holds the close box; answer it first.
for _ in 1 2 3 4 5; do
    box=$(e2e_find_window "$BOX_TITLE")
    if [ -n "$box" ]; then
        e2e_press "$box" Return
        e2e_until 5 e2e_window_id_gone "$BOX_TITLE" "$box" || true
    fi
    wmctrl -c "$GAME_TITLE" || true
    e2e_until 3 test -s "$E2E_TMP/game.status" && break
done
# Had a result window opened, the program would still be running.
e2e_expect_game_exit_ok 10
