#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Torvane authors
#
# Fails, listing them, when files of the repository carry no licence information:
#  - sources, scripts and CMake files (C++, shell, Python, CMake, YAML, files with a #! line,
#    debian/rules) must name it themselves: an "SPDX-License-Identifier:" line (GPL-3.0-or-later for
#    code) and an "SPDX-FileCopyrightText:" line near their top;
#  - any other file (pictures, fixtures, generated files) either carries the same lines or is
#    covered by a path pattern of REUSE.toml.
# LICENSE and LICENSES/ hold the licence texts themselves and are left out, as REUSE does.
#
#   scripts/check-spdx.sh            check the files git tracks (and new ones not ignored)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

git ls-files --cached --others --exclude-standard -z | python3 -c '
import os, re, sys, tomllib

HEAD_BYTES = 4096
SOURCE_SUFFIXES = (".cpp", ".h", ".hpp", ".c", ".mm", ".sh", ".py", ".cmake", ".yml", ".yaml")
SOURCE_NAMES = {"CMakeLists.txt", "debian/rules"}

def glob_to_regex(pattern):
    # REUSE.toml globs: "**" crosses folders, "*" stays inside one, "\\*" is a literal star.
    out, i = "", 0
    while i < len(pattern):
        if pattern.startswith("**", i):
            out += ".*"
            i += 2
        elif pattern[i] == "*":
            out += "[^/]*"
            i += 1
        elif pattern.startswith("\\*", i):
            out += re.escape("*")
            i += 2
        else:
            out += re.escape(pattern[i])
            i += 1
    return re.compile(out + r"\Z")

covered = []
annotated_license = {}
try:
    with open("REUSE.toml", "rb") as f:
        reuse = tomllib.load(f)
except FileNotFoundError:
    reuse = {}
except tomllib.TOMLDecodeError as error:
    print(f"check-spdx: REUSE.toml does not parse: {error}", file=sys.stderr)
    sys.exit(2)
for annotation in reuse.get("annotations", []):
    if not annotation.get("SPDX-License-Identifier") or not annotation.get("SPDX-FileCopyrightText"):
        continue
    paths = annotation.get("path", [])
    if isinstance(paths, str):
        paths = [paths]
    covered.extend(glob_to_regex(p) for p in paths)

def header(path):
    try:
        with open(path, "rb") as f:
            return f.read(HEAD_BYTES).decode("utf-8", "replace")
    except OSError:
        return None

def is_source(path, text):
    name = os.path.basename(path)
    return (path.endswith(SOURCE_SUFFIXES) or name in SOURCE_NAMES or path in SOURCE_NAMES
            or (text is not None and text.startswith("#!")))

def has_lines(text):
    return text is not None and "SPDX-License-Identifier:" in text and "SPDX-FileCopyrightText:" in text

missing_inline, uncovered = [], []
for path in sorted(p for p in sys.stdin.read().split("\0") if p):
    if path == "LICENSE" or path.startswith("LICENSES/") or not os.path.isfile(path) or os.path.islink(path):
        continue
    text = header(path)
    if has_lines(text):
        continue
    if is_source(path, text):
        missing_inline.append(path)
    elif not any(r.match(path) for r in covered):
        uncovered.append(path)

if missing_inline:
    print("Sources, scripts and CMake files without their SPDX lines:", file=sys.stderr)
    for path in missing_inline:
        print("  " + path, file=sys.stderr)
if uncovered:
    print("Files with neither SPDX lines nor a REUSE.toml entry:", file=sys.stderr)
    for path in uncovered:
        print("  " + path, file=sys.stderr)
if missing_inline or uncovered:
    print(f"check-spdx: {len(missing_inline) + len(uncovered)} files lack licence information", file=sys.stderr)
    sys.exit(1)
print("Every file names its licence.")
'
