#!/usr/bin/env bash
# Ver > Análisis as a user drives it: 99.5 typed into the angle's field
# re-places the still pattern, relabels the fixed-family buttons and marks
# the scene; 200 is refused in one line and changes nothing; the scene
# saved and opened again shows the same view, buttons and angle.
#   e2e_analysis.sh QUILLOW CLOSE_WINDOW
set -euo pipefail
QUILLOW=$1
CLOSE_WINDOW=$2
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

VIEW_GEOMETRY=1128x666+0+30     # the view under the 30-pixel menu bar
BUTTONS_GEOMETRY=168x120+168+360  # the palette's "Espirales fijas"
# The angle's digits (left of where the text cursor stands after typing),
# the slider, the fraction and the convergents.
FIELD_GEOMETRY=44x16+203+12
FRACTION_GEOMETRY=710x60+5+40
MESSAGE_GEOMETRY=700x18+10+106  # the line that tells a refused angle

click() {  # button 1 at ($2, $3) inside window $1
  xdotool mousemove --window "$1" "$2" "$3" click 1
}
crop() {  # crop PNG GEOMETRY OUT
  convert "$1" -crop "$2" +repage "$3"
}
differing() {  # the number of pixels in which two pictures differ
  compare -metric AE "$1" "$2" null: 2>&1 || true
}

# The menu bar's menus are untitled windows of the program.
menu_windows() {
  xdotool search --all --onlyvisible --pid "$QUILLOW_PID" --name '' 2>/dev/null | sort || true
}

