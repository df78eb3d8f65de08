#!/usr/bin/env bash
# The program on a screen at twice the scale, as a 200 % desktop sets it
# (FLTK_SCALING_FACTOR=2), against the same program at scale 1, on a large
# private X server of its own. At scale 2:
#  - the main window and the palette are twice their design size in pixels;
#  - the palette is drawn anew at the larger size (its labels and icons are
#    the scale-1 palette's, twice as large, and crisp: not its pixels
#    stretched);
#  - the view's picture of a still scene is the scale-1 picture at twice the
#    size (the same within a small bound, once halved);
#  - a drag of N toolkit units turns the pattern as a drag of N does at
#    scale 1;
#  - a click on a palette button lands on that button, Ctrl+S saves, and
#    Ctrl+E through the file chooser writes the view's real pixels (twice
#    its size in units) as the view shows them.
#   e2e_scaled.sh QUILLOW CLOSE_WINDOW
set -euo pipefail
QUILLOW=$1
CLOSE_WINDOW=$2
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tools/xvfb.sh
source "$(dirname "$0")/../../tools/xvfb.sh"
start_xvfb 3200x2000 || fail "cannot start a private Xvfb of 3200x2000"
trap 'stop_xvfb; e2e_cleanup' EXIT

# A still disc: full, not growing, its colours not drifting; the overlay on.
cd "$E2E_TMP"
e2e_fltk_chooser_home
cat >still.quillow <<'SCENE'
{"format": "quillow-scene", "version": "1.2",
 "pattern": {"points": 2000, "mapping": "plane", "growth_speed": 0,
             "growth": {"live_points": 2000, "newest_number": 2000, "newest_age": -0.25}},
 "colour_period": {"increment": 0, "overlay": true}}
SCENE

# differing A B: how many pixels of two pictures of one size differ by more
# than a few levels.
differing() { compare -metric AE -fuzz 3% "$1" "$2" null: 2>&1 || true; }
# rmse A B: the root-mean-square difference of two pictures, 0..1, both
# blurred by a pixel or two first: a line one pixel wide at scale 1 is two
# pixels wide at scale 2, and halving it blends it with its neighbours.
rmse() {
  convert "$1" -blur "0x$BLUR" "$E2E_TMP/rmse-a.png"
  convert "$2" -blur "0x$BLUR" "$E2E_TMP/rmse-b.png"
  compare -metric RMSE "$E2E_TMP/rmse-a.png" "$E2E_TMP/rmse-b.png" null: 2>&1 |
    sed 's/.*(\(.*\))/\1/' || true
}
# below X LIMIT: X < LIMIT, as decimals.
below() { awk -v x="$1" -v l="$2" 'BEGIN { exit !(x + 0 < l + 0) }'; }
# halved IN OUT: the picture at half its size, each pixel the mean of four.
halved() { convert "$1" -filter Box -resize 50% "$2"; }

# run SCALE: starts the program at that scale and checks the sizes; leaves
# MAIN, PALETTE and the pictures main-SCALE.png, view-SCALE.png,
# palette-SCALE.png, turned-SCALE.png in E2E_TMP.
run() {
  local s=$1 want
  FLTK_SCALING_FACTOR=$s e2e_start "$E2E_TMP/still.quillow"
  MAIN=$(e2e_find_window "still - $E2E_TITLE")
  PALETTE=$(e2e_find_window "Paleta de controles")
  want="$((1129 * s)) $((696 * s))"
  [ "$(e2e_size "$MAIN")" = "$want" ] || fail "scale $s: the main window is $(e2e_size "$MAIN"), expected $want"
  want="$((336 * s)) $((480 * s))"
  [ "$(e2e_size "$PALETTE")" = "$want" ] || fail "scale $s: the palette is $(e2e_size "$PALETTE"), expected $want"
  pass "scale $s: main window and palette are $s times their design size in pixels"
  xdotool windowmove "$PALETTE" $((1140 * s)) 0
  # The view's lower-right corner (toolkit units 1100, 660) shows the background.
  e2e_wait_drawn "$MAIN" "main-$s.png" $((1100 * s)) $((660 * s))
  e2e_still_shot "$MAIN" "main-$s.png"
  convert "main-$s.png" -crop "$((1128 * s))x$((666 * s))+0+$((30 * s))" +repage "view-$s.png"
  xdotool mousemove $((3000)) $((1900))  # no tooltip over the palette
  e2e_still_shot "$PALETTE" "palette-$s.png"

  # A drag of 120 units to the right from the view's centre, held until the
  # view has settled, then let go.
  local x=$((564 * s)) y=$((333 * s)) i
  xdotool mousemove --window "$MAIN" "$x" $((y + 30 * s)) mousedown 1
  for i in $(seq 1 12); do
    xdotool mousemove --window "$MAIN" $((x + 10 * s * i)) $((y + 30 * s))
    sleep 0.05  # the drag's pace, not a wait
  done
  e2e_settled "$MAIN"
  xdotool mouseup 1
  e2e_settled "$MAIN"
  e2e_screenshot "$MAIN" "turned-$s.png"
  convert "turned-$s.png" -crop "$((1128 * s))x$((666 * s))+0+$((30 * s))" +repage "turned-$s.png"
}

