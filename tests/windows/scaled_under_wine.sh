#!/usr/bin/env bash
# Quillow.exe on a Windows desktop at 200 % (192 dots per inch, Wine's
# LogPixels), on a large X server of its own: the main window and the palette
# are twice their design size in pixels, and the manifest that asks for it
# says per-monitor v2 (exe_resources.sh reads the manifest itself).
#   scaled_under_wine.sh QUILLOW_EXE
# The test's prefix is a copy of WINEPREFIX's, so the others keep 96 dpi.
set -euo pipefail
quillow_exe=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/windows/wine_lib.sh
source "$here/wine_lib.sh"
# shellcheck source=tools/xvfb.sh
source "$here/../../tools/xvfb.sh"
CLOSE_WINDOW=$E2E_TMP/close_window
c++ -O1 -o "$CLOSE_WINDOW" "$here/../e2e/CloseWindow.cpp" -lX11 ||
  fail "cannot build the close helper"

cp -a "$WINEPREFIX" "$E2E_TMP/prefix"
export WINEPREFIX=$E2E_TMP/prefix
drive=$WINEPREFIX/drive_c
start_xvfb 3200x2000 || fail "cannot start a private Xvfb of 3200x2000"
trap 'wine_cleanup; stop_xvfb' EXIT
# Where Wine reads the desktop's dots per inch (its winecfg writes both).
for key in 'HKCU\Control Panel\Desktop' 'HKCC\Software\Fonts'; do
  wine reg add "$key" /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1 ||
    fail "cannot set LogPixels under $key"
done
wineserver -w

e2e_start "$quillow_exe"
main=$(e2e_find_window "$E2E_TITLE")
palette=$(e2e_find_window "Paleta de controles")
[ "$(e2e_size "$main")" = "2258 1392" ] ||
  fail "at 192 dpi the main window is $(e2e_size "$main"), expected 2258 1392"
[ "$(e2e_size "$palette")" = "672 960" ] ||
  fail "at 192 dpi the palette is $(e2e_size "$palette"), expected 672 960"
pass "at 192 dpi the main window and the palette are twice their design size in pixels"
wine_close "$E2E_TITLE" || fail "Quillow.exe did not close"
e2e_wait_exit 20
[ "$E2E_STATUS" = 0 ] || fail "Quillow.exe ended with status $E2E_STATUS"
pass "Quillow.exe at 192 dpi ends with status 0"
