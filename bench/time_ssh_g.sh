#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Torvane authors
# Times `ssh -G -F FILE HOST` against our parse + render of the same 10,000-host configuration.
# Usage: bench/time_ssh_g.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR  a configured build with the benchmarks (default: build/default, the default preset)
#   RUNS       runs of each side; the median is reported (default 15)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-}"
runs="${2:-15}"
build="${build:-$root/build/default}"
[ -d "$build" ] || { echo "no build directory $build; pass one" >&2; exit 2; }
cmake --build "$build" --target torvane_generate_config >/dev/null
tool="$build/bench/torvane_generate_config"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
file="$work/config"
host="$("$tool" "$file" 10000)"
mkdir -p "$work/home"

# ssh must see only FILE: -F skips the user's and the system-wide configuration, HOME points nowhere real.
HOME="$work/home" ssh -G -F "$file" "$host" </dev/null >/dev/null 2>"$work/ssh.err" || { cat "$work/ssh.err" >&2; exit 1; }

ssh_ns=()
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    HOME="$work/home" ssh -G -F "$file" "$host" >/dev/null 2>&1
    end=$(date +%s%N)
    ssh_ns+=($((end - start)))
done
ssh_ms=$(printf '%s\n' "${ssh_ns[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.3f", a[int((NR+1)/2)]/1e6}')
ssh_min=$(printf '%s\n' "${ssh_ns[@]}" | sort -n | awk 'NR==1 {printf "%.3f", $1/1e6}')

ours="$("$tool" --time "$file" "$runs")"
ours_ms=$(awk '/^parse_render_ms / {print $2}' <<<"$ours")
ours_min=$(awk '/^parse_render_min_ms/ {print $2}' <<<"$ours")

echo "file: $(wc -l <"$file") lines, $(wc -c <"$file") bytes; host: $host"
echo "ssh -G -F FILE HOST: median $ssh_ms ms, fastest $ssh_min ms ($runs runs)"
echo "$ours" | sed 's/^/ours: /'
awk -v s="$ssh_ms" -v o="$ours_ms" -v sm="$ssh_min" -v om="$ours_min" \
    'BEGIN {printf "ratio ssh -G / (parse + render): %.1fx on medians, %.1fx on fastest runs (target >= 5x)\n", s / o, sm / om}'
