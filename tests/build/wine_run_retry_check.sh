#!/usr/bin/env bash
# cmake/wine-run starts a program once more when Wine's loader failed to start it (it could not map
# the page it shares with its server), and only then: any other failure is the program's own and
# comes back as it is. Wine, wineserver and wineboot are stand-ins here that log their calls.
# Usage: wine_run_retry_check.sh <source dir> <scratch dir>
set -euo pipefail
wine_run="$(realpath "$1")/cmake/wine-run"
scratch=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

# Each case: how the stand-in wine behaves at its first launch, then what wine-run must give back.
#   name             first launch                                          status  launches
cases=(
  "loader-failed   echo 'err:virtual:virtual_alloc_first_teb wine: failed to map the shared user data: c0000018' >&2; exit 1   0  2"
  "program-failed  echo 'the program says no' >&2; exit 3                                                                3  1"
  "program-ran     cat; exit 0                                                                                           0  1"
)
for row in "${cases[@]}"; do
  name=$(awk '{print $1}' <<<"$row")
  read -r status launches <<<"$(awk '{print $(NF-1), $NF}' <<<"$row")"
  first=$(sed -E 's/^[^ ]+ +//; s/ +[0-9]+ +[0-9]+$//' <<<"$row")
  dir="$scratch/$name"
  rm -rf "$dir" && mkdir -p "$dir/bin" "$dir/prefix"
  touch "$dir/prefix/system.reg"
  # The second launch of every case runs the program: it echoes its standard input.
  cat >"$dir/bin/wine" <<STANDIN
#!/bin/sh
echo launch >>"$dir/launches"
if [ "\$(wc -l <"$dir/launches")" -eq 1 ]; then $first; fi
cat
STANDIN
  printf '#!/bin/sh\nexit 0\n' >"$dir/bin/wineserver"
  cp "$dir/bin/wineserver" "$dir/bin/wineboot"
  chmod +x "$dir/bin/"*
  got=0
  out=$(echo "typed" | PATH="$dir/bin:$PATH" WINEPREFIX="$dir/prefix" TMPDIR="$dir" "$wine_run" program.exe 2>"$dir/errors") || got=$?
  [ "$got" = "$status" ] || fail "$name: wine-run gave $got, not $status ($(cat "$dir/errors"))"
  [ "$(wc -l <"$dir/launches")" = "$launches" ] || fail "$name: $(wc -l <"$dir/launches") launches, not $launches"
  if [ "$status" = 0 ]; then
    [ "$out" = "typed" ] || fail "$name: the program's input did not reach it: '$out'"
  fi
  # Wine's own words still reach the caller's error output.
  case $name in
    loader-failed) grep -q "failed to map the shared user data" "$dir/errors" || fail "$name: Wine's error was swallowed" ;;
    program-failed) grep -q "the program says no" "$dir/errors" || fail "$name: the program's error was swallowed" ;;
  esac
  [ -z "$(find "$dir" -maxdepth 1 -name 'vormex-wine-errors.*')" ] || fail "$name: wine-run left its error files behind"
done
echo "wine-run: retries as it should"
