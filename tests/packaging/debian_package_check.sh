#!/usr/bin/env bash
# Builds the Debian package from the build folder into a scratch folder and checks what apt would
# see: its name and section, the runtime packages it depends on, and the files it puts under /usr;
# then lets lintian check it against Debian's policy.
# Usage: debian_package_check.sh <build dir>
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null || fail "cpack failed"
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vormex-invaders ] || fail "package name is $(field Package)"
[ "$(field Section)" = games ] || fail "section is $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"

# The names of the packages depended on, without versions or alternatives.
depends=$(field Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/ //g' | sort -u)
for pkg in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins fonts-dejavu-core; do
  grep -qx "$pkg" <<<"$depends" || fail "does not depend on $pkg (Depends: $(field Depends))"
done

contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for path in ./usr/games/vormex-invaders \
            ./usr/share/applications/vormex-invaders.desktop \
            ./usr/share/icons/hicolor/16x16/apps/vormex-invaders.png \
            ./usr/share/icons/hicolor/256x256/apps/vormex-invaders.png \
            ./usr/share/icons/hicolor/scalable/apps/vormex-invaders.svg \
            ./usr/share/man/man6/vormex-invaders.6.gz \
            ./usr/share/doc/vormex-invaders/copyright \
            ./usr/share/doc/vormex-invaders/changelog.gz; do
  grep -qx "$path" <<<"$contents" || fail "the package lacks $path"
done
grep -q '^\./usr/share/metainfo/.*\.metainfo\.xml$' <<<"$contents" || fail "the package lacks its metainfo"
stray=$(grep -v '^\./usr/' <<<"$contents" | grep -vx './' || true)
[ -z "$stray" ] || fail "files outside /usr: $stray"
grep -q '^\./usr/local/' <<<"$contents" && fail "files under /usr/local"

# A game's program lives in /usr/games, and nowhere else; the menu entry starts it from there.
grep -q '^\./usr/bin/' <<<"$contents" && fail "the package puts files in /usr/bin: $(grep '^\./usr/bin/' <<<"$contents")"
exec_line=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/vormex-invaders.desktop | grep '^Exec=')
[ "$exec_line" = "Exec=/usr/games/vormex-invaders" ] || fail "the menu entry starts '$exec_line'"

# Every tag lintian has at the levels of error and warning fails the package; none is let pass.
lintian --fail-on error,warning "$deb" 2> >(grep -v 'root privileges' >&2) || fail "lintian"

echo "Debian package OK: $(basename "$deb")"
