#!/usr/bin/env bash
# The game plays on while its window is minimised, so a hit can open a message box meanwhile.
# Restored while the box is open, the game window comes back painted: the ground, walls and cannon
# where the reference has them, not a black area (nor the frame's caption drawn inside it).
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/layout.sh"

reference="$(dirname "$0")/../../docs/game-window.png"

e2e_start_one_player_game
game=$GAME_WINDOW
e2e_shoot_game_window "$game" >/dev/null
xdotool windowminimize --sync "$game"
e2e_until 10 e2e_window_id_gone "$GAME_TITLE" "$game" || e2e_fail "the game window is not minimised"
e2e_log "the game window is minimised"
box=$(e2e_wait_window "$BOX_TITLE" 150)
e2e_log "a message box is open"
wmctrl -i -a "$game"
e2e_until 10 e2e_window_id_shown "$GAME_TITLE" "$game" || e2e_fail "the game window is not restored"
sleep 1
shot=$(e2e_shoot_window "$game" restored)
# The ground and walls, left of player 1's cannon, which a hit leaves where they were.
ground=$(e2e_differing "$shot" "$reference" 340 170 0 421 0)
e2e_log "restored: $ground pixels of the ground and walls differ from the reference"
[ "$ground" -le 80 ] || e2e_fail "the game window comes back unpainted ($ground pixels of the ground and walls differ)"
e2e_window_id_shown "$BOX_TITLE" "$box" || e2e_fail "the message box went"
e2e_game_running || e2e_fail "the game ended"