run 1
# The drag changed the camera: closing would ask to save. Nothing to keep.
kill "$QUILLOW_PID"
wait "$QUILLOW_PID" || true
QUILLOW_PID=
run 2

# --- The view: the same picture, twice as large. (Measured: 0.007; the
# drag below moves it by 0.08; a view drawn in toolkit units, a quarter of
# the window, differs by 0.4.)
BLUR=2
halved view-2.png view-2-halved.png
error=$(rmse view-1.png view-2-halved.png)
below "$error" 0.025 || fail "the view at scale 2, halved, differs from scale 1 (RMSE $error)"
pass "the view at scale 2 is the scale-1 picture at twice the size (RMSE $error once halved)"

# --- The drag turned the pattern as far as at scale 1.
halved turned-2.png turned-2-halved.png
moved=$(rmse view-1.png turned-1.png)
error=$(rmse turned-1.png turned-2-halved.png)
below 0.04 "$moved" || fail "the drag did not turn the pattern at scale 1 (RMSE $moved)"
below "$error" 0.025 || fail "a drag of 120 units turned the pattern otherwise at scale 2 (RMSE $error; the drag itself $moved)"
pass "a drag of 120 units turns the pattern alike at both scales (RMSE $error, the drag $moved)"

# --- The palette: its layout twice as large, drawn anew (not stretched).
# (Measured: 0.006 once halved; 29457 pixels finer than stretched.)
BLUR=1
halved palette-2.png palette-2-halved.png
error=$(rmse palette-1.png palette-2-halved.png)
below "$error" 0.025 || fail "the palette at scale 2, halved, is not the scale-1 palette (RMSE $error)"
convert palette-1.png -filter Point -resize 200% palette-1-stretched.png
crisp=$(differing palette-1-stretched.png palette-2.png)
[ "$crisp" -gt 5000 ] || fail "the palette at scale 2 is the scale-1 palette stretched ($crisp pixels differ)"
pass "the palette's labels and icons are drawn at twice the size ($crisp pixels finer than stretched, RMSE $error once halved)"

# --- A click in units lands on its button; Ctrl+S saves the change.
# "OSD" (the overlay, on in the scene) is at 108..162 x 384..402 units.
xdotool mousemove --window "$PALETTE" $((135 * 2)) $((393 * 2)) click 1
e2e_find_window "*still - $E2E_TITLE" >/dev/null
xdotool mousemove --window "$MAIN" 800 600 key ctrl+s
e2e_find_window "still - $E2E_TITLE" >/dev/null
grep -q '"overlay": false' still.quillow || fail "Ctrl+S did not save the overlay turned off"
pass "a click at scale 2 presses its button, and Ctrl+S saves the scene"

# --- Ctrl+E: the chooser, a typed name, the view's real pixels.
xdotool mousemove --window "$MAIN" 800 600 key ctrl+e
chooser=$(e2e_find_window "Exportar imagen")
xdotool mousemove --window "$chooser" 40 40 type --delay 80 view.png
xdotool key Return
e2e_wait_gone "Exportar imagen"
e2e_wait_for 60 test -f view.png || fail "Ctrl+E did not write view.png"
size=$(identify -format '%wx%h' view.png)
[ "$size" = 2256x1332 ] || fail "view.png is $size, not the view's 2256x1332 pixels"
shown_as_exported() {
  e2e_screenshot "$MAIN" main-now.png
  convert main-now.png -crop 2256x1332+0+60 +repage shown.png
  [ "$(differing view.png shown.png)" = 0 ]
}
e2e_wait_for 60 shown_as_exported || fail "view.png differs from the view in $(differing view.png shown.png) pixels"
pass "Ctrl+E at scale 2 wrote the view's 2256x1332 pixels as shown"

e2e_close "$MAIN"
e2e_wait_exit 300
[ "$E2E_STATUS" = 0 ] || fail "the program ended with status $E2E_STATUS"
