#!/usr/bin/env bash
# shellcheck disable=SC2119  # the program takes no arguments
# Keys typed into the palette's fields: Escape abandons the count being
# typed (the field shows the count it had) and leaves the palette open.
#   e2e_palette_keys.sh QUILLOW CLOSE_WINDOW
set -euo pipefail
QUILLOW=$1
CLOSE_WINDOW=$2
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

FIELD_GEOMETRY=86x12+32+280   # inside the count field's box

# Prints how many separate dark marks (digits, the cursor) the count field
# of the palette shows now; nothing when the palette cannot be read (gone).
marks() {
  xwd -silent -id "$PALETTE" 2>/dev/null | convert xwd:- "png:$E2E_TMP/palette.png" 2>/dev/null ||
    return 0
  convert "$E2E_TMP/palette.png" -crop "$FIELD_GEOMETRY" +repage -colorspace gray \
    -threshold 40% -negate -define connected-components:verbose=true \
    -connected-components 8 null: | grep -c 'gray(255)' || true
}

# Succeeds when the field shows $1 or $2 marks.
field_shows() {
  local n
  n=$(marks)
  [ "$n" = "$1" ] || [ "$n" = "${2:-$1}" ]
}

viewable() {
  xwininfo -id "$PALETTE" 2>/dev/null | grep -q 'Map State: IsViewable'
}

e2e_start
MAIN=$(e2e_find_window "$E2E_TITLE")
PALETTE=$(e2e_find_window "Paleta de controles")
xdotool windowmove "$PALETTE" 1140 20
xdotool windowraise "$PALETTE"
e2e_wait_for 30 field_shows 4 || fail "the count field shows $(marks) marks, not the 4 of 4181"

# Select the count and type 60; the pointer stays over the palette, which
# therefore keeps the keyboard.
xdotool mousemove --window "$PALETTE" 75 286
xdotool click 1
xdotool key ctrl+a
xdotool type --delay 100 60
# While typing, the cursor is one more mark.
e2e_wait_for 30 field_shows 3 || fail "the field shows $(marks) marks after typing 60"
pass "60 typed into the count field"

xdotool key Escape
# The count the field had comes back (with the cursor, still in the field).
e2e_wait_for 30 field_shows 5 4 || {
  viewable || fail "Escape in the count field closed the palette"
  fail "after Escape the field shows $(marks) marks, not 4181"
}
viewable || fail "Escape in the count field closed the palette"
pass "Escape abandons the typed count and the palette stays open"

# Escape again, with nothing being typed: still open, still 4181.
xdotool key Escape
xdotool key Tab   # the focus leaves the field: the cursor goes, four digits stay
e2e_wait_for 30 field_shows 4 || fail "after a second Escape and Tab the field shows $(marks) marks"
viewable || fail "a second Escape closed the palette"
pass "a second Escape leaves the palette open"

e2e_close "$MAIN"
e2e_wait_exit 30
