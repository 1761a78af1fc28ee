#!/usr/bin/env bash
# Runs the Windows duty program under Wine on a display of its own with a window manager (openbox),
# as on a player's desktop: without one, every Wine window waits some two seconds to be activated
# and the keyboard focus is not where a desktop puts it.
# Usage: on_a_desktop.sh WINE_RUN PROGRAM.exe SHOT_FOLDER SECONDS
source "$(dirname "$0")/../../e2e/desktop.sh" "$2" "$3" "$4"
e2e_start_display
"${E2E_BOUNDED[@]}" "$1" "$2"