# Opens "Ver" and chooses its middle item, "Análisis...": the list that
# drops below the bar holds "Pantalla completa", "Análisis...", "Paleta de
# controles...".
open_analysis() {
  local before list geo x y h top deadline=$((SECONDS + 60))
  top=$(xdotool getwindowgeometry "$MAIN" | awk '/Position/ {split($2, p, ","); print p[2]}')
  before=$(menu_windows)
  click "$MAIN" 85 15
  while [ "$SECONDS" -lt "$deadline" ]; do
    list=$(comm -13 <(echo "$before") <(menu_windows) | while read -r w; do
      geo=$(xdotool getwindowgeometry "$w" 2>/dev/null |
        awk '/Position/ {print $2} /Geometry/ {print $2}' | tr '\n' ' ' || true)
      [ -n "$geo" ] && echo "$w $geo"
    done | awk -v top="$top" '{split($2, p, ","); if (p[2] >= top + 30) print}' | head -n1 ||
      true)
    [ -n "$list" ] && break
    sleep 0.1
  done
  [ -n "$list" ] || fail "the menu Ver did not open"
  read -r _ geo h <<<"$list"
  x=${geo%,*}
  y=${geo#*,}
  h=${h#*x}
  xdotool mousemove $((x + 30)) $((y + h / 2)) click 1
  # (The bar's title of the open menu is a window of its own, over the bar.)
  # The title is UTF-8 ("Análisis"); its ASCII end finds it.
  e2e_wait_for 120 analysis_shown || fail "no window \"Análisis\" after 120 s"
  ANALYSIS=$(analysis_now)
  xdotool windowsize "$ANALYSIS" 720 470 windowmove "$ANALYSIS" 0 720
}
analysis_now() {
  xdotool search --all --onlyvisible --pid "$QUILLOW_PID" --name 'lisis$' 2>/dev/null |
    head -n1 || true
}
analysis_shown() { [ -n "$(analysis_now)" ]; }

# Types $1 into the angle's field (all of its text replaced) and Enter.
type_angle() {
  xdotool windowraise "$ANALYSIS"
  click "$ANALYSIS" 250 20
  xdotool key ctrl+a type --delay 100 "$1"
  xdotool key Return
}

# The view, once still, into $1.
view_shot() {
  e2e_settled "$MAIN"
  e2e_screenshot "$MAIN" "$E2E_TMP/main.png"
  crop "$E2E_TMP/main.png" "$VIEW_GEOMETRY" "$1"
}
view_differs_from() {
  e2e_screenshot "$MAIN" "$E2E_TMP/now.png"
  crop "$E2E_TMP/now.png" "$VIEW_GEOMETRY" "$E2E_TMP/now-view.png"
  [ "$(differing "$1" "$E2E_TMP/now-view.png")" != 0 ]
}
buttons_shot() {
  e2e_still_shot "$PALETTE" "$E2E_TMP/palette.png"
  crop "$E2E_TMP/palette.png" "$BUTTONS_GEOMETRY" "$1"
}
analysis_shot() {  # analysis_shot GEOMETRY OUT
  e2e_still_shot "$ANALYSIS" "$E2E_TMP/analysis.png"
  crop "$E2E_TMP/analysis.png" "$1" "$2"
}

cd "$E2E_TMP"
# A still disc: full, not growing, its colours not drifting.
cat >still.quillow <<'SCENE'
{"format": "quillow-scene", "version": "1.2",
 "pattern": {"points": 2000, "mapping": "plane", "growth_speed": 0,
             "growth": {"live_points": 2000, "newest_number": 2000, "newest_age": -0.25}},
 "colour_period": {"increment": 0}}
SCENE

e2e_start "$E2E_TMP/still.quillow"
MAIN=$(e2e_find_window "still - $E2E_TITLE")
PALETTE=$(e2e_find_window "Paleta de controles")
xdotool windowmove "$PALETTE" 1140 20
e2e_wait_drawn "$MAIN" "$E2E_TMP/first.png" 1100 60
view_shot "$E2E_TMP/golden-view.png"
buttons_shot "$E2E_TMP/golden-buttons.png"

# --- 99.5 typed: the pattern re-placed, the buttons relabelled, the scene marked.
open_analysis
type_angle 99.5
e2e_wait_for 60 view_differs_from "$E2E_TMP/golden-view.png" ||
  fail "the view did not change after 99.5 was typed"
e2e_find_window "*still - $E2E_TITLE" >/dev/null
view_shot "$E2E_TMP/lucas-view.png"
buttons_shot "$E2E_TMP/lucas-buttons.png"
[ "$(differing "$E2E_TMP/golden-buttons.png" "$E2E_TMP/lucas-buttons.png")" != 0 ] ||
  fail "the fixed-family buttons read as before 99.5"
analysis_shot "$FIELD_GEOMETRY" "$E2E_TMP/lucas-field.png"
analysis_shot "$FRACTION_GEOMETRY" "$E2E_TMP/lucas-fraction.png"
analysis_shot "$MESSAGE_GEOMETRY" "$E2E_TMP/no-message.png"
pass "99.5 re-placed the pattern, relabelled the buttons and marked the scene"

# --- 200 refused: a line says so; the field, the view and the scene stay.
type_angle 200
message_shown() {
  analysis_shot "$MESSAGE_GEOMETRY" "$E2E_TMP/message.png"
  [ "$(differing "$E2E_TMP/no-message.png" "$E2E_TMP/message.png")" -gt 100 ]
}
e2e_wait_for 60 message_shown || fail "200 was not refused in the message line"
analysis_shot "$FIELD_GEOMETRY" "$E2E_TMP/field-after.png"
analysis_shot "$FRACTION_GEOMETRY" "$E2E_TMP/fraction-after.png"
if ! { [ "$(differing "$E2E_TMP/lucas-field.png" "$E2E_TMP/field-after.png")" = 0 ] &&
  [ "$(differing "$E2E_TMP/lucas-fraction.png" "$E2E_TMP/fraction-after.png")" = 0 ]; }; then
  fail "the field or the angle's fraction changed after 200"
fi
view_shot "$E2E_TMP/refused-view.png"
[ "$(differing "$E2E_TMP/lucas-view.png" "$E2E_TMP/refused-view.png")" = 0 ] ||
  fail "the view changed after 200"
pass "200 was refused in one line and changed nothing"

# --- Saved (Ctrl+S into its file) and opened again: the same.
xdotool mousemove --window "$MAIN" 400 300 key ctrl+s
e2e_find_window "still - $E2E_TITLE" >/dev/null
grep -q '"divergence": 99.5' still.quillow || fail "the angle was not saved: $(cat still.quillow)"
e2e_close "$MAIN"
e2e_wait_exit 300

e2e_start "$E2E_TMP/still.quillow"
MAIN=$(e2e_find_window "still - $E2E_TITLE")
PALETTE=$(e2e_find_window "Paleta de controles")
xdotool windowmove "$PALETTE" 1140 20
e2e_wait_drawn "$MAIN" "$E2E_TMP/first.png" 1100 60
view_shot "$E2E_TMP/reopened-view.png"
[ "$(differing "$E2E_TMP/lucas-view.png" "$E2E_TMP/reopened-view.png")" = 0 ] ||
  fail "the reopened scene's view differs"
buttons_shot "$E2E_TMP/reopened-buttons.png"
[ "$(differing "$E2E_TMP/lucas-buttons.png" "$E2E_TMP/reopened-buttons.png")" = 0 ] ||
  fail "the reopened scene's fixed-family buttons differ"
open_analysis
analysis_shot "$FIELD_GEOMETRY" "$E2E_TMP/reopened-field.png"
analysis_shot "$FRACTION_GEOMETRY" "$E2E_TMP/reopened-fraction.png"
if ! { [ "$(differing "$E2E_TMP/lucas-field.png" "$E2E_TMP/reopened-field.png")" = 0 ] &&
  [ "$(differing "$E2E_TMP/lucas-fraction.png" "$E2E_TMP/reopened-fraction.png")" = 0 ]; }; then
  fail "the reopened scene's angle differs in Análisis"
fi
pass "saved and opened again, the scene shows the same angle, view and buttons"
e2e_close "$MAIN"
e2e_wait_exit 300
