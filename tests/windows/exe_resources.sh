#!/usr/bin/env bash
# Both programs' resources, read from the files: Quillow.exe is a GUI program
# (no console window), quillow-export.exe a console one; each carries the
# application icon in every size the icon generator draws, its version
# information and a manifest (DPI aware per monitor, v2, common controls 6,
# Windows 7 to 11).
#   exe_resources.sh QUILLOW_EXE EXPORT_EXE ICO
set -euo pipefail
quillow=$1
export=$2
ico=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
grep -q -E '^Subsystem.*\(Windows GUI\)' <(x86_64-w64-mingw32-objdump -p "$quillow") ||
  fail "Quillow.exe is not a GUI program"
grep -q -E '^Subsystem.*\(Windows CUI\)' <(x86_64-w64-mingw32-objdump -p "$export") ||
  fail "quillow-export.exe is not a console program"
echo "ok: Quillow.exe a GUI program, quillow-export.exe a console program"
sizes=$(identify -format '%wx%h ' "$ico")
[ "$sizes" = "16x16 24x24 32x32 48x48 64x64 128x128 256x256 " ] || fail "the icon holds $sizes"
for exe in "$quillow" "$export"; do
  name=$(basename "$exe")
  rc=$(x86_64-w64-mingw32-windres -i "$exe" -O rc)
  icons=$(grep -c 'RT_ICON \*/' <<<"$rc" || true)
  [ "$icons" = 7 ] && grep -q 'RT_GROUP_ICON' <<<"$rc" || fail "$name carries $icons icon images"
  echo "ok: $name: the application icon in 7 sizes ($sizes)"
  grep -q 'VALUE "ProductVersion", "1.0.0"' <<<"$rc" &&
    grep -q 'VALUE "ProductName", "Quillow"' <<<"$rc" &&
    grep -q "VALUE \"OriginalFilename\", \"$name\"" <<<"$rc" || fail "$name: no version information"
  echo "ok: $name: version information (Quillow 1.0.0, $name)"
  # The manifest resource (type 24, id 1), one, as windres prints its text.
  [ "$(grep -c 'RT_MANIFEST \*/' <<<"$rc" || true)" = 1 ] || fail "$name has no single manifest"
  manifest=$(awk '/^1 24 \/\* RT_MANIFEST/ {on = 1; next} on && /^END/ {exit} on && /^  "/' <<<"$rc" |
    sed 's/^  "//; s/\\n"$//; s/""/"/g')
  [ -n "$manifest" ] || fail "$name has no manifest"
  for want in '<dpiAwareness[^>]*>PerMonitorV2, PerMonitor</dpiAwareness>' '<dpiAware[^>]*>true/pm</dpiAware>' \
    '<longPathAware[^>]*>true</longPathAware>' \
    'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' \
    '35138b9a-5d96-4fbd-8e2d-a2440225f93a' '8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a'; do
    grep -q -E "$want" <<<"$manifest" || fail "$name's manifest lacks $want"
  done
  echo "ok: $name: manifest (DPI aware per monitor, v2, long paths, common controls 6, Windows 7 to 11)"
done
