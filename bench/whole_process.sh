#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Torvane authors
# Whole-process figures of the app on generated files, medians of repeated runs, side by side with
# their targets:
#   - start to first paint (exec of the process to its first painted window, on an X server) with
#     10,000 hosts + 100,000 known_hosts entries, with 100,000 hosts, with 1,000,000 entries, and
#     with nothing, and the time of each step of the start;
#   - the resident memory with 10,000 hosts + 100,000 entries, at the first paint and settled: once the
#     work the start sets off in the background (the known_hosts search texts, the shadowed-option
#     flags, the effective pane's ssh -G and evaluator, the stamps' SHA-256) has finished, the app's
#     steady state after its start; the target is on the settled figure;
#   - a structured save at 10,000 hosts, the first after the start and a repeat (backup, write, fsync
#     and verify included), each a second after a value was edited in one host, as a user saves: the
#     background check of the edited text has given ssh's verdict by then; beside them a save a second
#     after a host was added, a save right after its edit (which runs ssh -G itself), and the file
#     service's write alone (stamp check, backup, write, fsync, verify), the disk's share of each save;
#   - with --peers: whole processes that read, parse and render the files (bench/tool_process.cpp)
#     beside `ssh -G` and `ssh-keygen -F` on the same files and beside a process that only reads and
#     decodes them, then the in-process figures of bench/time_ssh_g.sh and bench/time_ssh_keygen.sh.
# The process is bench/tool_startup_ui.cpp: main() of the app on a scratch home (never the user's own
# ~/.ssh), with the start-up marks of TORVANE_STARTUP_TRACE. Without a DISPLAY the script runs itself
# under xvfb-run.
# Usage: bench/whole_process.sh [--peers] [BUILD_DIR] [RUNS]
#   BUILD_DIR  a configured build (default: build/default, the default preset)
#   RUNS       runs of each start (default 7; the saves and the 1M start run at most 5 times)
set -euo pipefail

if [ -z "${DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
    command -v xvfb-run >/dev/null || { echo "no DISPLAY and no xvfb-run" >&2; exit 2; }
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$@"
fi

peers=0
if [ "${1:-}" = "--peers" ]; then
    peers=1
    shift
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/default}"
runs="${2:-7}"
[ -d "$build" ] || { echo "no build directory $build; pass one" >&2; exit 2; }

cmake --build "$build" --target torvane_startup_ui torvane_generate_config torvane_generate_known_hosts >/dev/null
app="$build/bench/torvane_startup_ui"
config_tool="$build/bench/torvane_generate_config"
known_hosts_tool="$build/bench/torvane_generate_known_hosts"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for home in empty h10k_e100k h100k e1m; do mkdir -p "$work/$home/.ssh"; done
alias=$("$config_tool" "$work/h10k_e100k/.ssh/config" 10000)
probe=$("$known_hosts_tool" "$work/h10k_e100k/.ssh/known_hosts" 100000)
"$config_tool" "$work/h100k/.ssh/config" 100000 >/dev/null
"$known_hosts_tool" "$work/e1m/.ssh/known_hosts" 1000000 >/dev/null

median() { sort -n | awk '{a[NR]=$1} END {if (NR) printf "%.1f", a[int((NR+1)/2)]; else printf "n/a"}'; }

# One start: the marks as "name ms-since-exec" lines, then the memory lines of stdout.
start_once() {
    local home="$1" begin
    begin=$(date +%s%6N)
    TORVANE_STARTUP_TRACE=quit "$app" "$home" 2>"$work/marks" >"$work/memory" || { cat "$work/marks" >&2; return 1; }
    awk -v begin="$begin" '/^startup / {printf "%s %.3f\n", $2, ($3 - begin) / 1000}' "$work/marks"
    cat "$work/memory"
}

marks="main qt-init files-loaded window-built shown first-paint"
declare -A first_paint
start_case() {
    local name="$1" home="$2" n="$3"
    local all="$work/$name.runs"
    : >"$all"
    for _ in $(seq "$n"); do start_once "$home" >>"$all"; done
    local line="" previous=0 mark value
    for mark in $marks; do
        value=$(awk -v m="$mark" '$1 == m {print $2}' "$all" | median)
        line+=$(printf "  %s %s (+%.1f)" "$mark" "$value" "$(awk -v a="$value" -v b="$previous" 'BEGIN {print a - b}')")
        previous=$value
    done
    first_paint[$name]=$(awk '$1 == "first-paint" {print $2}' "$all" | median)
    printf "%-22s%s\n" "$name" "$line"
}

echo "== start, ms since exec (+ the step's own share), medians of $runs runs ($(nproc) CPUs, load $(cut -d' ' -f1 /proc/loadavg))"
start_case empty "$work/empty" "$runs"
start_case "10k hosts + 100k" "$work/h10k_e100k" "$runs"
start_case "100k hosts" "$work/h100k" "$runs"
start_case "1M entries" "$work/e1m" "$((runs < 5 ? runs : 5))"

rss=$(awk '$1 == "rss_kib" {print $2 / 1024}' "$work/10k hosts + 100k.runs" | median)
rss_settled=$(awk '$1 == "rss_kib_settled" {print $2 / 1024}' "$work/10k hosts + 100k.runs" | median)
peak=$(awk '$1 == "peak_rss_kib_settled" {print $2 / 1024}' "$work/10k hosts + 100k.runs" | median)
settled_after=$(awk '$1 == "settled_after_ms" {print $2}' "$work/10k hosts + 100k.runs" | median)
rss_empty=$(awk '$1 == "rss_kib_settled" {print $2 / 1024}' "$work/empty.runs" | median)

