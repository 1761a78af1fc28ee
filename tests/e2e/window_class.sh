#!/usr/bin/env bash
# Every window of the program carries the class that its menu entry's StartupWMClass names, so that
# a dock puts the running game under the entry's icon; also when the program file has another name.
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/layout.sh"

entry="$(dirname "$0")/../../packaging/vormex-invaders.desktop.in"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wm_class" ] || e2e_fail "the menu entry names no StartupWMClass"

# The class part of WM_CLASS (its second string), as docks match it.
window_class() { xprop -id "$1" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p'; }
expect_class() {
  local window=$1 what=$2 class
  class=$(window_class "$window")
  [ "$class" = "$wm_class" ] || e2e_fail "$what has the class '$class' ($(xprop -id "$window" WM_CLASS)), not '$wm_class'"
  e2e_log "$what: class $class"
}

ln -s "$(realpath "$E2E_GAME")" "$E2E_TMP/renamed-game"
E2E_GAME="$E2E_TMP/renamed-game"
e2e_start_program
expect_class "$START_WINDOW" "the start window"
e2e_click "$START_WINDOW" $START_OK_X $START_OK_Y
game=$(e2e_wait_window "$GAME_TITLE")
expect_class "$game" "the game window"
