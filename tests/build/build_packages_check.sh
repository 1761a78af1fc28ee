#!/usr/bin/env bash
# The packages a user is told to install are the ones the build needs: the README's apt-get line
# for its build is scripts/deps.sh's build and unit-test lists, and the Debian source package's
# build dependencies are among what scripts/deps.sh installs (so that scripts/test can build it)
# and bring everything those two lists name.
# Usage: build_packages_check.sh <source dir>
set -euo pipefail
source=$(realpath "$1")
fail() { echo "FAIL: $*" >&2; exit 1; }
sorted() { tr ' ' '\n' | sed '/^$/d' | sort -u; }

# shellcheck source=/dev/null
. "$source/scripts/deps.sh"
wanted=$(echo "${VORMEX_BUILD_PACKAGES[*]} ${VORMEX_UNIT_TEST_PACKAGES[*]}" | sorted)

# The README's build section holds one apt-get install line.
lines=$(sed -n '/^## How it is built/,/^## /p' "$source/README.md" | grep 'apt-get .*install ' || true)
[ "$(wc -l <<<"$lines")" -eq 1 ] && [ -n "$lines" ] || fail "the build section has not one apt-get install line: '$lines'"
readme=$(sed 's/#.*//; s/.*apt-get[^ ]* install//' <<<"$lines" | tr ' ' '\n' | grep -v '^-' | sorted)
[ "$readme" = "$wanted" ] || fail "the README installs
$(diff <(echo "$wanted") <(echo "$readme") | grep '^[<>]')
(< scripts/deps.sh only, > README only)"

# Build-Depends, without versions, architectures or alternatives after the first.
build_depends=$(awk '/^Build-Depends:/ { f = 1; sub(/^Build-Depends:/, ""); print; next }
                     f && /^[ \t]/ { print; next } { f = 0 }' "$source/debian/control" \
  | tr ',' '\n' | sed 's/|.*//; s/[([<].*//; s/[[:space:]]//g' | sorted)
installed=$(echo "${VORMEX_BUILD_PACKAGES[*]} ${VORMEX_UNIT_TEST_PACKAGES[*]} ${VORMEX_DEBIAN_PACKAGES[*]} ${VORMEX_TEST_PACKAGES[*]}" | sorted)
while read -r pkg; do
  case $pkg in debhelper-compat) pkg=debhelper ;; esac
  grep -qx "$pkg" <<<"$installed" || fail "debian/control builds with $pkg, which scripts/deps.sh does not install"
done <<<"$build_depends"
# g++ and make come with build-essential, which every Debian package's build has.
while read -r pkg; do
  case $pkg in g++ | make) continue ;; esac
  grep -qx "$pkg" <<<"$build_depends" || fail "debian/control's Build-Depends lacks $pkg"
done <<<"$wanted"
echo "the README, scripts/deps.sh and debian/control agree: $(echo $wanted)"
