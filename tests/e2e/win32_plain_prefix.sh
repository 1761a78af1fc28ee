#!/usr/bin/env bash
# The Windows program in a Wine prefix made by `wineboot -i` alone, as a new player's is: no font
# copied into it, so "MS Sans Serif" may be missing or a bitmap without the size asked for. At 100 %
# and at 200 % (LogPixels 192), every label's text is whole (no text pixel on its right or bottom
# edge, and some text in it), the texts grow with the window, and each option button shows only its
# circle (neither a clipped piece of its own caption nor of its focus rectangle beside it).
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/layout.sh"

# Labels, in logical pixels of their window's client area: name left top width height.
START_LABELS=(
    "Label1 80 32 81 25"     # "1 Joueur", 13.5 points
    "Label2 88 96 89 25"     # "2 Joueurs", 13.5 points
    "Label3 32 64 153 17"    # "Gauche = 4  Droite = 6  Tir = M"
    "Label4 32 136 161 17")  # "Gauche = A   Droite = Z  Tir = N"
GAME_LABELS=(
    "lbl1 0 0 73 17"         # "Score Joueur 1"
    "lbl2 616 0 89 17"       # "Score Joueur 2"
    "lblS1 0 16 73 17")      # player 1's score
OPTIONS=("Option1 40 40 17 17" "Option2 40 104 17 17")

wine_run="$(dirname "$0")/../../cmake/wine-run"
prefixes=()
trap 'e2e_cleanup; for p in "${prefixes[@]}"; do WINEPREFIX=$p WINEDEBUG=-all wineserver -k 2>/dev/null || true; rm -rf "$p"; done' EXIT

# The box "WxH+X+Y" of what differs from `colour` in a rectangle of a shot, or nothing.
ink_box() {
    local shot=$1 colour=$2 x=$3 y=$4 width=$5 height=$6
    convert "$shot" -crop "${width}x${height}+${x}+${y}" +repage -bordercolor "#$colour" -border 1 \
        -format '%@' info: 2>/dev/null | awk -F'[x+]' '$1 > 0 && $2 > 0 && !($1 == '"$((width + 2))"' && $2 == '"$((height + 2))"')'
}
# Whether a rectangle of a shot is all of one colour.
all_of() {
    local shot=$1 colour=$2 x=$3 y=$4 width=$5 height=$6
    [ "$(convert "$shot" -crop "${width}x${height}+${x}+${y}" +repage -format '%k %[hex:p{0,0}]' info: | cut -c1-8 | tr A-F a-f)" = "1 $colour" ]
}

# Each label of the shot (scaled by `scale`) has text, and none of it on its right or bottom edge.
expect_labels_whole() {
    local shot=$1 background=$2 scale=$3; shift 3
    local row name x y width height box
    for row in "$@"; do
        read -r name x y width height <<<"$row"
        x=$((x * scale)) y=$((y * scale)) width=$((width * scale)) height=$((height * scale))
        box=$(ink_box "$shot" "$background" "$x" "$y" "$width" "$height")
        [ -n "$box" ] || e2e_fail "$name at ${scale}00 %: no text in it"
        all_of "$shot" "$background" $((x + width - 1)) "$y" 1 "$height" \
            || e2e_fail "$name at ${scale}00 %: its text is cut at the right edge (text $box in ${width}x${height})"
        all_of "$shot" "$background" "$x" $((y + height - 1)) "$width" 1 \
            || e2e_fail "$name at ${scale}00 %: its text is cut at the bottom edge (text $box in ${width}x${height})"
        e2e_log "$name at ${scale}00 %: text $box, whole in ${width}x${height}"
    done
}

# Ends the game, its Wine server and the display, for the next round on a display of its own.
end_round() {
    local pid
    [ ! -s "$E2E_TMP/game.pid" ] || kill "$(cat "$E2E_TMP/game.pid")" 2>/dev/null || true
    e2e_until 15 test -s "$E2E_TMP/game.status" || true
    WINEDEBUG=-all wineserver -k 2>/dev/null || true
    for pid in "${E2E_PIDS[@]:1}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
    E2E_PIDS=("${E2E_PIDS[0]}")
    rm -f "$E2E_TMP/game.pid" "$E2E_TMP/game.status" "$E2E_TMP/display"
}

