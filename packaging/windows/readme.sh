#!/usr/bin/env bash
# readme.sh README.txt quillow.1 OUT: the Windows README, followed by the
# manual page's SCENE FILES section as plain text (Windows has no man), to
# which quillow-export.exe's refusal of a scene points.
set -euo pipefail
{
  cat "$1"
  printf '\n\nSCENE FILES\n-----------\n\n'
  # Left-aligned and unhyphenated; the section's own heading and the next
  # one left out, its seven-column indent taken off. The Spanish letters of
  # other sections (the menus' "v\['i]deo") have no ASCII form: not warned of.
  (printf '.na\n'; cat "$2") | groff -man -Tascii -Wchar -rLL=79n -rHY=0 -P-c -P-b -P-u |
    sed -n '/^SCENE FILES$/,/^EXIT STATUS$/p' | sed '1d;$d' | sed 's/^       //'
} >"$3"
grep -q 'pattern\.points' "$3" || { echo "error: no SCENE FILES section in $2" >&2; exit 1; }
