#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Tests never touch your own ~/.ssh: each one
# works in a scratch home under the build folder. Xvfb is started by the tests that need a display.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
ctest --preset default --output-on-failure -j "$(nproc)" "$@"