echo "== the start's file steps at 10k hosts + 100k entries, in one process, ms (medians of 5)"
"$app" "$work/h10k_e100k" --steps 5 2>/dev/null | sed 's/^/  /'

echo "== structured save at 10k hosts (edit, Save a second later), ms, medians of $((runs < 5 ? runs : 5)) starts"
: >"$work/saves"
for _ in $(seq "$((runs < 5 ? runs : 5))"); do
    rm -rf "$work/save10k" && mkdir -p "$work/save10k/.ssh"
    "$config_tool" "$work/save10k/.ssh/config" 10000 >/dev/null
    "$app" "$work/save10k" --save 2>/dev/null >>"$work/saves"
done
grep -q 'save_first_ms_status Opgeslagen' "$work/saves" || { echo "the save failed:" >&2; cat "$work/saves" >&2; exit 1; }
save_first=$(awk '$1 == "save_first_ms" {print $2}' "$work/saves" | median)
save_repeat=$(awk '$1 == "save_repeat_ms" {print $2}' "$work/saves" | median)
save_at_once=$(awk '$1 == "save_at_once_ms" {print $2}' "$work/saves" | median)
save_add_host=$(awk '$1 == "save_add_host_ms" {print $2}' "$work/saves" | median)
save_write=$(awk '$1 == "save_write_only_ms" {print $2}' "$work/saves" | median)

echo "== against the targets"
verdict() { awk -v v="$1" -v t="$2" 'BEGIN {print (v <= t) ? "met" : "NOT met"}'; }
printf "  %-46s %8s ms   target <= %4s ms   %s\n" \
    "start to first paint, 10k hosts + 100k entries" "${first_paint[10k hosts + 100k]}" 300 \
    "$(verdict "${first_paint[10k hosts + 100k]}" 300)" \
    "start to first paint, 100k hosts" "${first_paint[100k hosts]}" 1000 "$(verdict "${first_paint[100k hosts]}" 1000)" \
    "start to first paint, 1M entries" "${first_paint[1M entries]}" 600 "$(verdict "${first_paint[1M entries]}" 600)" \
    "structured save at 10k hosts, first" "$save_first" 30 "$(verdict "$save_first" 30)" \
    "structured save at 10k hosts, repeat" "$save_repeat" 30 "$(verdict "$save_repeat" 30)"
printf "  %-46s %8s ms   (no target)\n" "structured save after adding a host" "$save_add_host"
printf "  %-46s %8s ms   (ssh -G runs during the save: no target)\n" \
    "structured save right after its edit" "$save_at_once"
printf "  %-46s %8s ms   (the disk's share of each save above)\n" \
    "the file service's write alone, same text" "$save_write"
printf "  %-46s %8s MiB  target <= %4s MiB  %s (peak %s MiB; settled %s ms after the first paint)\n" \
    "app RSS settled after the start, 10k + 100k" "$rss_settled" 120 "$(verdict "$rss_settled" 120)" "$peak" \
    "$settled_after"
printf "  %-46s %8s MiB  (races the background work: no target)\n" "app RSS at first paint, 10k + 100k" "$rss"
printf "  %-46s %8s MiB  (Qt and the empty window: the floor)\n" "app RSS settled, empty home" "$rss_empty"

if [ "$peers" = 1 ]; then
    cmake --build "$build" --target torvane_process >/dev/null
    process="$build/bench/torvane_process"
    mkdir -p "$work/nohome"
    # Median wall time of a whole process, in ms.
    time_process() {
        local n="$1" start end
        shift
        for _ in $(seq "$n"); do
            start=$(date +%s%N)
            HOME="$work/nohome" "$@" >/dev/null 2>&1 </dev/null || true
            end=$(date +%s%N)
            echo $(((end - start) / 1000))
        done | awk '{print $1 / 1000}' | median
    }
    ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
    echo "== whole processes, parse + render against OpenSSH on the same file, ms (medians of $runs)"
    printf "  %-24s %7s   (a process with Qt loaded that does nothing: part of every figure below)\n" \
        "start alone" "$(time_process "$runs" "$process" start)"
    config="$work/h10k_e100k/.ssh/config"
    ssh_g=$(time_process "$runs" ssh -G -F "$config" "$alias")
    ours=$(time_process "$runs" "$process" config "$config")
    floor=$(time_process "$runs" "$process" read "$config")
    printf "  %-24s ssh -G %7s  ours %7s  read+decode %7s   ssh -G/ours %sx (target >= 3)   ours/read %sx (target <= 2)\n" \
        "10k hosts" "$ssh_g" "$ours" "$floor" "$(ratio "$ssh_g" "$ours")" "$(ratio "$ours" "$floor")"
    for case in "100k entries:h10k_e100k:$runs" "1M entries:e1m:$((runs < 5 ? runs : 5))"; do
        IFS=: read -r name home n <<<"$case"
        file="$work/$home/.ssh/known_hosts"
        keygen=$(time_process "$n" ssh-keygen -F "$probe" -f "$file")
        ours=$(time_process "$n" "$process" known_hosts "$file")
        floor=$(time_process "$n" "$process" read "$file")
        printf "  %-24s ssh-keygen -F %7s  ours %7s  read+decode %7s   ssh-keygen/ours %sx (target >= 2)   ours/read %sx (target <= 2)\n" \
            "$name" "$keygen" "$ours" "$floor" "$(ratio "$keygen" "$ours")" "$(ratio "$ours" "$floor")"
    done
    echo "== in one process (bench/time_ssh_g.sh, bench/time_ssh_keygen.sh)"
    "$root/bench/time_ssh_g.sh" "$build" "$runs" | sed 's/^/  /'
    "$root/bench/time_ssh_keygen.sh" "$build" "$runs" | sed 's/^/  /'
fi
