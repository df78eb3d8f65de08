#!/usr/bin/env bash
# Quillow.exe is a GUI program (no console window) that carries the
# application icon in every size the icon generator draws, and its version.
#   exe_resources.sh QUILLOW_EXE ICO
set -euo pipefail
exe=$1
ico=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
grep -q -E '^Subsystem.*\(Windows GUI\)' <<<"$headers" ||
  fail "Quillow.exe is not a GUI program"
echo "ok: GUI subsystem"
sizes=$(identify -format '%wx%h ' "$ico")
[ "$sizes" = "16x16 24x24 32x32 48x48 64x64 128x128 256x256 " ] || fail "the icon holds $sizes"
rc=$(x86_64-w64-mingw32-windres -i "$exe" -O rc)
icons=$(grep -c 'RT_ICON \*/' <<<"$rc" || true)
[ "$icons" = 7 ] && grep -q 'RT_GROUP_ICON' <<<"$rc" || fail "Quillow.exe carries $icons icon images"
echo "ok: the application icon in 7 sizes ($sizes)"
grep -q 'VALUE "ProductVersion", "1.0.0"' <<<"$rc" &&
  grep -q 'VALUE "ProductName", "Quillow"' <<<"$rc" || fail "no version information"
echo "ok: version information (Quillow 1.0.0)"
