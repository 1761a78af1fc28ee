#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR under /usr and checks the tree as a desktop and a
# software centre would see it: every file in its place, the menu entry and the metadata valid,
# the entry's program and icon present, the manual page clean.
# Usage: installed_tree_check.sh <build dir>
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
# A PNG's width and height, the big-endian words at bytes 16 and 20, as WIDTHxHEIGHT.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'; }

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
usr=$root/usr
desktop=$usr/share/applications/vormex-invaders.desktop
metainfos=("$usr"/share/metainfo/*.metainfo.xml)
metainfo=${metainfos[0]}
man=$usr/share/man/man6/vormex-invaders.6.gz

# The program's folder: bin/, or games/ as the Debian package asks.
bindir=$(sed -n 's/^CMAKE_INSTALL_BINDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
[ -x "$usr/$bindir/vormex-invaders" ] || fail "no program in $bindir/"
for f in "$desktop" "$metainfo" "$man" "$usr/share/doc/vormex-invaders/copyright"; do
  [ -f "$f" ] || fail "missing ${f#"$root"}"
done

[ ${#metainfos[@]} -eq 1 ] || fail "expected one metainfo file, found: ${metainfos[*]#"$root"}"
component_id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")
[ "$(basename "$metainfo")" = "$component_id.metainfo.xml" ] || fail "metainfo not named after its id $component_id"

desktop-file-validate "$desktop" || fail "desktop entry invalid"
appstreamcli validate --no-net "$metainfo" || fail "metadata invalid"
# The tree check also follows the metadata's launchable to the desktop entry.
appstreamcli validate-tree --no-net "$usr" || fail "installed tree invalid"

# The entry must launch a program and show an icon that the tree really holds.
# From bin/ it is found on the PATH; from anywhere else by its full path.
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
case $exec_name in
  /*) [ "$exec_name" = "/usr/$bindir/vormex-invaders" ] && [ -x "$root$exec_name" ] || fail "Exec=$exec_name is not the installed program" ;;
  *) [ "$bindir" = bin ] && [ -x "$usr/bin/$exec_name" ] || fail "Exec=$exec_name is not installed in bin/" ;;
esac
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16 32 48 64 128 256; do
  icon=$usr/share/icons/hicolor/${size}x${size}/apps/$icon_name.png
  [ -f "$icon" ] || fail "Icon=$icon_name has no ${size}x${size} picture"
  dims=$(png_size "$icon")
  [ "$dims" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $dims"
done
[ -f "$usr/share/icons/hicolor/scalable/apps/$icon_name.svg" ] || fail "Icon=$icon_name has no scalable picture"
metainfo_icon=$(sed -n 's:.*<icon type="stock">\(.*\)</icon>.*:\1:p' "$metainfo")
[ "$metainfo_icon" = "$icon_name" ] || fail "the metadata's icon '$metainfo_icon' is not the entry's '$icon_name'"

# The screenshots the metadata announces are the pictures in docs/, at the size it gives them.
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
screenshots=$(sed -n 's:.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/\([^/]*\)</image>.*:\3 \1x\2:p' "$metainfo")
[ -n "$screenshots" ] || fail "the metadata shows no screenshot"
while read -r picture size; do
  [ -f "$source_dir/docs/$picture" ] || fail "the screenshot $picture is not in docs/"
  dims=$(png_size "$source_dir/docs/$picture")
  [ "$dims" = "$size" ] || fail "the metadata gives the screenshot $picture as $size, it is $dims"
done <<<"$screenshots"

launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
[ -f "$usr/share/applications/$launchable" ] || fail "launchable $launchable is not installed"

warnings=$(man --warnings -l "$man" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "manual page warnings: $warnings"
lexgrog "$man" | grep -q 'vormex-invaders - ' || fail "manual page has no NAME line for whatis"

echo "installed tree OK"
