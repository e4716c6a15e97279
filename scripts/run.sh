#!/usr/bin/env bash
# Installs what is missing, builds, and starts Torvane on your own ~/.ssh files.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
exec ./build/default/src/ui/torvane "$@"
