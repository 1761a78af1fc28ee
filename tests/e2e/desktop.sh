# Sourced by the end-to-end scenarios: a private X display with a real window manager, the game
# started on it, and the means to drive it (xdotool, wmctrl) and look at it (ImageMagick).
# Usage from a scenario: source desktop.sh GAME_BINARY SHOT_FOLDER [SECONDS]
# Everything started here is stopped again when the scenario exits, and in any case once SECONDS
# (60 unless given) have passed, so that nothing outlives a hung scenario.

set -euo pipefail

E2E_GAME=$1
E2E_SHOTS=$2
E2E_LIMIT=${3:-60}
mkdir -p "$E2E_SHOTS"
E2E_NAME=$(basename "$0" .sh)
E2E_PIDS=()
E2E_GAME_PID=""
E2E_TMP=$(mktemp -d)

e2e_log() { echo "[$E2E_NAME] $*" >&2; }
e2e_fail() {
    e2e_log "FAILED: $*"
    e2e_shoot_screen "failure" >/dev/null || true
    e2e_log "the screen as it was: $E2E_SHOTS/$E2E_NAME-failure.png"
    [ ! -s "$E2E_TMP/game.status" ] || e2e_log "the game had ended with status $(cat "$E2E_TMP/game.status")"
    [ ! -s "$E2E_TMP/game.log" ] || { e2e_log "the game's output:"; cat "$E2E_TMP/game.log" >&2; }
    e2e_log "windows: $(wmctrl -l 2>&1 | tr '\n' ';')"
    if [ -n "$E2E_GAME_PID" ] && [ -r "/proc/$E2E_GAME_PID/status" ]; then
        e2e_log "the game: $(grep -E '^(State|Threads)' "/proc/$E2E_GAME_PID/status" | tr '\n' ' ')" \
            "waiting in $(cat "/proc/$E2E_GAME_PID/wchan" 2>/dev/null), CPU ticks $(cut -d' ' -f14-15 "/proc/$E2E_GAME_PID/stat")"
    fi
    exit 1
}

