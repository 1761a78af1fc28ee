#!/usr/bin/env bash
# scripts/windows given a certificate and its key signs the program, the uninstaller and the
# installer with Authenticode: a throwaway self-signed certificate, and `osslsigncode verify`
# trusting it alone finds each signature sound. The uninstaller is the one the installer writes,
# installed silently into a Wine prefix of its own. Without a certificate nothing is signed.
#   signing_check.sh SOURCE_TREE UNSIGNED_PROGRAM
set -euo pipefail
source_tree=$(cd "$1" && pwd)
unsigned=$2
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d "${TMPDIR:-/tmp}/vormex-signing.XXXXXX")
export WINEPREFIX="$work/prefix"
trap 'WINEDEBUG=-all wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
log() { echo "[signing_check] $*" >&2; }
fail() { log "FAILED: $*"; exit 1; }

# Signed means signed by this certificate: the check trusts it and nothing else.
verify() { osslsigncode verify -CAfile "$work/cert.pem" -in "$1" >"$work/verify.log" 2>&1; }

osslsigncode verify -in "$unsigned" >"$work/verify.log" 2>&1 && fail "the unsigned build's program carries a signature"
grep -q "No signature found" "$work/verify.log" \
    || fail "osslsigncode does not say the unsigned program has no signature: $(cat "$work/verify.log")"

openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 2 -subj "/CN=Vormex invaders test signing" \
    -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
tree="$work/source"
git clone --quiet --no-hardlinks "$source_tree" "$tree"
log "building signed in $tree"
(cd "$tree" && VORMEX_SIGN_CERT="$work/cert.pem" VORMEX_SIGN_KEY="$work/key.pem" VORMEX_JOBS="${VORMEX_JOBS:-4}" \
    scripts/windows >"$work/build.log" 2>&1) || { cat "$work/build.log" >&2; fail "scripts/windows failed"; }

program="$tree/build/windows/src/vormex-invaders.exe"
installer="$tree/build/windows/vormex-invaders-1.0.0-windows-x64-setup.exe"
for file in "$program" "$installer"; do
    verify "$file" || fail "$(basename "$file") is not soundly signed: $(cat "$work/verify.log")"
    log "$(basename "$file"): $(grep -m1 -i "signature verification" "$work/verify.log")"
done
# The zip holds the signed program.
python3 -c 'import sys, zipfile; open(sys.argv[2], "wb").write(zipfile.ZipFile(sys.argv[1]).read("vormex-invaders-1.0.0-windows-x64/vormex-invaders.exe"))' \
    "$tree/build/windows/vormex-invaders-1.0.0-windows-x64.zip" "$work/from-zip.exe"
cmp -s "$work/from-zip.exe" "$program" || fail "the zip's program is not the signed one"

"$here/../../../cmake/wine-run" --prepare
VORMEX_WINE_WAIT=1 "$here/../../../cmake/wine-run" "$installer" /S || fail "the signed installer does not install"
uninstaller="$WINEPREFIX/drive_c/Program Files/Vormex invaders/uninstall.exe"
[ -f "$uninstaller" ] || fail "no uninstaller installed"
verify "$uninstaller" || fail "the uninstaller is not soundly signed: $(cat "$work/verify.log")"
log "uninstall.exe: $(grep -m1 -i "signature verification" "$work/verify.log")"
