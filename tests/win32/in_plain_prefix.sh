#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix made by `wineboot -i` alone, as a new player's is:
# no font copied into it, so "MS Sans Serif" and "Tahoma" are missing and the Linux system's faces
# stand for them.
set -euo pipefail
wine_run="$(dirname "$0")/../../cmake/wine-run"
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/vormex-plain.XXXXXX")
export WINEPREFIX WINEDEBUG=-all
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >/dev/null 2>&1
# The registry is written once its server has ended: only then is the prefix there for
# cmake/wine-run, which would otherwise make it afresh, with fonts.
wineserver -w
status=0
"$wine_run" "$@" || status=$?
exit $status
