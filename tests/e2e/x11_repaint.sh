#!/usr/bin/env bash
# The Qt backend's repaint test again, on a real display: the window shows what the game painted
# into its backing store, at a scale factor of 1 and at fractional ones, where every rectangle sent
# to the X server is rounded to device pixels as the painting was.
# Usage: x11_repaint.sh QT_TESTS SHOT_FOLDER [SECONDS]
source "$(dirname "$0")/desktop.sh"

e2e_start_display
for scale in 1 1.25 1.5; do
    QT_SCALE_FACTOR=$scale XDG_RUNTIME_DIR="$E2E_TMP" QT_QPA_PLATFORM=xcb "${E2E_BOUNDED[@]}" "$E2E_GAME" \
      --gtest_filter='RepaintTest.TheWindowShowsTheBackingStoreAtThisScaleFactor' --gtest_brief=1 \
      || e2e_fail "the window does not show its backing store at a scale factor of $scale"
done
