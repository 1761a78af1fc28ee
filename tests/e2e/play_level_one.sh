#!/usr/bin/env bash
# A two-player game at level 1 as the player sees it: laid out pixel for pixel as the game window
# drawn offscreen for the README (docs/game-window.png: ground, walls, both cannons, and the
# formation where its march has taken it); "4" moves the blue cannon left; "m" fires until a shot
# clears an invader and player 1's score grows.
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/layout.sh"

reference="$(dirname "$0")/../../docs/game-window.png"
[ -r "$reference" ] || e2e_fail "no reference picture $reference"

e2e_start_display
e2e_start_game
start=$(e2e_wait_window "$START_TITLE")
sleep 0.5
e2e_click "$start" $START_OPTION2_X $START_OPTION2_Y
sleep 0.3
e2e_click "$start" $START_OK_X $START_OK_Y
game=$(e2e_wait_window "$GAME_TITLE")
# As soon as it is drawn: the march moves the formation 20 pixels left at every one of its ticks
# (420 ms).
level_one=$(e2e_shoot_game_window "$game" level-one)

differing() { e2e_differing "$level_one" "$reference" "$@"; }
# A few pixels may differ where an enemy shot has started on its way down.
allowed=40

# The ground, the walls and the cannons: rows 420 to 508.
ground=$(differing 700 89 0 420 0)
e2e_log "ground, walls and cannons: $ground pixels differ from the reference"
[ "$ground" -le $allowed ] || e2e_fail "the ground, walls or cannons are not where the reference has them ($ground pixels differ)"

# The formation, rows 60 to 199, after none to four steps of its march.
read -r best marched < <(e2e_formation_differing "$level_one" "$reference" 560 140 60 60 20)
e2e_log "formation after $marched march steps: $best pixels differ from the reference"
[ "$best" -le $allowed ] || e2e_fail "the formation is not laid out as in the reference ($best pixels differ)"

# A message box (a cannon hit) holds the keys and puts the cannons back home: answer it.
answer_boxes() {
    local box
    box=$(e2e_find_window "$BOX_TITLE")
    [ -n "$box" ] || return 1
    e2e_press "$box" Return 2>/dev/null || true
    sleep 0.5
    return 0
}

# The Qt game reads typed characters only: its window asks the X server for key presses, not for
# their releases (Wine asks for both, as Windows programs see both), and the keyboard's state
# still follows Shift once it is let go.
if [ "${E2E_TOOLKIT:-}" = qt ] && xwininfo -events -id "$game" | grep -qx '[[:space:]]*KeyRelease'; then
    e2e_fail "the game window asks for key releases: $(xwininfo -events -id "$game" | tr -s ' \n' ' ')"
fi

# Shift pressed and let go, then "4" three times: the blue cannon 30 pixels to the left (had the
# release of Shift been missed, "4" would type "$").
moved=""
for attempt in 1 2 3 4 5; do
    while answer_boxes; do :; done
    # An enemy shot can open a box at any moment, and the box then keeps the keyboard: a press
    # the game window could not take is tried again once the box is answered.
    e2e_press "$game" shift || continue
    for _ in 1 2 3; do e2e_press "$game" 4 || break; sleep 0.1; done
    sleep 0.3
    answer_boxes && continue
    shot=$(e2e_shoot_window "$game" moved-left)
    if [ "$(e2e_pixel "$shot" $((CANNON1_X - 30)) $CANNON1_Y)" = $CANNON1_COLOUR ] \
        && [ "$(e2e_pixel "$shot" $CANNON1_X $CANNON1_Y)" = $BLACK ]; then
        moved=$attempt
        break
    fi
done
[ -n "$moved" ] || e2e_fail "Shift, then \"4\", did not move the blue cannon 30 pixels to the left"
e2e_log "the blue cannon moved left (attempt $moved)"

# White pixels of the formation's rows (below the bonus ship's lane, above the cannons), and
# player 1's score label.
formation_white() {
    convert "$1" -crop 760x365+0+55 +repage -fill black +opaque white -colorspace gray -format "%[fx:round(mean*w*h)]" info:
}
score_label() { convert "$1" -crop 73x17+0+16 +repage -format "%#" info:; }
white_before=$(formation_white "$level_one")
score_before=$(score_label "$level_one")

# An invader is a few hundred white pixels; a shot line a dozen or so.
cleared="" grew=""
deadline=$((SECONDS + 60))
while [ -z "$cleared" ] || [ -z "$grew" ]; do
    [ $SECONDS -lt $deadline ] || e2e_fail "no invader cleared and score grown after a minute of fire (white pixels $white_before, now $white)"
    answer_boxes && continue
    e2e_press "$game" m || continue
    sleep 0.3
    shot=$(e2e_shoot_window "$game" firing)
    white=$(formation_white "$shot")
    [ $((white_before - white)) -lt 150 ] || cleared=yes
    [ "$(score_label "$shot")" = "$score_before" ] || grew=yes
done
e2e_log "an invader cleared ($white_before white pixels, then $white) and player 1's score grew"
e2e_shoot_window "$game" score-grown >/dev/null
e2e_game_running || e2e_fail "the game ended"
