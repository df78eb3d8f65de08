#!/usr/bin/env bash
# Quillow.exe under Wine on the test X server.
#   1. The shipped program: its main window "Quillow 1.0 - Morvent 2004" at
#      1129 x 696 and the palette appear; wglSwapIntervalEXT is called
#      exactly once, with interval 1; closing the main window ends the
#      program with status 0. A screenshot is kept for the documentation.
#   2. Its probe build (same program plus a frame recorder, see
#      ViewerProbe.cpp), because Wine may show an OpenGL window inside
#      another window black on this X server: the frame that first shows the
#      full ring equals the Linux export's default picture (or, without a
#      Linux build, quillow-export.exe's own PNG), the palette's plane button
#      changes the picture, and the frame clock keeps step with the wall clock.
#   viewer_under_wine.sh QUILLOW_EXE PROBE_EXE EXPORT_EXE LINUX_EXPORT OUT_DIR
# LINUX_EXPORT may be a path that does not exist. Wine's prefix comes from
# WINEPREFIX.
set -euo pipefail
quillow_exe=$1
probe_exe=$2
export_exe=$3
linux_export=$4
out=$5
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/windows/wine_lib.sh
source "$here/wine_lib.sh"
PALETTE_TITLE="Paleta de controles"
BG="rgb(${E2E_BACKGROUND// /,})"
mkdir -p "$out"

# The close request of a window manager, built for this machine.
CLOSE_WINDOW=$E2E_TMP/close_window
c++ -O1 -o "$CLOSE_WINDOW" "$here/../e2e/CloseWindow.cpp" -lX11 ||
  fail "cannot build the close helper"

# Share of pixels that differ between two pictures (0..1).
# (compare's status tells whether the pictures differ, which is no error here.)
changed_share() {
  { compare -metric AE "$1" "$2" null: 2>&1 || true; } | awk -v n="$(identify -format '%[fx:w*h]' "$1")" \
    '{printf "%.6f\n", $1 / n}'
}

# --- 1. The shipped program.
export WINEDEBUG=trace+wgl
e2e_start "$quillow_exe"
main=$(e2e_find_window "$E2E_TITLE")
pass "main window \"$E2E_TITLE\" shown"
[ "$(e2e_size "$main")" = "1129 696" ] || fail "main window is $(e2e_size "$main"), expected 1129 696"
pass "main window is 1129 x 696"
palette=$(e2e_find_window "$PALETTE_TITLE")
pass "palette window \"$PALETTE_TITLE\" shown"
# The view has set up its drawing (its first frame sets the swap interval;
# a screenshot of Wine's window cannot show the GL view, which Wine draws
# off the window: the probe below reads the frames themselves).
e2e_wait_for 120 grep -q 'X11DRV_wglSwapIntervalEXT' "$E2E_TMP/quillow.log" ||
  fail "the view never set its swap interval"
e2e_screenshot "$main" "$out/quillow-wine-screen.png"
e2e_screenshot "$palette" "$out/quillow-wine-palette.png"
kill -0 "$QUILLOW_PID" 2>/dev/null || fail "Quillow.exe ended by itself"
wine_close "$E2E_TITLE" || fail "Quillow.exe did not close"
e2e_wait_exit 20
[ "$E2E_STATUS" = 0 ] || fail "closing the main window ended Quillow.exe with status $E2E_STATUS"
pass "closing the main window ends Quillow.exe with status 0"
# Wine's GL driver traces each call of the extension with its interval.
calls=$(grep -c 'X11DRV_wglSwapIntervalEXT' "$E2E_TMP/quillow.log" || true)
ones=$(grep -c 'X11DRV_wglSwapIntervalEXT (1)$' "$E2E_TMP/quillow.log" || true)
[ "$calls" = 1 ] && [ "$ones" = 1 ] ||
  fail "wglSwapIntervalEXT called $calls times ($ones with interval 1), expected once with 1"
pass "wglSwapIntervalEXT called once, with interval 1"

# --- 2. The probe build: the frames themselves.
export WINEDEBUG=-all
rec=$out/probe
rm -rf "$rec"
mkdir -p "$rec"
e2e_start "$probe_exe" "$(winepath -w "$rec")"
main=$(e2e_find_window "$E2E_TITLE")
palette=$(e2e_find_window "$PALETTE_TITLE")
for _ in $(seq 1 1800); do
  [ -f "$rec/first-full.ppm" ] && break
  kill -0 "$QUILLOW_PID" 2>/dev/null || fail "the probe ended before the ring was full"
  sleep 0.1
done
[ -f "$rec/first-full.ppm" ] || fail "no full ring after 180 s"
convert "$rec/first-full.ppm" "$out/quillow-wine-frame.png"

