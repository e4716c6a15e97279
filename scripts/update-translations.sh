#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Torvane authors
# Brings the translation sources in i18n/ up to date with the texts under tr() in src/: new texts are
# added (unfinished, to be translated), texts that left the code are dropped. The one command the
# project uses for this; scripts/check-translations.sh runs the same one in CI to see that nothing
# is out of date.
#
#   i18n/torvane_en.ts       the English interface: every message translated
#   i18n/torvane_plurals.ts  the original texts' own singular and plural forms (numerus messages only)
#
# English fragments in i18n/parts/*.ts (from work on one area) are merged into torvane_en.ts first,
# their translations taking precedence, and then removed: their content lives in torvane_en.ts.
#
#   scripts/update-translations.sh            update i18n/*.ts in place
#   scripts/update-translations.sh --in DIR   update the copies of i18n/*.ts in DIR instead
#                                             (the parts are left alone)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="${QT_LINGUIST_BIN:-/usr/lib/qt6/bin}"
cd "$root"

target=i18n
merge_parts=yes
if [ "${1:-}" = "--in" ]; then
    target="${2:?--in needs a folder}"
    merge_parts=no
fi

shopt -s nullglob
parts=(i18n/parts/*.ts)
if [ "$merge_parts" = yes ] && [ ${#parts[@]} -gt 0 ]; then
    inputs=()
    for part in "${parts[@]}"; do inputs+=(-i "$part"); done
    "$bin/lconvert" -i i18n/torvane_en.ts "${inputs[@]}" -o i18n/torvane_en.ts
    rm -- "${parts[@]}"
    rmdir --ignore-fail-on-non-empty i18n/parts
    echo "Merged into i18n/torvane_en.ts and removed: ${parts[*]}"
fi

# The canonical commands. The sources are named relative to the repository, so the result is the
# same wherever the clone lives; -locations none keeps line moves from touching the .ts files.
"$bin/lupdate" -silent -locations none -no-obsolete -target-language en src -ts "$target/torvane_en.ts"
"$bin/lupdate" -silent -locations none -no-obsolete -target-language en -pluralonly src -ts "$target/torvane_plurals.ts"
