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
# The game window with its box, frames included, cut from the screen: under Wine this is the
# README's picture of the Windows program (tests/screenshots/remake-docs copies it to docs/).
frame_rectangle() {
    # The window manager's frame is the window's ancestor that is a child of the root.
    local window=$1 parent root _
    root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
    for _ in 1 2 3 4 5 6; do
        parent=$(xwininfo -tree -id "$window" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
        [ -n "$parent" ] && [ "$parent" != "$root" ] || break
        window=$parent
    done
    xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, x + w, y + h }'
}
read -r gx gy gr gb < <(frame_rectangle "$game")
read -r bx by br bb < <(frame_rectangle "$box")
x=$(( gx < bx ? gx : bx )) y=$(( gy < by ? gy : by ))
r=$(( gr > br ? gr : br )) b=$(( gb > bb ? gb : bb ))
convert "$(e2e_shoot_screen screen-with-message-box)" -crop "$((r - x))x$((b - y))+$x+$y" +repage \
    "$E2E_SHOTS/game-window-and-message-box.png"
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
