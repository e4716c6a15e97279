#!/usr/bin/env bash
# Configures and builds everything with the default preset (Ninja, build/default).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default
