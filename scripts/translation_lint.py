#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Torvane authors
"""The parts of scripts/check-translations.sh that read files: the state of the .ts files, and the
scan of src/ for texts a user would see that do not go through tr().

  translation_lint.py ts FILE...          every message finished, numerus messages with both forms
  translation_lint.py literals ROOT       fixed literals in ROOT/src that look like interface text,
                                          minus those in ROOT/i18n/fixed-texts.txt
  translation_lint.py literals ROOT --list
                                          every such literal, in the allowlist's own format, keeping
                                          the reasons already written: redirect it to the allowlist
"""

import os
import re
import sys
import xml.etree.ElementTree as ET

# ---------------------------------------------------------------------------------------------------
# .ts files


def check_ts(paths):
    problems = []
    for path in paths:
        root = ET.parse(path).getroot()
        for context in root.iter("context"):
            name = context.findtext("name")
            for message in context.iter("message"):
                source = message.findtext("source") or ""
                where = f"{path}: {name}: \"{source}\""
                translation = message.find("translation")
                kind = translation.get("type") if translation is not None else "missing"
                if kind in ("unfinished", "vanished", "obsolete", "missing"):
                    problems.append(f"{where}: {kind}")
                    continue
                if message.get("numerus") == "yes":
                    forms = [f.text or "" for f in translation.findall("numerusform")]
                    if len(forms) < 2 or not all(f.strip() for f in forms):
                        problems.append(f"{where}: needs a singular and a plural form")
                elif not (translation.text or "").strip():
                    problems.append(f"{where}: empty translation")
    for p in problems:
        print(p)
    return 1 if problems else 0


# ---------------------------------------------------------------------------------------------------
# Literals in the source

# Code that is not part of the interface: developer tools under src/.
SKIPPED_DIRS = ("src/ui/tools/",)

WRAPPERS = re.compile(
    r"(?:QStringLiteral|QLatin1String|QLatin1StringView|QString::fromUtf8|QString::fromLatin1|QStringView)\s*\(\s*$"
)
SUFFIXES = ("_s", "_qs", "_L1")

# Calls whose argument (at the given position, None: any) the user sees.
UI_CALLS = {
    "setText": None, "setToolTip": None, "setPlaceholderText": None, "setWindowTitle": None,
    "setAccessibleName": None, "setAccessibleDescription": None, "setStatusTip": None,
    "setWhatsThis": None, "setTitle": None, "setTabText": 1, "setTabToolTip": 1, "addTab": None,
    "insertTab": None, "addAction": None, "addMenu": None, "setHeaderLabels": None,
    "setLabelText": None, "setInformativeText": None, "setDetailedText": None, "setItemText": 1,
    "addItem": 0, "setStatusMessage": 0, "showMessage": 0, "setPrefix": 0, "setSuffix": 0,
    "QLabel": 0, "QPushButton": 0, "QCheckBox": 0, "QRadioButton": 0, "QGroupBox": 0, "QAction": None,
    "QMenu": 0, "QMessageBox": None, "QToolButton": 0, "information": None, "warning": None, "critical": None, "question": None,
    "makeLabel": 1,
}

PROSE = re.compile(r"[^\W\d_]{2,}[ \u00a0]+[^\W\d_]")


TOKENS = re.compile(
    r"//[^\n]*"
    r"|/\*.*?\*/"
    r"|(?P<prefix>u8|[uUL])?R\"(?P<delim>[^(\s]*)\((?P<raw>.*?)\)(?P=delim)\"(?P<rawsuffix>_\w+)?"
    r"|(?P<prefix2>u8|[uUL])?\"(?P<body>(?:\\.|[^\"\\\n])*)\"(?P<suffix>_\w+)?"
    r"|(?<![0-9A-Za-z_])(?:u8|[uUL])?'(?:\\.|[^'\\\n])*'",
    re.S,
)


def tokenize(text):
    """String literals of a C++ file as (start, end, body, suffix), and the text with comments and
    literals blanked out (same length, so positions agree)."""
    literals = []
    pieces = []
    last = 0
    for m in TOKENS.finditer(text):
        if m.group("body") is not None or m.group("raw") is not None:
            body = m.group("body") if m.group("body") is not None else m.group("raw")
            suffix = m.group("suffix") or m.group("rawsuffix") or ""
            literals.append((m.start(), m.end(), body, suffix))
        pieces.append(text[last:m.start()])
        pieces.append(re.sub(r"[^\n]", " ", m.group(0)))
        last = m.end()
    pieces.append(text[last:])
    return literals, "".join(pieces)