# The reference: the same frame drawn by the Linux export (Mesa through
# EGL), else by quillow-export.exe through WGL under this Wine.
if [ -x "$linux_export" ]; then
  "$linux_export" -o "$E2E_TMP/reference.png" || fail "the Linux export failed"
  reference="the Linux quillow-export"
else
  (cd "$E2E_TMP" && wine "$export_exe" -o reference.png) || fail "quillow-export.exe failed"
  reference="quillow-export.exe"
fi
# Mesa draws the same frame under Wine (through GLX) as through EGL, except
# that some line pixels fall differently where lines lie on the polygons'
# depth: the pattern's outline must agree to a few pixels and the colours
# on the whole (a frame 30 frames away differs about three times as much).
mask() {
  convert "$1" -fill white +opaque "$BG" -fill black -opaque "$BG" "$2"
}
mask "$out/quillow-wine-frame.png" "$E2E_TMP/frame-mask.png"
mask "$E2E_TMP/reference.png" "$E2E_TMP/reference-mask.png"
outline=$(changed_share "$E2E_TMP/frame-mask.png" "$E2E_TMP/reference-mask.png")
rmse=$({ compare -metric RMSE "$out/quillow-wine-frame.png" "$E2E_TMP/reference.png" null: 2>&1 ||
  true; } |
  sed 's/.*(\(.*\))/\1/')
[ "$(awk -v s="$outline" -v r="$rmse" 'BEGIN {print (s <= 0.002 && r < 0.2)}')" = 1 ] ||
  fail "the first full frame differs from $reference (outline differs in a share $outline, RMSE $rmse)"
cover=$(convert "$E2E_TMP/frame-mask.png" -format "%[fx:mean]" info:)
[ "$(awk -v c="$cover" 'BEGIN {print (c > 0.05)}')" = 1 ] ||
  fail "the first full frame shows no pattern (covers $cover)"
pass "the view's first full frame shows the start-up pattern (covers $cover) as $reference draws it (outline differs in $outline, RMSE $rmse)"

# The plane button ("Mapear sobre un plano") changes the picture.
xdotool windowmove --sync "$palette" 1140 20 2>/dev/null || xdotool windowmove "$palette" 1140 20
stamp() { md5sum <"$rec/latest.ppm" 2>/dev/null || echo none; }
wait_newer() {  # waits for latest.ppm to be rewritten after stamp $1
  for _ in $(seq 1 300); do
    [ "$(stamp)" != "$1" ] && return 0
    sleep 0.1
  done
  fail "no new frame recorded in 30 s"
}
s=$(stamp); wait_newer "$s"; s=$(stamp); wait_newer "$s"
cp "$rec/latest.ppm" "$E2E_TMP/before.ppm"
# Growth alone changes a little between two frames; the plane changes
# much. A click that reached Wine before it took in the pointer is lost,
# so the (radio) button is clicked again until the picture shows it.
plane_drawn() {
  s=$(stamp); wait_newer "$s"; s=$(stamp); wait_newer "$s"
  cp "$rec/latest.ppm" "$E2E_TMP/after.ppm"
  s1=$(changed_share "$E2E_TMP/before.ppm" "$E2E_TMP/after.ppm")
  [ "$(awk -v s="$s1" 'BEGIN {print (s > 0.05)}')" = 1 ]
}
xdotool mousemove --sync --window "$palette" 24 38 click 1
deadline=$((SECONDS + 60))
until plane_drawn; do
  [ "$SECONDS" -lt "$deadline" ] ||
    fail "the plane button does not change the picture (share $s1 of pixels changed)"
  xdotool mousemove --sync --window "$palette" 24 38 click 1
done
convert "$E2E_TMP/after.ppm" "$out/quillow-wine-plane.png"
pass "the plane button changes the picture (share $s1 of pixels)"

# The frame clock against the wall clock, over the whole run (several s).
read -r f0 t0 w0 < <(head -n1 "$rec/clock.txt")
read -r f1 t1 w1 < <(tail -n1 "$rec/clock.txt")
ratio=$(awk -v a="$t0" -v b="$t1" -v c="$w0" -v d="$w1" 'BEGIN {printf "%.4f", (b - a) / (d - c)}')
[ "$(awk -v w0="$w0" -v w1="$w1" 'BEGIN {print (w1 - w0 > 2)}')" = 1 ] ||
  fail "the clock log spans less than 2 s of wall time"
[ "$(awk -v r="$ratio" 'BEGIN {print (r > 0.98 && r < 1.02)}')" = 1 ] ||
  fail "the frame clock ran $ratio s per wall-clock second (frames $f0 to $f1)"
pass "the frame clock keeps step with the wall clock ($ratio s per s, frames $f0 to $f1)"

e2e_close "$main"
e2e_wait_exit 20
[ "$E2E_STATUS" = 0 ] || fail "closing the probe's main window gave status $E2E_STATUS"
pass "the probe build ends with status 0 too"
