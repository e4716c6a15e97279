#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Torvane authors
# Fails when the translations are behind the code (run by scripts/test.sh after the build):
#  1. lupdate, run the canonical way (scripts/update-translations.sh) on copies of i18n/*.ts, must
#     change nothing and warn about nothing: otherwise a .ts file is out of date;
#  2. every message of i18n/*.ts is translated, numerus messages with a singular and a plural form;
#  3. src/ holds no fixed literal that reads like interface text outside tr(), apart from those in
#     i18n/fixed-texts.txt (OpenSSH syntax, brand names, scripts for other programs).
#
#   scripts/check-translations.sh          run the checks
#   scripts/check-translations.sh --list   print the literals of check 3 in the allowlist's format
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

if [ "${1:-}" = "--list" ]; then
    exec python3 scripts/translation_lint.py literals "$root" --list
fi

failed=0
fail() {
    echo "check-translations: $*" >&2
    failed=1
}

shopt -s nullglob
parts=(i18n/parts/*.ts)
if [ ${#parts[@]} -gt 0 ]; then
    fail "English fragments not merged yet (${parts[*]}): run scripts/update-translations.sh"
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp i18n/torvane_en.ts i18n/torvane_plurals.ts "$scratch/"
if ! ./scripts/update-translations.sh --in "$scratch" >"$scratch/lupdate.log" 2>&1; then
    cat "$scratch/lupdate.log" >&2
    fail "lupdate failed"
elif [ -s "$scratch/lupdate.log" ]; then
    # Warnings such as "Cannot invoke tr() like this": the text is not extracted as written.
    cat "$scratch/lupdate.log" >&2
    fail "lupdate warns about the sources"
fi
for ts in torvane_en.ts torvane_plurals.ts; do
    if ! diff -u "i18n/$ts" "$scratch/$ts" >"$scratch/$ts.diff"; then
        head -n 60 "$scratch/$ts.diff" >&2
        fail "i18n/$ts is out of date: run scripts/update-translations.sh and translate what is new"
    fi
done

python3 scripts/translation_lint.py ts i18n/torvane_en.ts i18n/torvane_plurals.ts >&2 ||
    fail "i18n/*.ts hold messages without a translation (above)"
python3 scripts/translation_lint.py literals "$root" >&2 ||
    fail "texts outside tr() (above)"

if [ "$failed" -ne 0 ]; then
    exit 1
fi
echo "Translations are up to date."
