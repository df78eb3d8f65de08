#!/usr/bin/env bash
# The main window end to end: it appears with its own title and size; the
# view is cleared to the background colour under a 30-pixel menu bar that
# keeps its height when the window is resized, and closing the window ends
# the program with status 0.
#   e2e_window.sh QUILLOW CLOSE_WINDOW
set -euo pipefail
QUILLOW=$1
CLOSE_WINDOW=$2
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

e2e_start
wid=$(e2e_find_window "$E2E_TITLE")
pass "window \"$E2E_TITLE\" shown"

[ "$(e2e_size "$wid")" = "1129 696" ] || fail "window size is $(e2e_size "$wid"), expected 1129 696"
pass "window is 1129 x 696"

shot=$E2E_TMP/start.png
e2e_wait_drawn "$wid" "$shot" 2 30
# The view spans x 0..1127, y 30..695; its corners show the background (the
# pattern grows in the middle).
e2e_expect_pixel "$shot" 2 30 "$E2E_BACKGROUND"
e2e_expect_pixel "$shot" 1125 32 "$E2E_BACKGROUND"
e2e_expect_pixel "$shot" 1125 693 "$E2E_BACKGROUND"
pass "view cleared to ($E2E_BACKGROUND)"
for x in 2 300 1100; do
  e2e_expect_pixel_not "$shot" "$x" 15 "$E2E_BACKGROUND"
  e2e_expect_pixel_not "$shot" "$x" 29 "$E2E_BACKGROUND"
done
pass "menu bar over the top 30 pixels"

xdotool windowsize "$wid" 900 600
resized() { [ "$(e2e_size "$wid")" = "900 600" ]; }
e2e_wait_for 30 resized || fail "resized window is $(e2e_size "$wid"), expected 900 600"
shot=$E2E_TMP/resized.png
# The view drawn at its new size: background down to its new bottom row.
e2e_wait_drawn "$wid" "$shot" 890 597
for x in 2 890; do
  e2e_expect_pixel_not "$shot" "$x" 29 "$E2E_BACKGROUND"
  e2e_expect_pixel "$shot" "$x" 30 "$E2E_BACKGROUND"
  e2e_expect_pixel "$shot" "$x" 597 "$E2E_BACKGROUND"
done
pass "after resizing to 900 x 600 the menu bar is still 30 pixels high and the view fills the rest"

kill -0 "$QUILLOW_PID" 2>/dev/null || fail "the program ended before the close request"
e2e_close "$wid"
e2e_wait_exit 300
[ "$E2E_STATUS" = 0 ] || fail "closing the window ended the program with status $E2E_STATUS"
pass "closing the window ends the program with status 0"
