#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Torvane authors
#
# Installs the package that scripts/build-deb.sh made (dist/deb/torvane_*.deb) in a fresh, minimal
# Debian 12 made by debootstrap, with its Depends only (no Recommends), and starts the app from
# /usr/bin: --version, --help and a mistyped option on the terminal, then the window under xvfb-run
# as an unprivileged user until its first paint. Needs root and the network to the Debian mirror;
# takes a few minutes, so it is a script to run by hand, not a part of ctest.
#
#   scripts/test-deb-chroot.sh [package.deb]     (DEBIAN_MIRROR overrides http://deb.debian.org/debian)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

if [ "$(id -u)" -ne 0 ]; then
    echo "test-deb-chroot: needs root (debootstrap, chroot)" >&2
    exit 2
fi
deb="${1:-}"
if [ -z "$deb" ]; then
    deb="$(ls dist/deb/torvane_*.deb 2>/dev/null | grep -v dbgsym | head -n 1 || true)"
fi
if [ -z "$deb" ] || [ ! -f "$deb" ]; then
    echo "test-deb-chroot: no package; run scripts/build-deb.sh first" >&2
    exit 2
fi
command -v debootstrap >/dev/null || { echo "test-deb-chroot: debootstrap is missing: run scripts/install-deps.sh" >&2; exit 2; }
mirror="${DEBIAN_MIRROR:-http://deb.debian.org/debian}"
version="$(dpkg-deb -f "$deb" Version)"

target="$(mktemp -d /var/tmp/torvane-chroot.XXXXXX)"
# A system's root is world-readable: apt's own user must reach its lists.
chmod 755 "$target"
cleanup() {
    if mountpoint -q "$target/proc"; then
        umount "$target/proc"
    fi
    # --one-file-system: should anything still be mounted below, it is left alone, never emptied.
    rm -rf --one-file-system "$target"
}
trap cleanup EXIT

step() { printf '\n== %s\n' "$*"; }
in_chroot() { chroot "$target" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }

step "debootstrap bookworm ($mirror) into $target"
debootstrap --variant=minbase bookworm "$target" "$mirror" >"$target.log" 2>&1 || {
    tail -n 30 "$target.log" >&2
    exit 1
}
rm -f "$target.log"
mount -t proc proc "$target/proc"

step "apt-get install ./$(basename "$deb") (Depends only) and xvfb for the window"
cp "$deb" "$target/tmp/"
in_chroot apt-get update -qq
in_chroot env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "/tmp/$(basename "$deb")" xvfb xauth >/dev/null
in_chroot dpkg-query -W -f='${Package} ${Version} ${Status}\n' torvane

failed=0
check() {
    local what="$1"
    shift
    if "$@"; then
        echo "ok: $what"
    else
        echo "FAILED: $what" >&2
        failed=1
    fi
}

step "the installed files"
for path in /usr/bin/torvane /usr/share/applications/io.github.torvane.Torvane.desktop \
    /usr/share/metainfo/io.github.torvane.Torvane.metainfo.xml \
    /usr/share/icons/hicolor/scalable/apps/io.github.torvane.Torvane.svg \
    /usr/share/icons/hicolor/48x48/apps/io.github.torvane.Torvane.png \
    /usr/share/man/man1/torvane.1.gz /usr/share/doc/torvane/copyright; do
    check "$path" test -e "$target$path"
done

step "/usr/bin/torvane on the terminal"
out="$(in_chroot /usr/bin/torvane --version)"
echo "$out"
check "--version prints Torvane $version" test "$out" = "Torvane $version"
check "--help succeeds" in_chroot /usr/bin/torvane --help
set +e
in_chroot /usr/bin/torvane --bogus >/dev/null 2>"$target/tmp/bogus.err"
status=$?
set -e
check "--bogus fails with status 1" test "$status" -eq 1
check "--bogus explains on stderr" grep -q -- "--known-hosts" "$target/tmp/bogus.err"

step "the window under xvfb-run, as an unprivileged user, until its first paint"
in_chroot useradd --create-home --shell /bin/sh tester
set +e
trace="$(in_chroot su tester -c 'cd && TORVANE_STARTUP_TRACE=quit timeout 60 xvfb-run -a /usr/bin/torvane' 2>&1)"
status=$?
set -e
echo "$trace" | tail -n 12
check "the window painted and the app quit cleanly" test "$status" -eq 0
check "the start reached its first paint" grep -q "first-paint" <<<"$trace"
check "the start created no ~/.ssh" test ! -e "$target/home/tester/.ssh"

if [ "$failed" -ne 0 ]; then
    echo "test-deb-chroot: FAILED" >&2
    exit 1
fi
echo
echo "test-deb-chroot: $(basename "$deb") installs in a clean Debian 12 and starts from /usr/bin."
