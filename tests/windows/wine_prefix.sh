#!/usr/bin/env bash
# A fresh Wine prefix for this test run (WINEPREFIX, from the test's
# environment): made once per run, reused by the other Windows tests. Wine's
# first start builds the prefix, which takes most of a minute.
#   wine_prefix.sh PREFIX
set -euo pipefail
prefix=$1
wineserver -k 2>/dev/null || true
rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
WINEPREFIX=$prefix wineboot -i >/dev/null 2>&1
WINEPREFIX=$prefix wineserver -w
[ -f "$prefix/system.reg" ] || { echo "FAIL: no Wine prefix at $prefix" >&2; exit 1; }
# The user's profile folder is named after USER (José in these tests).
[ -d "$prefix/drive_c/users/$USER/Documents" ] ||
  { echo "FAIL: no profile C:\users\$USER (there are: $(ls "$prefix/drive_c/users"))" >&2; exit 1; }
echo "ok: Wine prefix at $prefix, user $USER"
