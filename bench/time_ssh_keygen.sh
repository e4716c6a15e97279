#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Torvane authors
# Times OpenSSH's `ssh-keygen -F HOST -f FILE` against our parse + render of the same generated
# 100,000-entry known_hosts file (about 24 MB), and prints the ratio.
# Usage: bench/time_ssh_keygen.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR  a configured build with the benchmarks (default: build/release, else build/default)
#   RUNS       runs of each side; the median is reported (default 15)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-}"
runs="${2:-15}"
if [ -z "$build" ]; then
    for candidate in "$root/build/release" "$root/build/default"; do
        if [ -d "$candidate" ]; then build="$candidate"; break; fi
    done
fi
[ -n "$build" ] || { echo "no build directory; pass one" >&2; exit 2; }
cmake --build "$build" --target torvane_generate_known_hosts >/dev/null
tool="$build/bench/torvane_generate_known_hosts"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
file="$work/known_hosts"
host="$("$tool" "$file" 100000)"
mkdir -p "$work/home"

# The host's entry is hashed and on the last line, so ssh-keygen reads and checks the whole file.
HOME="$work/home" ssh-keygen -F "$host" -f "$file" >"$work/found" 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
grep -q "^|1|" "$work/found" || { echo "ssh-keygen did not find $host" >&2; exit 1; }

keygen_ns=()
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    HOME="$work/home" ssh-keygen -F "$host" -f "$file" >/dev/null 2>&1
    end=$(date +%s%N)
    keygen_ns+=($((end - start)))
done
keygen_ms=$(printf '%s\n' "${keygen_ns[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.3f", a[int((NR+1)/2)]/1e6}')

ours="$("$tool" --time "$file" "$runs")"
value() { awk -v k="$1" '$1 == k {print $2}' <<<"$ours"; }
# A first run is one sample per process, so it gets fresh processes of its own: the median of RUNS.
first_ms=$(for _ in $(seq "$runs"); do "$tool" --time "$file" 1 | awk '$1 == "first_run_parse_render_ms" {print $2}'; done |
    sort -n | awk '{a[NR]=$1} END {printf "%.1f", a[int((NR+1)/2)]}')

echo "file: $(wc -l <"$file") lines, $(wc -c <"$file") bytes; host: $host"
echo "ssh-keygen -F HOST -f FILE (median of $runs, whole process): $keygen_ms ms"
echo "$ours" | grep -v '^first_run_parse_render_ms ' | sed 's/^/ours: /'
echo "ours: first_run_parse_render_ms $first_ms (median over $runs fresh processes)"
awk -v s="$keygen_ms" -v o="$(value parse_render_ms)" -v f="$first_ms" \
    -v r="$(value read_decode_ms)" 'BEGIN {
    printf "ratio ssh-keygen -F / (parse + render): %.1fx (target >= 2x)\n", s / o
    printf "ratio ssh-keygen -F / (read + decode + parse + render): %.1fx\n", s / (o + r)
    printf "ratio ssh-keygen -F / first-run parse + render: %.1fx\n", s / f
}'
