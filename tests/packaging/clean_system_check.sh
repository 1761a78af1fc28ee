#!/usr/bin/env bash
# The Debian package on a system that has nothing else: makes a bare Debian 12 root with
# debootstrap, installs the package there with apt-get as a user would (apt pulls in what it
# depends on), starts the installed program on an X display until its start window shows, then
# purges the package and checks that no file of it is left.
# Run by hand, as root, with the network to a Debian mirror; it takes a few minutes:
#   tests/packaging/clean_system_check.sh <.deb> [mirror]
# with the package dpkg-buildpackage made (tests/packaging/debian_build_check.sh leaves it in
# build/debian/first/).
# The mirror defaults to the first one of apt's own sources. VORMEX_KEEP_ROOT=1 keeps the root
# (its path is printed) for a look inside.
set -euo pipefail
deb=$(realpath "$1")
mirror=${2:-}
if [ -z "$mirror" ]; then
  mirror=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1)
  [ -n "$mirror" ] || mirror=$(sed -n 's/^deb \(\[[^]]*\] \)\?\([^ ]*\) .*/\2/p' /etc/apt/sources.list 2>/dev/null | head -n 1)
fi
[ -n "$mirror" ] || { echo "no Debian mirror given, and none in apt's sources" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "debootstrap and chroot need root" >&2; exit 2; }
for tool in debootstrap Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/deps.sh lists its package)" >&2; exit 2; }
done

work=$(mktemp -d /var/tmp/vormex-clean-system.XXXXXX)
root=$work/root
xvfb_pid=""
mounted=()
cleanup() {
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -l "${mounted[i]}" 2>/dev/null || true
  done
  if [ "${VORMEX_KEEP_ROOT:-0}" = 1 ]; then
    echo "the root is kept in $root"
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT

step() { echo "== $*"; }
fail() { echo "FAIL: $*" >&2; exit 1; }
in_root() { chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin:/usr/games \
  HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }
mount_into_root() {
  mkdir -p "$root$2"
  mount "${@:3}" "$1" "$root$2"
  mounted+=("$root$2")
}

[ -f "$deb" ] || { echo "no package $deb" >&2; exit 2; }
step "the package $deb"
package=$(dpkg-deb -f "$deb" Package)
echo "$(basename "$deb"): $(dpkg-deb -f "$deb" Depends); recommends $(dpkg-deb -f "$deb" Recommends)"

step "a bare Debian 12 root from $mirror"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 \
  || { tail -n 20 "$work/debootstrap.log" >&2; fail "debootstrap failed"; }
echo "$(in_root dpkg-query -W -f '.\n' | wc -l) packages: $(in_root cat /etc/debian_version)"
mount_into_root proc /proc -t proc
mount_into_root /dev /dev --bind
mount_into_root /dev/pts /dev/pts --bind

step "apt-get install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
in_root apt-get update -q >/dev/null
in_root sh -c "cd /tmp && apt-get install -y -q ./$(basename "$deb")" >"$work/install.log" 2>&1 \
  || { tail -n 20 "$work/install.log" >&2; fail "apt-get install failed"; }
grep -E '^[0-9]+ upgraded' "$work/install.log" || true
program=$(in_root dpkg -L "$package" | grep -E '^/usr/(games|bin)/[^/]+$' | head -n 1)
[ -n "$program" ] || fail "the package installs no program"
echo "installed $program"

step "the installed program on an X display"
# The display runs outside; the root sees its socket, and nothing else of the host.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 number <"$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
mount_into_root /tmp/.X11-unix /tmp/.X11-unix --bind
in_root sh -c "mkdir -p -m 700 /tmp/runtime && XDG_RUNTIME_DIR=/tmp/runtime DISPLAY=:$number exec timeout 60 $program" \
  >"$work/game.log" 2>&1 &
game_pid=$!
shown=""
for _ in $(seq 1 200); do
  shown=$(DISPLAY=:$number xdotool search --onlyvisible --name '^Nombre de joueurs$' 2>/dev/null | head -n 1 || true)
  [ -n "$shown" ] && break
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$shown" ] || { cat "$work/game.log" >&2; fail "no start window"; }
shot=$(dirname "$deb")/clean-system-start-window.png
DISPLAY=:$number import -window "$shown" "$shot"
echo "the start window is on screen (window $shown; picture in $shot)"
kill "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
[ ! -s "$work/game.log" ] || { echo "the program said:"; sed 's/^/  /' "$work/game.log"; }

step "apt-get purge $package"
files=$(in_root dpkg -L "$package")
in_root apt-get purge -y -q "$package" >"$work/purge.log" 2>&1 || { cat "$work/purge.log" >&2; fail "apt-get purge failed"; }
status=$(in_root dpkg-query -W -f '${db:Status-Abbrev}' "$package" 2>/dev/null || true)
case $status in "" | "un "*) ;; *) fail "dpkg still knows $package, as '$status'" ;; esac
left=()
while read -r path; do
  [ -n "$path" ] && [ "$path" != /. ] || continue
  [ -e "$root$path" ] || continue
  # A folder that other packages' files share (/usr/share/icons/hicolor/...) rightly stays.
  if [ -d "$root$path" ] && { in_root dpkg-query -S "$path" >/dev/null 2>&1 || [ -n "$(ls -A "$root$path")" ]; }; then
    continue
  fi
  left+=("$path")
done <<<"$files"
[ ${#left[@]} -eq 0 ] || fail "left behind by the purge: ${left[*]}"
strays=$(find "$root" -xdev \( -path "$root/tmp" -o -path "$root/var/cache/apt" \) -prune -o -iname '*vormex*' -print \
  | sed "s|^$root||")
[ -z "$strays" ] || fail "files named after the game after the purge: $strays"
echo "no file of $package is left ($(wc -l <<<"$files") paths checked, and the whole root searched)"
echo "clean system check OK"
