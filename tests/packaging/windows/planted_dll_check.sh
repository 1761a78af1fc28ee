#!/usr/bin/env bash
# The portable zip unpacked into a folder where a winmm.dll lies already (a Downloads folder): the
# program started from there, in that folder, shows its start window without loading that DLL.
# The planted DLL shows itself when loaded (rundll32 loading it by its path proves it can).
#   planted_dll_check.sh ZIP PLANTED_DLL SHOT_FOLDER [SECONDS]
zip=$1
planted=$2
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/../../.."
wine_run="$root/cmake/wine-run"
launcher=$(mktemp)
source "$root/tests/e2e/desktop.sh" "$launcher" "$3" "${4:-120}"
source "$root/tests/e2e/layout.sh"
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/vormex-planted.XXXXXX")
export WINEPREFIX
trap 'e2e_cleanup; WINEDEBUG=-all wineserver -k 2>/dev/null || true; rm -rf "$launcher" "$WINEPREFIX"' EXIT
"$wine_run" --prepare
# Wine takes its own winmm before any file of that name; Windows looks beside the program first.
export WINEDLLOVERRIDES="mscoree,mshtml=;winmm=n,b"

downloads="$E2E_TMP/Downloads"
mkdir -p "$downloads"
(cd "$downloads" && cmake -E tar xf "$zip") || e2e_fail "the zip does not unpack"
folder=$(dirname "$(find "$downloads" -name vormex-invaders.exe)")
[ -f "$folder/vormex-invaders.exe" ] || e2e_fail "no vormex-invaders.exe in the zip"
cp "$planted" "$folder/winmm.dll"
marker="$folder/planted-winmm-loaded"

"$wine_run" rundll32.exe "$(WINEPREFIX=$WINEPREFIX winepath -w "$folder/winmm.dll" 2>/dev/null)",timeGetTime || true
[ -e "$marker" ] || e2e_fail "the planted DLL does not show itself even when loaded by its path"
rm -f "$marker"

printf '#!/bin/sh\ncd "%s" && exec "%s" "%s"\n' "$folder" "$wine_run" "$folder/vormex-invaders.exe" >"$launcher"
chmod +x "$launcher"
e2e_start_display
e2e_start_game
e2e_wait_window "$START_TITLE" 60 >/dev/null
[ ! -e "$marker" ] || e2e_fail "the program loaded the winmm.dll that lies beside it"
e2e_log "the program left the winmm.dll beside it alone"
