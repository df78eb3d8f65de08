#!/usr/bin/env bash
# Every catalogue in po/ passes msgfmt's checks with every entry translated
# (none fuzzy, none empty) and holds exactly the texts the sources mark, as
# xgettext collects them into <build>/po/quillow.pot: none missing, none
# left over from a text that is gone.
#   catalogues_complete.sh PO_DIR POT
set -euo pipefail
po_dir=$1
pot=$2
fail() { printf 'FAIL: %b\n' "$*" >&2; exit 1; }
pass() { echo "ok: $*"; }
export LC_ALL=C  # msgfmt's statistics in English

[ -s "$pot" ] || fail "no template $pot (build the quillow_pot target)"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
shopt -s nullglob
catalogues=("$po_dir"/*.po)
[ ${#catalogues[@]} -gt 0 ] || fail "no catalogue in $po_dir"

for po in "${catalogues[@]}"; do
  name=$(basename "$po")
  stats=$(msgfmt --check --statistics -o /dev/null "$po" 2>&1) ||
    fail "msgfmt --check rejects $name:\n$stats"
  [[ "$stats" =~ ^[0-9]+\ translated\ messages?\.$ ]] ||
    fail "$name: $stats\n(every entry must be translated, none fuzzy)"
  missing=$(msgcmp --no-fuzzy-matching --use-untranslated "$po" "$pot" 2>&1) ||
    fail "$name lacks texts the sources mark:\n$missing"
  msgmerge --quiet --no-fuzzy-matching -o "$tmp/merged.po" "$po" "$pot"
  obsolete=$(msgattrib --only-obsolete --no-wrap "$tmp/merged.po" | grep '^#~ msgid' || true)
  [ -z "$obsolete" ] || fail "$name has texts that no source marks any more:\n$obsolete"
  pass "$name: $stats, exactly the texts the sources mark"
done
