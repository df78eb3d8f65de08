#!/usr/bin/env bash
# shellcheck disable=SC2119  # the program takes no arguments
# A user types a point count into "Número de puntos" key by key: the field
# keeps the digits as typed, the picture shows that many points, and leaving
# the field leaves the number there; a triple click selects the count.
#   e2e_typing.sh QUILLOW CLOSE_WINDOW
set -euo pipefail
QUILLOW=$1
CLOSE_WINDOW=$2
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

VIEW_GEOMETRY=1128x666+0+30   # the view under the 30-pixel menu bar
FIELD_GEOMETRY=86x12+32+280   # inside the count field's box
BG="rgb(${E2E_BACKGROUND// /,})"

click() {  # button 1 at ($2, $3) inside window $1
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

# Drags button 3 in window $1 from ($2, $3) upwards by $4 pixels, one step
# every 50 ms, and holds it for 30 frames, until the motion has settled (the
# zoom keeps 0.85 of its speed a frame): the viewer backs off (the view grows
# and animates all the while).
zoom_out() {
  local w=$1 x=$2 y=$3 dy=$4 i
  xdotool mousemove --window "$w" "$x" "$y" mousedown 3
  for i in $(seq 1 15); do
    xdotool mousemove --window "$w" "$x" $((y - dy * i / 15))
    sleep 0.05  # the drag's pace, not a wait
  done
  e2e_frames "$w" 30
  xdotool mouseup 3
}

# Prints how many separate spots of colour other than the background the
# view of screenshot $1 shows.
spots() {
  convert "$1" -crop "$VIEW_GEOMETRY" +repage -fill white +opaque "$BG" -fill black -opaque "$BG" \
    -define connected-components:verbose=true -connected-components 8 null: |
    grep -c 'srgb(255,255,255)' || true
}

# Prints how many separate dark marks (digits) the count field of palette
# screenshot $1 shows.
glyphs() {
  convert "$1" -crop "$FIELD_GEOMETRY" +repage -colorspace gray -threshold 40% -negate \
    -define connected-components:verbose=true -connected-components 8 null: |
    grep -c 'gray(255)' || true
}

# shows_points N PNG: screenshots the view into PNG and succeeds when it
# shows N separate points. Growing points can touch for a frame (two spots
# become one), so callers ask again for a few seconds before failing.
shows_points() {
  e2e_screenshot "$MAIN" "$2" && [ "$(spots "$2")" = "$1" ]
}

e2e_start
MAIN=$(e2e_find_window "$E2E_TITLE")
PALETTE=$(e2e_find_window "Paleta de controles")
xdotool windowmove "$PALETTE" 1140 20

# Points alone, on the plane seen face on from far enough to show the whole
# disc, growing at full speed, so that a new count fills up at once.
zoom_out "$MAIN" 560 500 200
click "$PALETTE" 24 38     # "Mapear sobre un plano"
click "$PALETTE" 84 98     # lines off
click "$PALETTE" 126 98    # polygons off
click "$PALETTE" 160 347   # "Velocidad" at the right end

# Select the count and type 60 key by key; Tab leaves the field. The pointer
# stays over the palette, which therefore keeps the keyboard.
click "$PALETTE" 75 286
xdotool key ctrl+a type --delay 300 60
# The field's marks: the screenshot is taken until the palette shows what
# was typed (both digits and the cursor).
marks_are() {  # marks_are N PNG: the count field of a palette screenshot shows N marks
  xwd -silent -id "$PALETTE" | convert xwd:- "png:$2" && [ "$(glyphs "$2")" = "$1" ]
}
# While typing the cursor is one more mark.
e2e_wait_for 60 marks_are 3 "$E2E_TMP/typed.png" ||
  fail "the field shows $(glyphs "$E2E_TMP/typed.png") marks while typing 60 (expected two digits and the cursor)"
xdotool key Tab
e2e_wait_for 60 marks_are 2 "$E2E_TMP/left.png" ||
  fail "the field shows $(glyphs "$E2E_TMP/left.png") marks after leaving it (expected the two digits of 60)"
pass "the field keeps \"60\" as typed, and after leaving it"
e2e_wait_for 60 shows_points 60 "$E2E_TMP/picture.png" ||
  fail "the picture shows $(spots "$E2E_TMP/picture.png") points after typing 60"
pass "the picture shows 60 points"

# A triple click selects the whole count, so that what is typed replaces it
# (it used to leave the caret at the end: 60, then 50, gave 6050).
xdotool mousemove --window "$PALETTE" 75 286 click --repeat 3 --delay 120 1
xdotool type --delay 300 50
xdotool key Tab
# The picture first: "60" shows two marks too, and the field has taken the
# keys once the picture shows their count.
e2e_wait_for 60 shows_points 50 "$E2E_TMP/picture50.png" ||
  fail "after a triple click and 50 the picture shows $(spots "$E2E_TMP/picture50.png") points"
e2e_wait_for 60 marks_are 2 "$E2E_TMP/replaced.png" ||
  fail "after a triple click and 50 the field shows $(glyphs "$E2E_TMP/replaced.png") marks (expected 50)"
pass "a triple click selects the count: typing 50 replaces it, 50 points"

e2e_close "$MAIN"
e2e_wait_exit 300
