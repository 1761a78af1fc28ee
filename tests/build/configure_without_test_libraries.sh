#!/usr/bin/env bash
# A configure on a system that lacks a library the tests need: it must stop and name the Debian
# package to install and the way to build without the tests, and that way must then configure.
# Each library is hidden from CMake's find_package in turn, as if it were not installed.
# Usage: configure_without_test_libraries.sh <source dir> <scratch dir>
set -euo pipefail
source=$1
scratch=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

# CMake's package name, the Debian package that brings it.
cases=(
  "GTest libgtest-dev"
  "ZLIB zlib1g-dev"
)
hide_all=()
for case in "${cases[@]}"; do
  read -r name package <<<"$case"
  hide_all+=("-DCMAKE_DISABLE_FIND_PACKAGE_$name=ON")
  rm -rf "$scratch/$name"
  if output=$(cmake -S "$source" -B "$scratch/$name" "-DCMAKE_DISABLE_FIND_PACKAGE_$name=ON" 2>&1); then
    fail "the configure without $name succeeded"
  fi
  # CMake folds a long message over several lines.
  flat=$(tr -s ' \n' '  ' <<<"$output")
  for wanted in "apt-get install $package" "-DVORMEX_BUILD_TESTS=OFF"; do
    grep -qF -- "$wanted" <<<"$flat" || fail "without $name the configure does not say '$wanted':
$output"
  done
  echo "without $name: names $package"
done

rm -rf "$scratch/none"
cmake -S "$source" -B "$scratch/none" -DVORMEX_BUILD_TESTS=OFF "${hide_all[@]}" >"$scratch/none.log" 2>&1 \
  || { cat "$scratch/none.log" >&2; fail "-DVORMEX_BUILD_TESTS=OFF does not configure without the tests' libraries"; }
echo "-DVORMEX_BUILD_TESTS=OFF configures without any of them"
