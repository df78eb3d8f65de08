#!/usr/bin/env bash
# quillow-export.exe under Wine against the Linux build's quillow-export: the
# default PNG (drawn into a framebuffer object of a hidden window's WGL
# context), PNGs larger than the screen in either direction, and the SVG are
# the same pictures, the families table has the same rows; a multisampled PNG,
# which WGL does not offer here, fails with status 1 and a message.
#   export_under_wine.sh EXPORT_EXE LINUX_EXPORT
set -euo pipefail
export_exe=$(realpath "$1")
linux_export=$(realpath -m "$2")
export WINEDEBUG=-all
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "ok: $*"; }
[ -x "$linux_export" ] || { echo "no Linux quillow-export at $linux_export: skipped"; exit 0; }

cd "$tmp"
wine "$export_exe" -o win.png || fail "quillow-export.exe -o win.png failed"
wine "$export_exe" -o win.svg --families win.csv || fail "quillow-export.exe -o win.svg failed"
"$linux_export" -o linux.png
"$linux_export" -o linux.svg --families linux.csv
differing=$(compare -metric AE win.png linux.png null: 2>&1 || true)
[ "$differing" = 0 ] || fail "the PNG differs from Linux's in $differing pixels"
pass "the default PNG equals Linux's pixel for pixel"
# Larger than Xvfb's screen: a picture bound to a window's size would be cut.
for size in 3000x3000 2000x800; do
  wine "$export_exe" -o "win-$size.png" --size "$size" || fail "--size $size failed"
  "$linux_export" -o "linux-$size.png" --size "$size"
  [ "$(identify -format %wx%h "win-$size.png")" = "$size" ] || fail "--size $size gave another size"
  differing=$(compare -metric AE "win-$size.png" "linux-$size.png" null: 2>&1 || true)
  [ "$differing" = 0 ] || fail "the $size PNG differs from Linux's in $differing pixels"
  pass "the $size PNG equals Linux's pixel for pixel"
done
cmp -s win.svg linux.svg || fail "the SVG differs from Linux's"
pass "the SVG equals Linux's"
# The tables' numbers may differ in their last digit (another maths library).
[ "$(cut -d, -f1-3 win.csv | tr -d '\r')" = "$(cut -d, -f1-3 linux.csv)" ] ||
  fail "the families table's families differ from Linux's"
pass "the families table has Linux's rows ($(wc -l <linux.csv) lines)"

status=0
wine "$export_exe" -o many.png --samples 4 2>err.txt || status=$?
[ "$status" = 1 ] || fail "--samples 4 ended with status $status, expected 1"
grep -q "cannot draw a PNG" err.txt || fail "--samples 4 gave no message: $(cat err.txt)"
[ ! -e many.png ] || fail "--samples 4 left a file behind"
pass "--samples 4 fails with status 1 and says why"
