#!/usr/bin/env bash
# The Qt backend's keyboard tests on a real display with a window manager: keys typed through the
# X server, which the game window reads beneath Qt, where offscreen there are only Qt's key events.
# Usage: x11_keys.sh QT_TESTS SHOT_FOLDER [SECONDS]
source "$(dirname "$0")/desktop.sh"

e2e_start_display
XDG_RUNTIME_DIR="$E2E_TMP" QT_QPA_PLATFORM=xcb "${E2E_BOUNDED[@]}" "$E2E_GAME" \
  --gtest_filter='X11KeysTest.*' --gtest_brief=1 || e2e_fail "the keyboard tests failed"
