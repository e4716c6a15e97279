#!/usr/bin/env bash
# Renders the main window with the sample files in tests/ui/data/showcase to docs/images/*.png,
# offscreen, in a scratch home: the real ~/.ssh is never read or written.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build/screenshots}"

if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVANE_BUILD_TESTS=OFF \
        -DTORVANE_BUILD_BENCHMARKS=OFF >/dev/null
fi
cmake --build "$build" --target torvane_screenshots

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
HOME="$scratch" XDG_CONFIG_HOME="$scratch/.config" XDG_RUNTIME_DIR="$scratch" \
    QT_QPA_PLATFORM=offscreen QT_QPA_PLATFORMTHEME= LC_ALL=C.UTF-8 \
    "$build/src/ui/torvane_screenshots" "$root/tests/ui/data/showcase" "$root/docs/images"
