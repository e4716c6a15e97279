#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Torvane authors
# Renders the main window with the sample files in tests/ui/data/showcase to docs/images/*.png
# (and the English interface to docs/images/*-en.png),
# offscreen, in a scratch home: the real ~/.ssh is never read or written. The effective configuration
# pane in the pictures of the structured tab shows what the real ssh -G prints for the sample file.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build/screenshots}"

if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVANE_BUILD_TESTS=OFF \
        -DTORVANE_BUILD_BENCHMARKS=OFF >/dev/null
fi
cmake --build "$build" --target torvane_screenshots
command -v ssh >/dev/null || { echo "ssh (the OpenSSH client) is needed for the effective configuration pane" >&2; exit 1; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# A screen large enough for the window at 200 % (the offscreen default is 800x600).
cat >"$scratch/screens.json" <<'JSON'
{"screens": [{"name": "wide", "x": 0, "y": 0, "width": 2560, "height": 1600, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}
JSON
shoot() {
    HOME="$scratch" XDG_CONFIG_HOME="$scratch/.config" XDG_RUNTIME_DIR="$scratch" \
        QT_QPA_PLATFORM="offscreen:configfile=$scratch/screens.json" QT_QPA_PLATFORMTHEME= LC_ALL=C.UTF-8 \
        "$build/src/ui/torvane_screenshots" "$root/tests/ui/data/showcase" "$root/docs/images" "$@"
}
shoot
shoot --dark --suffix -dark
shoot --english --suffix -en
# 200 %: the window at its smallest comfortable size, drawn with twice the pixels.
QT_SCALE_FACTOR=2 shoot --suffix -200 --size 1000x660
