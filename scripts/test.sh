#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Torvane authors
# Installs what is missing, builds, and runs every test. Tests never touch your own ~/.ssh: each one
# works in a scratch home under the build folder. Xvfb is started by the tests that need a display.
# Then the model tests once more with the portable scans (the "scalar" preset, build/scalar): that is
# the branch arm64 Macs take, which the default build of an x86-64 machine never compiles.
# After the build: the translations must be up to date with the code (scripts/check-translations.sh),
# and every file must name its licence (scripts/check-spdx.sh).
# Last, the model, storage and state tests under AddressSanitizer and UndefinedBehaviorSanitizer
# (the "asan" preset, build/asan).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
./scripts/check-translations.sh
./scripts/check-spdx.sh
ctest --preset default --output-on-failure -j "$(nproc)" "$@"
cmake --preset scalar >/dev/null
cmake --build --preset scalar
ctest --preset scalar -j "$(nproc)"
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan -j "$(nproc)"
