#!/usr/bin/env bash
# With Qt's scale factor at 2, as on a high-density screen, the windows come out twice as large and
# the game window's pictures keep hard edges: whole 2 x 2 blocks of pure black and white.
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/layout.sh"

# Room for the doubled game window, so that every pixel of it can be shot.
E2E_SCREEN=2560x1600x24
e2e_start_display
export QT_SCALE_FACTOR=2
e2e_start_game
start=$(e2e_wait_window "$START_TITLE")
shot=$(e2e_shoot_still "$start" start-window)
[ "$(e2e_image_size "$shot")" = "448x430" ] || e2e_fail "the start window's client area is $(e2e_image_size "$shot"), not 448x430"

# The pointer works in device pixels.
e2e_click "$start" $((2 * START_OK_X)) $((2 * START_OK_Y))
game=$(e2e_wait_window "$GAME_TITLE")
shot=$(e2e_shoot_when "$game" game-window 10 e2e_pixel_is $((2 * GROUND_X)) $((2 * GROUND_Y)) $GROUND_COLOUR)
for corner in "0 0" "1 1"; do
    read -r dx dy <<<"$corner"
    e2e_expect_pixel "$shot" $((2 * GROUND_X + dx)) $((2 * GROUND_Y + dy)) $GROUND_COLOUR "the ground"
    e2e_expect_pixel "$shot" $((2 * CANNON1_X + dx)) $((2 * CANNON1_Y + dy)) $CANNON1_COLOUR "player 1's cannon"
    e2e_expect_pixel "$shot" $((2 * SKY_X + dx)) $((2 * SKY_Y + dy)) $BLACK "the black sky"
done

# The band of sky that the formation marches in, from an even device pixel: nothing there but
# black sky and white invaders, and every logical pixel one uniform 2 x 2 block.
band="$E2E_TMP/formation.png"
convert "$shot" -crop "$((2 * FORMATION_WIDTH))x$((2 * FORMATION_HEIGHT))+$((2 * FORMATION_X))+$((2 * FORMATION_Y))" +repage "$band"
colours=$(convert "$band" -format %c histogram:info:- | grep -o '#[0-9A-Fa-f]\{6\}' | tr a-f A-F | sort -u | tr '\n' ' ')
[ "$colours" = "#000000 #FFFFFF " ] || e2e_fail "the formation's band holds the colours $colours, not only black and white"
convert "$band" -sample 50% -sample 200% "$E2E_TMP/blocks.png"
split=$(compare -metric AE "$band" "$E2E_TMP/blocks.png" null: 2>&1 || true)
[ "$split" = 0 ] || e2e_fail "$split device pixels of the formation's band differ from their 2 x 2 block"
e2e_game_running || e2e_fail "the game ended"
