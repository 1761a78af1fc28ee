#!/usr/bin/env bash
# Checks a Debian package of the game as apt and Debian's archive see it: its name and section, the
# runtime packages it depends on and recommends, the files it puts under /usr, a program stripped
# as Debian strips; then lintian, pedantic, with no override.
# Usage: debian_package_check.sh <.deb>
set -euo pipefail
deb=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f "$deb" ] || fail "no package $deb"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vormex-invaders ] || fail "package name is $(field Package)"
[ "$(field Section)" = games ] || fail "section is $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"

# The names of the packages in a relation field, without versions or alternatives.
names() { field "$1" | tr ',|' '\n\n' | sed 's/(.*)//; s/ //g' | sed '/^$/d' | sort -u; }
depends=$(names Depends)
# The game builds without xcb, xkbcommon, fontconfig or Qt's D-Bus module when their development
# packages are missing, and the package would silently lose what they do (the frames read from the X
# server, its own key reader, fontconfig read on a thread at start): their libraries must be linked.
for pkg in libqt6core6 libqt6gui6 libqt6widgets6 libqt6dbus6 libxcb1 libxcb-xkb1 libxkbcommon0 libxkbcommon-x11-0 \
           libfontconfig1 libc6 libstdc++6 qt6-qpa-plugins fonts-dejavu-core fonts-dejavu-extra; do
  grep -qx "$pkg" <<<"$depends" || fail "does not depend on $pkg (Depends: $(field Depends))"
done
# A Wayland session without XWayland needs Qt's wayland plugin; the game runs without it elsewhere.
grep -qx qt6-wayland <<<"$(names Recommends)" || fail "does not recommend qt6-wayland (Recommends: $(field Recommends))"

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
if grep -q '^\./usr/local/' <<<"$contents"; then fail "files under /usr/local"; fi

# A game's program lives in /usr/games, and nowhere else; the menu entry starts it from there.
if grep -q '^\./usr/bin/' <<<"$contents"; then fail "the package puts files in /usr/bin: $(grep '^\./usr/bin/' <<<"$contents")"; fi
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
exec_line=$(grep '^Exec=' "$unpacked/usr/share/applications/vormex-invaders.desktop")
[ "$exec_line" = "Exec=/usr/games/vormex-invaders" ] || fail "the menu entry starts '$exec_line'"
# The copyright file is Debian's machine-readable one, not the bare licence.
head -n 1 "$unpacked/usr/share/doc/vormex-invaders/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || fail "the copyright file is not in the machine-readable format"
# Stripped as dh_strip strips: no symbols, no compiler notes in .comment.
sections=$(LC_ALL=C readelf -S -W "$unpacked/usr/games/vormex-invaders" | awk '{ for (i = 1; i < NF; i++) if ($i ~ /^\./) { print $i; break } }')
for section in .symtab .comment; do
  if grep -qx -- "$section" <<<"$sections"; then fail "the program keeps its $section section"; fi
done

# The shipped program hardened as the build's own (tests/hardening): PIE, stack protector, fortified
# calls, full RELRO; control-flow protection is not claimed (Debian 12's start-up files lack it).
if command -v hardening-check >/dev/null; then
  hardening-check --nocfprotection "$unpacked/usr/games/vormex-invaders" || fail "the shipped program is not hardened"
else
  echo "hardening-check (devscripts) missing: the shipped program's hardening is not checked"
fi

# Every tag lintian has at the levels of error and warning fails the package, and none is let
# pass by an override; the other levels are shown too.
lintian --pedantic --info --no-override --fail-on error,warning "$deb" || fail "lintian"

echo "Debian package OK: $(basename "$deb")"
