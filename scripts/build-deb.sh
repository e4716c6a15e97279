#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Torvane authors
#
# Builds the Debian source and binary packages from this checkout (its tracked and new, not ignored
# files, committed or not) and checks them with lintian. The packages land in dist/deb/.
#
#   scripts/build-deb.sh             build, run the tests under Xvfb (dh_auto_test), lint
#   scripts/build-deb.sh --nocheck   the same without the tests
#
# The build runs in build/deb/torvane-<version>, a fixed place so that ccache (when installed) finds
# its earlier results; at most 6 compile jobs run at once unless DEB_BUILD_OPTIONS says otherwise.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

nocheck=0
for argument in "$@"; do
    case "$argument" in
    --nocheck) nocheck=1 ;;
    *)
        echo "usage: scripts/build-deb.sh [--nocheck]" >&2
        exit 2
        ;;
    esac
done

./scripts/install-deps.sh

version="$(dpkg-parsechangelog -l debian/changelog -S Version)"
work="$root/build/deb"
source_dir="$work/torvane-$version"
rm -rf "$work"
mkdir -p "$source_dir"
git ls-files -z --cached --others --exclude-standard | tar --null --files-from=- -cf - | tar -C "$source_dir" -xf -

export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=6}"
if [ "$nocheck" -eq 1 ]; then
    export DEB_BUILD_OPTIONS="$DEB_BUILD_OPTIONS nocheck"
    export DEB_BUILD_PROFILES="nocheck"
fi
if command -v ccache >/dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR="$work"
fi

(cd "$source_dir" && dpkg-buildpackage --unsigned-source --unsigned-changes)

changes="$work/torvane_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).changes"
mkdir -p dist/deb
rm -f dist/deb/*
cp "$work"/torvane_"$version"[._]* "$work"/torvane-dbgsym_"$version"_* dist/deb/

echo "lintian --pedantic:"
# Errors and warnings fail the build; pedantic and informational notes are shown only.
lintian --pedantic --display-info --fail-on error,warning "dist/deb/$(basename "$changes")"
echo "Packages in dist/deb/:"
ls -1 dist/deb/
