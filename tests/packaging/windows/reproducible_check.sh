#!/usr/bin/env bash
# The Windows release, built twice from the same commit by scripts/windows in two clones in
# different folders (other paths, other lengths, a minute apart in file times), is the same byte for
# byte: the program, the installer and the zip.
#   reproducible_check.sh SOURCE_TREE
set -euo pipefail
source_tree=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/vormex-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT
log() { echo "[reproducible_check] $*" >&2; }

# Both from the commit checked out now, whatever is committed while the first one builds.
commit=$(git -C "$source_tree" rev-parse HEAD)
builds=("$work/a" "$work/somewhere/much/deeper/vormex-invaders-source")
for tree in "${builds[@]}"; do
    git clone --quiet --no-hardlinks "$source_tree" "$tree"
    git -C "$tree" checkout --quiet --detach "$commit"
    # The checkout's own file times differ between the two; the release must not show it.
    find "$tree" -path "$tree/.git" -prune -o -exec touch -d "@$(( $(date +%s) - RANDOM ))" {} +
    log "building in $tree"
    (cd "$tree" && VORMEX_JOBS="${VORMEX_JOBS:-4}" scripts/windows >"$work/build.log" 2>&1) \
        || { cat "$work/build.log" >&2; log "FAILED: scripts/windows failed in $tree"; exit 1; }
done

failed=0
for file in src/vormex-invaders.exe vormex-invaders-1.0.0-windows-x64-setup.exe vormex-invaders-1.0.0-windows-x64.zip; do
    first="${builds[0]}/build/windows/$file" second="${builds[1]}/build/windows/$file"
    [ -s "$first" ] && [ -s "$second" ] || { log "FAILED: $file was not built"; failed=1; continue; }
    if cmp -s "$first" "$second"; then
        log "$file: the same $(stat -c %s "$first") bytes, $(sha256sum <"$first" | cut -c1-16)"
    else
        log "FAILED: $file differs between the two builds, $(cmp -l "$first" "$second" | wc -l) bytes, from: $(cmp "$first" "$second" | head -1)"
        failed=1
    fi
done
exit $failed
