#!/usr/bin/env bash
# The Qt backend's frame tests on a real display with a window manager: the game window's pixels
# read back from the X server, which offscreen has none.
# Usage: x11_frames.sh QT_TESTS SHOT_FOLDER [SECONDS]
source "$(dirname "$0")/desktop.sh"

e2e_start_display
XDG_RUNTIME_DIR="$E2E_TMP" QT_QPA_PLATFORM=xcb "${E2E_BOUNDED[@]}" "$E2E_GAME" \
  --gtest_filter='X11FramesTest.*' --gtest_brief=1 || e2e_fail "the frame tests failed"
