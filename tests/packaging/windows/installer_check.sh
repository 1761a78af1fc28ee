#!/usr/bin/env bash
# The Windows installer under Wine, as a player meets it: a silent install (/S) puts the program
# under Program Files, a Start-menu entry with its icon and an "Apps & features" entry; the
# installed program starts and its windows' close boxes end it with status 0; a silent uninstall through the
# entry's own QuietUninstallString leaves no file and no registry key or value of it behind. It makes
# a Wine prefix of its own for that.
#   installer_check.sh INSTALLER PROGRAM SHOT_FOLDER [SECONDS]
installer=$1
program=$2
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/../../.."
wine_run="$root/cmake/wine-run"
launcher=$(mktemp)
trap 'rm -f "$launcher"' EXIT
# The start that desktop.sh makes: the installed program, not the one in the build folder.
printf '#!/bin/sh\nexec "%s" "C:\\\\Program Files\\\\Vormex invaders\\\\vormex-invaders.exe"\n' "$wine_run" >"$launcher"
chmod +x "$launcher"
source "$root/tests/e2e/desktop.sh" "$launcher" "$3" "${4:-120}"
# A prefix of its own, as a new Windows machine: what the uninstall must leave is what was there.
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/vormex-installer.XXXXXX")
export WINEPREFIX
trap 'e2e_cleanup; WINEDEBUG=-all wineserver -k 2>/dev/null || true; rm -rf "$launcher" "$WINEPREFIX"' EXIT
"$wine_run" --prepare
drive="$WINEPREFIX/drive_c"
folder="$drive/Program Files/Vormex invaders"
entry="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Vormex invaders.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\VormexInvaders'

# Every file of the prefix's drive and every line of its registry that names the program.
traces() {
    find "$drive" -iname '*vormex*' 2>/dev/null
    grep -il vormex "$WINEPREFIX"/*.reg 2>/dev/null | sed 's/^/registry: /' || true
}
[ -z "$(traces)" ] || e2e_fail "the prefix holds traces of the program before the install: $(traces)"

e2e_log "silent install"
"$wine_run" "$installer" /S || e2e_fail "the installer failed"
[ -f "$folder/vormex-invaders.exe" ] || e2e_fail "no program under Program Files"
cmp -s "$folder/vormex-invaders.exe" "$program" || e2e_fail "the installed program is not the one built"
[ -f "$folder/uninstall.exe" ] || e2e_fail "no uninstaller"
cmp -s "$folder/LICENSE.txt" "$root/LICENSE" || e2e_fail "the licence is not beside the program"
# The copyright line of the licence, in the version block of the installer and of the program.
copyright=$(grep -m1 '^Copyright' "$root/LICENSE")
for file in "$installer" "$folder/vormex-invaders.exe"; do
    strings -el "$file" | grep -qxF "$copyright" || e2e_fail "$(basename "$file") does not say \"$copyright\""
done
[ -f "$entry" ] || e2e_fail "no Start-menu entry"
# The shortcut points at the program, which carries the icon.
grep -aq 'vormex-invaders.exe' "$entry" || e2e_fail "the Start-menu entry does not start the program"

entry_values=$("$wine_run" reg query "$key" | tr -d '\r')
e2e_log "Apps & features entry:"
echo "$entry_values" >&2
value() { awk -v name="$1" '$1 == name { $1 = ""; $2 = ""; sub(/^ +/, ""); print }' <<<"$entry_values"; }
[ "$(value DisplayName)" = "Vormex invaders" ] || e2e_fail "the entry's name is '$(value DisplayName)'"
[ "$(value DisplayIcon)" = 'C:\Program Files\Vormex invaders\vormex-invaders.exe,0' ] \
    || e2e_fail "the entry's icon is '$(value DisplayIcon)'"
uninstall=$(value QuietUninstallString)
[ "$uninstall" = '"C:\Program Files\Vormex invaders\uninstall.exe" /S' ] \
    || e2e_fail "the entry's silent uninstall is '$uninstall'"

# What the uninstall must take away, seen by the same search that must find nothing afterwards.
installed=$(traces)
grep -q '^registry: ' <<<"$installed" || e2e_fail "the install is not found in the registry files"
grep -q 'Program Files/Vormex invaders$' <<<"$installed" || e2e_fail "the install is not found on the drive"

e2e_log "the installed program"
e2e_start_display
e2e_start_game
start=$(e2e_wait_window "Nombre de joueurs" 60)
e2e_shoot_window "$start" installed-start-window >/dev/null
# Its close box opens the game window, whose close box ends the program (once any message box
# that holds it is answered).
wmctrl -c "Nombre de joueurs"
e2e_wait_window "Vormex invaders niveau 1" >/dev/null
for _ in 1 2 3 4 5; do
    box=$(e2e_find_window Vormex)
    [ -z "$box" ] || { e2e_press "$box" Return; sleep 0.3; }
    wmctrl -c "Vormex invaders niveau 1" || true
    e2e_until 3 test -s "$E2E_TMP/game.status" && break
done
e2e_expect_game_exit_ok 20

e2e_log "a silent uninstall while two copies of the game run"
# Straight under Wine, in the same prefix: cmake/wine-run would hold the prefix for one program
# and end its Wine server (the uninstaller with it) once that program ends.
start_windows_at_least() { [ "$(xdotool search --onlyvisible --name '^Nombre de joueurs$' 2>/dev/null | wc -l)" -ge "$1" ]; }
copies=()
for copy in 1 2; do
    WINEDEBUG=-all "${E2E_BOUNDED[@]}" wine "C:\\Program Files\\Vormex invaders\\vormex-invaders.exe" >/dev/null 2>&1 &
    copies+=($!)
    E2E_PIDS+=($!)
    e2e_until 60 start_windows_at_least $copy || e2e_fail "copy $copy of the game shows no start window"
done
WINEDEBUG=-all wine 'C:\Program Files\Vormex invaders\uninstall.exe' /S >/dev/null 2>&1 || e2e_fail "the uninstaller failed"
# The uninstaller runs on from a copy of itself.
no_traces() { [ -z "$(traces)" ]; }
e2e_until 60 no_traces || e2e_fail "the uninstall while the game runs left behind: $(traces)"
for pid in "${copies[@]}"; do
    e2e_until 20 bash -c "! kill -0 $pid 2>/dev/null" || e2e_fail "a copy of the game still runs"
done
e2e_log "both copies closed, nothing of the program left"

e2e_log "install again; silent uninstall, as Apps & features runs it"
"$wine_run" "$installer" /S || e2e_fail "the installer failed"
[ -f "$folder/vormex-invaders.exe" ] || e2e_fail "no program under Program Files after the second install"
VORMEX_WINE_WAIT=1 "$wine_run" 'C:\Program Files\Vormex invaders\uninstall.exe' /S || e2e_fail "the uninstaller failed"
left=$(traces)
[ -z "$left" ] || e2e_fail "the uninstall left behind: $left"
e2e_log "nothing of the program is left in the prefix"