def enclosing_call(code, pos):
    """Name of the call whose parentheses hold `pos`, and the argument's position in it."""
    depth, commas = 0, 0
    k = pos - 1
    while k >= max(0, pos - 4000):
        ch = code[k]
        if ch in ")]}":
            depth += 1
        elif ch in "([{":
            if depth == 0:
                if ch != "(":
                    return None, 0
                # "name(" or, for a variable made on the spot, "Type name(".
                m = re.search(r"(?:([A-Za-z_]\w*)\s+)?([A-Za-z_]\w*)\s*$", code[max(0, k - 200):k])
                if not m:
                    return None, commas
                if m.group(1) in UI_CALLS and m.group(2) not in UI_CALLS:
                    return m.group(1), commas
                return m.group(2), commas
            depth -= 1
        elif ch == "," and depth == 0:
            commas += 1
        elif ch == ";" and depth == 0:
            return None, 0
        k -= 1
    return None, 0


def candidates(root):
    """Every fixed literal in src/ that reads like interface text: (file, line, literal, why)."""
    found = []
    src = os.path.join(root, "src")
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root)
            if rel.startswith(SKIPPED_DIRS):
                continue
            with open(path, encoding="utf-8") as f:
                text = f.read()
            literals, code = tokenize(text)
            # Adjacent literals are one text.
            groups = []
            for lit in literals:
                if groups and not code[groups[-1][-1][1]:lit[0]].strip():
                    groups[-1].append(lit)
                else:
                    groups.append([lit])
            for group in groups:
                start, end = group[0][0], group[-1][1]
                body = "".join(l[2] for l in group)
                suffix = group[-1][3]
                before = code[max(0, start - 200):start]
                wrapped = WRAPPERS.search(before)
                if not wrapped and suffix not in SUFFIXES:
                    continue
                if not re.search(r"[^\W\d_]", body):
                    continue
                shown = body.replace("\\n", "\n")
                call, arg = enclosing_call(code, start - (len(before) - wrapped.start()) if wrapped else start)
                why = None
                if PROSE.search(shown):
                    why = "reads like a sentence"
                elif shown.rstrip().endswith(("…", "\\u2026", "...")):
                    why = "ends in an ellipsis"
                elif call in UI_CALLS and (UI_CALLS[call] is None or UI_CALLS[call] == arg):
                    why = f"shown by {call}()"
                if why:
                    line = text.count("\n", 0, start) + 1
                    found.append((rel, line, body, why))
    return found


def read_allowlist(path):
    """{(file, literal): reason} from the allowlist."""
    allowed = {}
    reason = ""
    if not os.path.exists(path):
        return allowed
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if not line.strip():
                reason = ""
            elif line.startswith("#"):
                reason = line
            else:
                m = re.match(r'(\S+) "(.*)"$', line)
                if m:
                    allowed[(m.group(1), m.group(2))] = reason
    return allowed


HEADER = """\
# Fixed texts in src/ that look like interface text but stay the same in every language: OpenSSH
# keywords and syntax, command lines, brand and program names, names of the languages themselves.
# scripts/check-translations.sh fails on any other such literal outside tr().
#
# One entry a line: the file, a space, and the literal as the source spells it (escapes included),
# in double quotes. The "#" line above a group says why. Regenerate after code changes with
#   scripts/check-translations.sh --list > i18n/fixed-texts.txt.new && mv i18n/fixed-texts.txt.new i18n/fixed-texts.txt
# which keeps the reasons already written and marks new entries; then check the new ones: most
# belong under tr() instead.
"""

NEW_REASON = "# NEW: under tr(), or say here why it stays fixed"


def literals(root, listing):
    allow_path = os.path.join(root, "i18n", "fixed-texts.txt")
    allowed = read_allowlist(allow_path)
    found = candidates(root)
    if listing:
        print(HEADER)
        # Grouped by reason, in the order of the files.
        groups = {}
        for rel, _, body, _ in found:
            reason = allowed.get((rel, body), NEW_REASON)
            entries = groups.setdefault(reason, [])
            if (rel, body) not in entries:
                entries.append((rel, body))
        # Reasons in the order the allowlist has them; new entries last.
        order = list(dict.fromkeys(allowed.values()))
        for reason in sorted(groups, key=lambda r: (r == NEW_REASON, order.index(r) if r in order else len(order))):
            print(reason)
            for rel, body in groups[reason]:
                print(f'{rel} "{body}"')
            print()
        return 0
    missed = [(rel, line, body, why) for rel, line, body, why in found if (rel, body) not in allowed]
    for rel, line, body, why in missed:
        print(f'{rel}:{line}: "{body}" ({why}): put it under tr(), or into i18n/fixed-texts.txt with a reason')
    return 1 if missed else 0


def main(argv):
    if len(argv) >= 2 and argv[1] == "ts":
        return check_ts(argv[2:])
    if len(argv) >= 3 and argv[1] == "literals":
        return literals(argv[2], "--list" in argv[3:])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