label1_height=""
for scale in 1 2; do
    e2e_log "a prefix made by wineboot -i alone, at ${scale}00 %"
    WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/vormex-plain.XXXXXX")
    export WINEPREFIX
    prefixes+=("$WINEPREFIX")
    WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >"$E2E_TMP/wineboot.log" 2>&1 \
        || e2e_fail "wineboot -i failed: $(cat "$E2E_TMP/wineboot.log")"
    # The registry is written once its server has ended: only then is the prefix there for
    # cmake/wine-run, which would otherwise make it afresh, with fonts.
    WINEDEBUG=-all wineserver -w
    [ -s "$WINEPREFIX/system.reg" ] || e2e_fail "wineboot -i made no prefix"
    [ ! -d "$WINEPREFIX/drive_c/windows/Fonts" ] || [ -z "$(ls -A "$WINEPREFIX/drive_c/windows/Fonts")" ] \
        || e2e_fail "the plain prefix has fonts of its own: $(ls "$WINEPREFIX/drive_c/windows/Fonts" | tr '\n' ' ')"
    [ $scale = 1 ] || "$wine_run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null \
        || e2e_fail "LogPixels could not be set"

    E2E_SCREEN=1920x1200x24 e2e_start_display
    e2e_start_game
    start=$(e2e_wait_window "$START_TITLE" 60)
    shot=$(e2e_shoot_still "$start" start-window-$scale)
    [ "$(e2e_image_size "$shot")" = "$((224 * scale))x$((215 * scale))" ] \
        || e2e_fail "the start window's client area is $(e2e_image_size "$shot") at ${scale}00 %"
    face=$(e2e_pixel "$shot" $((4 * scale)) $((4 * scale)))
    expect_labels_whole "$shot" "$face" $scale "${START_LABELS[@]}"

    # The text grows with the window: "1 Joueur" twice as high at 200 % as at 100 %.
    read -r _ x y width height <<<"${START_LABELS[0]}"
    box=$(ink_box "$shot" "$face" $((x * scale)) $((y * scale)) $((width * scale)) $((height * scale)))
    if [ $scale = 1 ]; then
        label1_height=${box#*x}; label1_height=${label1_height%%+*}
    else
        grown=${box#*x}; grown=${grown%%+*}
        e2e_log "\"1 Joueur\" is $label1_height pixels high at 100 %, $grown at 200 %"
        [ $((grown * 10)) -ge $((label1_height * 18)) ] && [ $((grown * 10)) -le $((label1_height * 22)) ] \
            || e2e_fail "\"1 Joueur\" grows from $label1_height to $grown pixels high at 200 %, not twice"
    fi

    # Only the circle: as wide as it is high (a caption or a focus line beside it makes it wider).
    for row in "${OPTIONS[@]}"; do
        read -r name x y width height <<<"$row"
        box=$(ink_box "$shot" "$face" $((x * scale)) $((y * scale)) $((width * scale)) $((height * scale)))
        read -r wide high _ <<<"$(tr 'x+' '  ' <<<"$box")"
        e2e_log "$name at ${scale}00 %: drawn ${wide}x${high}"
        [ -n "$high" ] && [ $((wide - high)) -le $scale ] && [ $((high - wide)) -le $scale ] \
            || e2e_fail "$name at ${scale}00 %: drawn ${box:-empty}, not a circle alone"
    done

    e2e_click "$start" $((scale * START_OK_X)) $((scale * START_OK_Y))
    game=$(e2e_wait_window "$GAME_TITLE")
    shot=$(e2e_shoot_when "$game" game-window-$scale 10 e2e_pixel_is $((scale * GROUND_X)) $((scale * GROUND_Y)) $GROUND_COLOUR)
    expect_labels_whole "$shot" $BLACK $scale "${GAME_LABELS[@]}"

    end_round
done
