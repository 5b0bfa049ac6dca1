#!/usr/bin/env bash
# Brings the board's translations (resources/translations/*.ts) up to its sources with
# lupdate: every text of tr(), QCoreApplication::translate() and QT_TRANSLATE_NOOP; a new
# one comes in unfinished, for a translator to fill in (Qt Linguist, or any editor: the
# <translation> of each message, then drop its type="unfinished"); one gone from the
# sources goes. The build turns the .ts into .qm with lrelease.
#
#   scripts/update-translations.sh          update the .ts files
#   scripts/update-translations.sh --check  change nothing; fail, naming them, on any text
#                                           of the sources without a finished translation
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
[ -x "$lupdate" ] || lupdate=$(command -v lupdate6 || command -v lupdate)
# Where the visitor's texts stand; the operator tools speak to the operator only.
sources=(app ui screens data platform)
translations=("$here"/resources/translations/*.ts)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# lupdate reads no text files: each aphorism of the main screen goes to it as a marked text,
# exactly as the board reads the line (only the line end taken off).
python3 - "$here/resources/aphorisms.txt" >"$work/aphorisms.cpp" <<'PY'
import sys
for line in open(sys.argv[1], encoding="utf-8").read().split("\n"):
    line = line.removesuffix("\r")
    if line:
        quoted = line.replace("\\", "\\\\").replace('"', '\\"')
        print(f'QT_TRANSLATE_NOOP("screens::Aphorisms", "{quoted}");')
PY

update() {  # ts file
  # No line numbers in the file: they would change with every edit of the sources.
  # Its C++ reader trips over an out-of-line definition it cannot place, which holds no text.
  (cd "$here" && "$lupdate" -silent -locations none -no-obsolete -no-ui-lines "${sources[@]}" "$work/aphorisms.cpp" \
    -ts "$1") 2> >(grep -v "Ignoring definition of undeclared qualified class" >&2)
}

if [ "${1:-}" != "--check" ]; then
  for ts in "${translations[@]}"; do
    update "$ts"
  done
  exit 0
fi

status=0
for ts in "${translations[@]}"; do
  copy="$work/checked-$(basename "$ts")"
  cp "$ts" "$copy"
  update "$copy"
  python3 - "$ts" "$copy" <<'PY' || status=1
import re, sys
import xml.etree.ElementTree as ET

kept, updated = sys.argv[1], sys.argv[2]

def messages(path):
    out = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for m in context.iter("message"):
            out[(name, m.findtext("source"))] = m.find("translation")
    return out

faults = []
in_repo = messages(kept)
for key, translation in messages(updated).items():
    context, source = key
    if key not in in_repo:
        faults.append(f"{context}: «{source}»: missing from the file")
    elif translation is None or translation.get("type") in ("unfinished", "vanished", "obsolete") \
            or not (translation.text or "").strip():
        faults.append(f"{context}: «{source}»: not translated")
    elif sorted(re.findall(r"%\d", source)) != sorted(re.findall(r"%\d", translation.text)):
        faults.append(f"{context}: «{source}»: the translation has other %-places: «{translation.text}»")
for key in in_repo.keys() - messages(updated).keys():
    faults.append(f"{key[0]}: «{key[1]}»: no longer in the sources")
if faults:
    print(f"{kept}: run scripts/update-translations.sh, then translate:", file=sys.stderr)
    for f in sorted(faults):
        print("  " + f, file=sys.stderr)
    sys.exit(1)
PY
done
exit $status
