#!/usr/bin/env bash
# Builds the Debian package twice from the same commit, as dpkg-buildpackage builds it, in two
# different folders, at two different times, under another time zone and umask, and checks that
# the two are byte for byte the same (diffoscope shows what differs, when it is installed); then
# checks the package (debian_package_check.sh: contents, dependencies, lintian) and lintian on the
# source package.
# The first build runs the tests as dh_auto_test runs them (offscreen); the second skips them
# (nocheck), which changes nothing in what is built. SOURCE_DATE_EPOCH is the last commit's time.
# The tree built is the checkout's tracked files, uncommitted changes included.
# Usage: debian_build_check.sh [output folder]    (default build/debian; VORMEX_JOBS compile jobs)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../.."
out=$(realpath -m "${1:-build/debian}")
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v dpkg-buildpackage >/dev/null || fail "no dpkg-buildpackage (scripts/deps.sh lists the Debian packaging tools)"
git rev-parse --git-dir >/dev/null 2>&1 || fail "the reproducibility check builds a git commit, and this is no git checkout"

# The tracked files as they stand: a commit of them made aside (none when nothing has changed).
tree=$(git -c user.name=check -c user.email=check@localhost stash create)
tree=${tree:-HEAD}
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
jobs=${VORMEX_JOBS:-$(nproc)}
version=$(dpkg-parsechangelog -S Version)
rm -rf "$out"

# build <folder> <extra DEB_BUILD_OPTIONS>: the source unpacked in <folder>/vormex-invaders, the
# package written beside it, as dpkg-buildpackage does.
build() {
  local folder=$1 options=$2
  mkdir -p "$folder/vormex-invaders"
  git archive "$tree" | tar -x -C "$folder/vormex-invaders"
  echo "== dpkg-buildpackage -us -uc -b in $folder (DEB_BUILD_OPTIONS=$options)"
  (cd "$folder/vormex-invaders" && DEB_BUILD_OPTIONS="$options" dpkg-buildpackage -us -uc -b) \
    >"$folder/build.log" 2>&1 || { tail -n 40 "$folder/build.log" >&2; fail "dpkg-buildpackage failed in $folder (log: $folder/build.log)"; }
  grep -E '^(100% tests passed|[0-9]+% tests passed|Total Test time)' "$folder/build.log" || true
}
build "$out/first" "parallel=$jobs"
(umask 0002 && TZ=Pacific/Kiritimati build "$out/second/a/longer/folder" "nocheck parallel=$jobs")

same=0
for first in "$out"/first/*_"$version"_*.deb "$out"/first/*_"$version"_*.ddeb; do
  [ -f "$first" ] || continue
  second=$out/second/a/longer/folder/$(basename "$first")
  [ -f "$second" ] || fail "the second build made no $(basename "$first")"
  if cmp "$first" "$second"; then
    echo "identical: $(basename "$first") ($(sha256sum <"$first" | cut -c1-16)...)"
    same=$((same + 1))
  else
    command -v diffoscope >/dev/null && diffoscope "$first" "$second" || true
    fail "the two builds of $(basename "$first") differ"
  fi
done
[ "$same" -gt 0 ] || fail "the first build made no package"

deb=$(ls "$out"/first/vormex-invaders_"$version"_*.deb)
"$here/debian_package_check.sh" "$deb"

# The source package too, as the archive would take it: lintian on its .dsc (-d: its build
# dependencies are not needed to pack the source).
mkdir -p "$out/source/vormex-invaders"
git archive "$tree" | tar -x -C "$out/source/vormex-invaders"
(cd "$out/source/vormex-invaders" && dpkg-buildpackage -us -uc -S -d) >"$out/source/build.log" 2>&1 \
  || { cat "$out/source/build.log" >&2; fail "dpkg-buildpackage -S failed"; }
lintian --pedantic --info --no-override --fail-on error,warning "$out/source/vormex-invaders_$version.dsc" \
  || fail "lintian on the source package"
echo "the package, built twice, is the same: $deb"
