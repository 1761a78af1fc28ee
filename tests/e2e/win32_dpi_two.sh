#!/usr/bin/env bash
# The Windows program on a screen at 200 % (192 dots per inch, in a Wine prefix of its own): every
# window is twice its size in pixels, and the game window is the one at 100 % enlarged pixel for
# pixel, without smoothing (docs/game-window.png scaled by two, where the formation stands).
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/layout.sh"

reference="$(dirname "$0")/../../docs/game-window.png"
wine_run="$(dirname "$0")/../../cmake/wine-run"
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/vormex-dpi.XXXXXX")
export WINEPREFIX
trap 'e2e_cleanup; WINEDEBUG=-all wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
"$wine_run" --prepare
"$wine_run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null

E2E_SCREEN=1920x1200x24 e2e_start_display
e2e_start_game
start=$(e2e_wait_window "$START_TITLE" 60)
sleep 0.5
shot=$(e2e_shoot_still "$start" start-window)
[ "$(e2e_image_size "$shot")" = "448x430" ] || e2e_fail "the start window's client area is $(e2e_image_size "$shot"), not 448x430"
e2e_expect_shade "$shot" $((2 * START_OPTION1_X)) $((2 * START_OPTION1_Y)) dark "one player, chosen when the window opens"

e2e_click "$start" $((2 * START_OK_X)) $((2 * START_OK_Y))
game=$(e2e_wait_window "$GAME_TITLE")
# As soon as it is drawn, before the march has taken the formation far.
level_one=$(e2e_shoot_when "$game" level-one 10 e2e_pixel_is $((2 * GROUND_X)) $((2 * GROUND_Y)) $GROUND_COLOUR)

convert "$reference" -scale 200% "$E2E_TMP/reference.png"
differing() { e2e_differing "$level_one" "$E2E_TMP/reference.png" "$@"; }
# The ground, walls and player 1's cannon (one player: no green cannon), left of it.
ground=$(differing 900 170 0 842 0)
e2e_log "ground, walls and cannon: $ground pixels differ from the reference at 200 %"
[ "$ground" -le 160 ] || e2e_fail "the ground, walls or cannon are not the reference at 200 % ($ground pixels differ)"
read -r best marched < <(e2e_formation_differing "$level_one" "$E2E_TMP/reference.png" 1120 280 120 120 40)
e2e_log "formation after $marched march steps: $best pixels differ from the reference at 200 %"
[ "$best" -le 160 ] || e2e_fail "the formation is not the reference at 200 %, pixel for pixel ($best pixels differ)"
