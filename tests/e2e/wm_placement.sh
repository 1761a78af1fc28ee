#!/usr/bin/env bash
# The Qt backend's placement tests again, on a real display with a real window manager: there the
# frame is openbox's and changes when a window is maximised, which offscreen never does.
# Usage: wm_placement.sh QT_TESTS SHOT_FOLDER [SECONDS]
source "$(dirname "$0")/desktop.sh"

e2e_start_display
XDG_RUNTIME_DIR="$E2E_TMP" QT_QPA_PLATFORM=xcb "${E2E_BOUNDED[@]}" "$E2E_GAME" \
  --gtest_filter='WindowManagerPlacementTest.*' --gtest_brief=1 || e2e_fail "the placement tests failed"