e2e_cleanup() {
    local pid game=""
    [ ! -s "$E2E_TMP/game.pid" ] || game=$(cat "$E2E_TMP/game.pid")
    [ -z "$game" ] || E2E_PIDS=("$game" "${E2E_PIDS[@]}")
    for pid in "${E2E_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${E2E_PIDS[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    # The game is not this shell's child, so `wait` does not wait for it: the scenario ends only
    # once the game has, or the next scenario would meet what is left of it (under Wine, its server
    # going down in the prefix that the next one runs in). Its `timeout` kills it within 5 s.
    local deadline=$((SECONDS + 15))
    while [ -n "$game" ] && kill -0 "$game" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
        sleep 0.05
    done
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT
trap 'e2e_log "out of time after $E2E_LIMIT s"; exit 1' TERM
(
    trap 'kill $! 2>/dev/null; exit 0' TERM
    sleep "$E2E_LIMIT" &
    wait $!
    kill -TERM $$ 2>/dev/null
) &
E2E_PIDS+=($!)
# Whatever the scenario starts dies on its own a little later, even if the scenario was killed.
# (A command, not a function, so that $! is the process itself.)
E2E_BOUNDED=(timeout -k 5 $((E2E_LIMIT + 10)))

# Polls a command until it succeeds or `seconds` have passed.
e2e_until() {
    local seconds=$1; shift
    local deadline=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

# Starts an X server with one screen of that size and depth (1280x1024x24 unless given), with no
# window manager; its display (":N") in E2E_X_DISPLAY.
e2e_start_x_server() {
    # Xvfb picks a free display itself and writes its number once it accepts connections. No key
    # repeats: a key that a scenario presses is pressed once.
    local screen=${1:-1280x1024x24} fifo="$E2E_TMP/display-$RANDOM"
    mkfifo "$fifo"
    "${E2E_BOUNDED[@]}" Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset -r 3>"$fifo" >"$fifo.log" 2>&1 &
    E2E_PIDS+=($!)
    local number=""
    read -r -t 20 number <"$fifo" || true
    [ -n "$number" ] || e2e_fail "Xvfb did not start: $(cat "$fifo.log")"
    E2E_X_DISPLAY=":$number"
}

e2e_start_display() {
    # A scenario may set E2E_SCREEN.
    e2e_start_x_server "${E2E_SCREEN:-1280x1024x24}"
    export DISPLAY=$E2E_X_DISPLAY
    unset WAYLAND_DISPLAY
    export XAUTHORITY=/dev/null

    "${E2E_BOUNDED[@]}" openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
    E2E_PIDS+=($!)
    e2e_until 20 wmctrl -m || e2e_fail "openbox did not start: $(cat "$E2E_TMP/openbox.log")"
    e2e_log "display $DISPLAY with openbox"
}

# The game runs under a small watcher that notes its exit status once it has ended.
e2e_start_game() {
    (
        XDG_RUNTIME_DIR="$E2E_TMP" QT_QPA_PLATFORM=xcb "${E2E_BOUNDED[@]}" "$E2E_GAME" >"$E2E_TMP/game.log" 2>&1 &
        echo $! >"$E2E_TMP/game.pid"
        status=0
        wait $! || status=$?
        echo "$status" >"$E2E_TMP/game.status"
    ) &
    E2E_PIDS+=($!)
    e2e_until 10 test -s "$E2E_TMP/game.pid" || e2e_fail "the game did not start"
    E2E_GAME_PID=$(cat "$E2E_TMP/game.pid")
}

# What a command prints, once it prints the same twice a second apart (a window that the window
# manager and the game are done with), within 20 s.
e2e_still() {
    local now before=""
    now=$("$@")
    for _ in $(seq 1 20); do
        [ "$now" = "$before" ] && break
        before=$now
        sleep 1
        now=$("$@")
    done
    [ "$now" = "$before" ] || e2e_fail "$* does not keep still: $before, then $now"
    echo "$now"
}

# The id of the visible window with exactly this title, once there is one.
# Prints nothing, successfully, when there is none.
e2e_find_window() { { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; } | head -n 1; }
e2e_window_exists() { [ -n "$(e2e_find_window "$1")" ]; }
e2e_wait_window() {
    local title=$1 seconds=${2:-30}
    e2e_until "$seconds" e2e_window_exists "$title" || e2e_fail "no window titled '$title'"
    e2e_find_window "$title"
}
e2e_wait_window_gone() {
    local title=$1 seconds=${2:-20}
    e2e_until "$seconds" bash -c "! xdotool search --onlyvisible --name '^$title\$'" \
        || e2e_fail "the window titled '$title' is still there"
}

# A click at (x, y) in logical pixels of the window's client area, once the pointer is there.
e2e_click() {
    local window=$1 x=$2 y=$3
    xdotool mousemove --sync --window "$window" "$x" "$y"
    xdotool click 1
}

# A key typed into the window, which is brought to the front and given the focus first.
e2e_press() {
    local window=$1 key=$2
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool key "$key"
}

# The game has ended by itself within `seconds`, with exit status 0.
e2e_expect_game_exit_ok() {
    local seconds=${1:-20}
    e2e_until "$seconds" test -s "$E2E_TMP/game.status" || e2e_fail "the game is still running"
    local status
    status=$(cat "$E2E_TMP/game.status")
    [ "$status" = 0 ] || e2e_fail "the game ended with status $status"
    e2e_log "the game ended with status 0"
}

e2e_game_running() { [ ! -s "$E2E_TMP/game.status" ]; }

# Screenshots: checked in the scenario's own folder, and a copy kept in the shot folder for
# whoever wants to look at them.
e2e_shoot() {
    local what=$1 name=$2
    local file="$E2E_TMP/$E2E_NAME-$name.png"
    import -window "$what" "$file"
    cp "$file" "$E2E_SHOTS/"
    echo "$file"
}
e2e_shoot_window() { e2e_shoot "$1" "$2"; }
e2e_shoot_screen() { e2e_shoot root "$1"; }

# Shoots a window again and again until `check ... FILE` accepts the shot, or `seconds` have
# passed; prints the last shot either way, so that the scenario's own checks then say what is
# wrong with it.
e2e_shoot_when() {
    local window=$1 name=$2 seconds=$3; shift 3
    local deadline=$((SECONDS + seconds)) shot=""
    while :; do
        shot=$(e2e_shoot_window "$window" "$name" 2>/dev/null) && "$@" "$shot" 2>/dev/null && break
        [ $SECONDS -lt $deadline ] || break
        sleep 0.1
    done
    [ -n "$shot" ] || e2e_fail "no shot of window $window"
    echo "$shot"
}

# A window that does not move by itself (a dialog, a message box) once it is drawn and still: two
# shots in a row alike, and more than one colour in them.
e2e_shoot_still() {
    local window=$1 name=$2 seconds=${3:-10}
    e2e_forget_shots "$name"
    e2e_shoot_when "$window" "$name" "$seconds" e2e_still_since_last "$name"
}

# A shot against the one taken before it under the same name: "first", "same" or "changed".
e2e_since_last() {
    local name=$1 shot=$2 previous="$E2E_TMP/previous-$1.png" verdict=first
    if [ -f "$previous" ]; then
        verdict=changed
        [ "$(compare -metric AE "$previous" "$shot" null: 2>&1 || true)" != 0 ] || verdict=same
    fi
    cp "$shot" "$previous"
    echo "$verdict"
}
e2e_forget_shots() { rm -f "$E2E_TMP/previous-$1.png"; }
e2e_still_since_last() { [ "$(e2e_since_last "$1" "$2")" = same ] && [ "$(convert "$2" -format %k info:)" -gt 1 ]; }
e2e_changed_since_last() { [ "$(e2e_since_last "$1" "$2")" = changed ]; }

# Whether the window with this id is still on screen under this title.
e2e_window_id_shown() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -qx "$2"; }
e2e_window_id_gone() { ! e2e_window_id_shown "$1" "$2"; }

# Checks for e2e_shoot_when, the shot last: a pixel of it has this colour, or this shade.
e2e_pixel_is() { [ "$(e2e_pixel "$4" "$1" "$2")" = "$3" ]; }
e2e_shade_is() {
    local x=$1 y=$2 shade=$3 file=$4 hex level
    hex=$(e2e_pixel "$file" "$x" "$y")
    level=$(( (16#${hex:0:2} + 16#${hex:2:2} + 16#${hex:4:2}) / 3 ))
    case $shade in
        dark) [ $level -lt 128 ] ;;
        light) [ $level -ge 192 ] ;;
    esac
}

# The colour of one pixel of a screenshot, as RRGGBB.
e2e_pixel() {
    local file=$1 x=$2 y=$3
    convert "$file" -format "%[hex:p{$x,$y}]" info: | cut -c1-6 | tr "A-F" "a-f"
}
e2e_expect_pixel() {
    local file=$1 x=$2 y=$3 expected=$4 what=$5
    local actual
    actual=$(e2e_pixel "$file" "$x" "$y")
    [ "$actual" = "$expected" ] || e2e_fail "$what: pixel ($x, $y) of $(basename "$file") is #$actual, not #$expected"
}

# A pixel of a screenshot is dark (the dot of a selected option button) or light (an empty one).
e2e_expect_shade() {
    local file=$1 x=$2 y=$3 shade=$4 what=$5
    e2e_shade_is "$x" "$y" "$shade" "$file" \
        || e2e_fail "$what: pixel ($x, $y) of $(basename "$file") is #$(e2e_pixel "$file" "$x" "$y"), not $shade"
}

# The size of a screenshot as "WIDTHxHEIGHT".
e2e_image_size() { convert "$1" -format "%wx%h" info:; }

# How many pixels differ between the rectangle WxH+X+Y of a screenshot and the same rectangle of a
# reference picture moved right by `shift` pixels.
e2e_differing() {
    local shot=$1 reference=$2 width=$3 height=$4 x=$5 y=$6 shift=$7
    convert "$shot" -crop "${width}x${height}+${x}+${y}" +repage "$E2E_TMP/ours.png"
    convert "$reference" -crop "${width}x${height}+$((x + shift))+${y}" +repage "$E2E_TMP/theirs.png"
    # compare fails when the pictures differ; the count is what matters here.
    { compare -metric AE "$E2E_TMP/ours.png" "$E2E_TMP/theirs.png" null: 2>&1 || true; } | cut -d' ' -f1
}

# The formation may have marched a few steps by the time of the shot: the fewest pixels by which the
# rectangle differs from the reference after none to four steps of `step` pixels, as "PIXELS STEPS".
e2e_formation_differing() {
    local shot=$1 reference=$2 width=$3 height=$4 x=$5 y=$6 step=$7
    local steps count best="" marched=0
    for steps in 0 1 2 3 4; do
        count=$(e2e_differing "$shot" "$reference" "$width" "$height" "$x" "$y" $((step * steps)))
        if [ -z "$best" ] || [ "$count" -lt "$best" ]; then best=$count; marched=$steps; fi
    done
    echo "$best $marched"
}
