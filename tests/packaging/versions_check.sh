#!/usr/bin/env bash
# One version everywhere it is written: the CMake project's is the Debian changelog's newest entry,
# the manual page's, the AppStream metadata's newest release, and the one in every package file
# name the README gives.
# Usage: versions_check.sh <source dir> <project version>
set -euo pipefail
source=$1
version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

changelog=$(sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p' "$source/debian/changelog")
[ "$changelog" = "$version" ] || fail "debian/changelog's newest entry is $changelog, the project is $version"
man=$(sed -n 's/^\.TH .*"vormex-invaders \([^"]*\)".*/\1/p' "$source/packaging/vormex-invaders.6")
[ "$man" = "$version" ] || fail "the manual page says $man, the project is $version"
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$source/packaging/vormex-invaders.metainfo.xml" | head -n 1)
[ "$release" = "$version" ] || fail "the metadata's newest release is $release, the project is $version"
others=$(grep -o 'vormex-invaders[-_][0-9][0-9.]*[0-9]' "$source/README.md" | sed 's/^vormex-invaders[-_]//' | sort -u | grep -vx "$version" || true)
[ -z "$others" ] || fail "the README names packages of version $others, the project is $version"
echo "version $version in the changelog, the manual page, the metadata and the README"
