#!/usr/bin/env bash
# Started in an environment it cannot show its windows in (Qt's own settings out of range, no
# display, a platform Qt does not have, a screen of too few colours), the program says so in one
# line on standard error and ends with status 1, within seconds: no crash, no core dump, no hang,
# no window. Where the environment is fine (16 bits per pixel, the smallest and the largest scale
# that fit), it plays. One row per environment.
# Usage: bad_environment.sh GAME SHOT_FOLDER [SECONDS]
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/layout.sh"

# The screen (a depth: an X server of 1280 x 1024 at that depth; "none": DISPLAY unset; "gone":
# DISPLAY names a display that no server has), the settings, then what must come of it: "plays",
# or the exit status and a part of the line the program must say.
rows=(
  "24|QT_SCALE_FACTOR=100|1|QT_SCALE_FACTOR=100 the screen has room for"
  "24|QT_SCALE_FACTOR=5|1|give a scale factor of at most 4.21"
  "24|QT_SCALE_FACTOR=0|1|QT_SCALE_FACTOR=0 is not a scale"
  "24|QT_SCALE_FACTOR=0.001|1|QT_SCALE_FACTOR=0.001 is not a scale"
  "24|QT_SCALE_FACTOR=1e308|1|QT_SCALE_FACTOR=1e308 the screen has room for 0 x 0"
  "24|QT_SCALE_FACTOR=nan|1|QT_SCALE_FACTOR=nan is not a scale"
  "24|QT_SCALE_FACTOR=-1|1|QT_SCALE_FACTOR=-1 is not a scale"
  "24|QT_SCALE_FACTOR=0.5|plays|"
  "24|QT_SCALE_FACTOR=4|plays|"
  "none||1|DISPLAY is not set"
  "gone||1|could not open the X display"
  "24|QT_QPA_PLATFORM=nonsense|1|could not start the platform \"nonsense\""
  "8||1|the screen has 8 bits per pixel"
  "16||plays|"
)

declare -A servers=()
# The display for a screen of the row, started the first time it is asked for.
display_for() {
  case $1 in
    none) echo "" ;;
    gone)
      local number=900
      while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
      echo ":$number" ;;
    *)
      if [ -z "${servers[$1]:-}" ]; then
        e2e_start_x_server "1280x1024x$1"
        servers[$1]=$E2E_X_DISPLAY
      fi
      echo "${servers[$1]}" ;;
  esac
}

for depth in 24 16 8; do display_for $depth >/dev/null; done
export XAUTHORITY=/dev/null
for row in "${rows[@]}"; do
  IFS='|' read -r screen settings expected said <<<"$row"
  what="screen $screen${settings:+, $settings}"
  display=$(display_for "$screen")
  log="$E2E_TMP/row.log"
  settings_list=()
  [ -z "$settings" ] || settings_list=("$settings")
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR ${display:+DISPLAY=$display} \
    XDG_RUNTIME_DIR="$E2E_TMP" "${settings_list[@]}" timeout -k 5 20 "$E2E_GAME" >"$log" 2>&1 &
  pid=$!
  E2E_PIDS+=($pid)
  if [ "$expected" = plays ]; then
    DISPLAY=$display e2e_until 15 e2e_window_exists "$START_TITLE" \
      || { cat "$log" >&2; e2e_fail "$what: no start window"; }
    start=$(DISPLAY=$display e2e_find_window "$START_TITLE")
    # Drawn: more than one colour in it (on 8 bits, every window was black).
    DISPLAY=$display e2e_shoot_still "$start" "start-$screen" >/dev/null \
      || { cat "$log" >&2; e2e_fail "$what: the start window is not drawn"; }
    kill -0 $pid 2>/dev/null || { cat "$log" >&2; e2e_fail "$what: the game ended"; }
    kill $pid
    wait $pid 2>/dev/null || true
  else
    status=0
    wait $pid || status=$?
    [ "$status" != 124 ] || e2e_fail "$what: still running after 20 s"
    [ "$status" = "$expected" ] || { cat "$log" >&2; e2e_fail "$what: exit status $status, not $expected"; }
    grep -qF -- "$said" "$log" || { cat "$log" >&2; e2e_fail "$what: nothing says '$said'"; }
    lines=$(grep -c '^vormex-invaders: ' "$log" || true)
    [ "$lines" = 1 ] || { cat "$log" >&2; e2e_fail "$what: the program said $lines lines of its own, not one"; }
  fi
  painter=$(grep -c -E 'QPainter|paintEngine' "$log" || true)
  [ "$painter" = 0 ] || { head -n 5 "$log" >&2; e2e_fail "$what: $painter lines of painting warnings"; }
  e2e_log "$what: $( [ "$expected" = plays ] && echo "plays" || echo "status $status, $(grep '^vormex-invaders: ' "$log")")"
done
