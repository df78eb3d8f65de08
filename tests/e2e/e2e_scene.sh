#!/usr/bin/env bash
# A user saves a scene with Ctrl+S, typing its name into the file chooser;
# `quillow FILE.quillow` opens it; Ctrl+O opens another through the chooser;
# Ctrl+E exports the view as a PNG that equals the window's view.
#   e2e_scene.sh QUILLOW CLOSE_WINDOW
set -euo pipefail
QUILLOW=$1
CLOSE_WINDOW=$2
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

VIEW_GEOMETRY=1128x666+0+30   # the view under the 30-pixel menu bar

click() {  # button 1 at ($2, $3) inside window $1
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

# Presses key chord $2 with the pointer over window $1 (which then has the
# keyboard: there is no window manager).
chord() {
  xdotool mousemove --window "$1" 400 300 key "$2"
}

# Types name $2 over the name the file chooser titled $1 offers (selected
# when it opens) and accepts it; waits until the chooser has gone. The
# chooser starts in the home folder or the scene's, both E2E_TMP.
choose_file() {
  local chooser
  chooser=$(e2e_find_window "$1")
  xdotool mousemove --window "$chooser" 20 20 type --delay 80 "$2"
  xdotool key Return
  e2e_wait_gone "$1"
}

# The question the program asks before it ends with unsaved changes.
question() { e2e_find_window "Quillow"; }

cd "$E2E_TMP"
# A private home, where the dialogs start, with the toolkit's own chooser
# (e2e_file_dialog drives the desktop's).
e2e_fltk_chooser_home

# --- Save: the plane chosen in the palette, Ctrl+S, a name typed.
e2e_start
MAIN=$(e2e_find_window "$E2E_TITLE")
PALETTE=$(e2e_find_window "Paleta de controles")
xdotool windowmove "$PALETTE" 1140 20
click "$PALETTE" 24 38   # "Mapear sobre un plano"
chord "$MAIN" ctrl+s     # no scene open yet: "Guardar como"
choose_file "Guardar escena como" mine
# Written before the title names it.
e2e_find_window "mine - $E2E_TITLE" >/dev/null
[ -f "$E2E_TMP/mine.quillow" ] || fail "Ctrl+S did not write mine.quillow"
grep -q '"format": "quillow-scene"' "$E2E_TMP/mine.quillow" || fail "not a scene file"
grep -q '"mapping": "plane"' "$E2E_TMP/mine.quillow" || fail "the plane was not saved"
pass "Ctrl+S and a typed name wrote the scene with the plane"
e2e_close "$MAIN"
e2e_wait_exit 300

# --- quillow FILE.quillow: a red background, the overlay, nothing growing.
sed -e 's/"background": \[[^]]*\]/"background": [1, 0, 0]/' \
  -e 's/"overlay": false/"overlay": true/' \
  -e 's/"increment": [0-9.e+-]*/"increment": 0/' \
  -e 's/"growth_speed": [0-9.e+-]*/"growth_speed": 0/' \
  <(tr -d '\n' <"$E2E_TMP/mine.quillow") >"$E2E_TMP/red.quillow"
grep -q '"background": \[1, 0, 0\]' "$E2E_TMP/red.quillow" || fail "could not edit the scene"
e2e_start "$E2E_TMP/red.quillow"
MAIN=$(e2e_find_window "red - $E2E_TITLE")  # the scene's name in the title
e2e_wait_pixel "$MAIN" "$E2E_TMP/red.png" 1100 60 "255 0 0"
pass "quillow FILE.quillow opened the scene at start"

# --- Ctrl+E: the PNG is the view, overlay included.
chord "$MAIN" ctrl+e
choose_file "Exportar imagen" view.png
# Written whole (by a rename) once the chooser has gone and a frame is drawn.
e2e_wait_for 60 test -f "$E2E_TMP/view.png" || fail "Ctrl+E did not write view.png"
identify -format '%wx%h' "$E2E_TMP/view.png" | grep -qx 1128x666 || fail "view.png is not 1128x666"
# The view is still (no growth, no colour flow); once it has redrawn where
# the chooser lay over it, it shows what was exported.
shown_as_exported() {
  e2e_screenshot "$MAIN" "$E2E_TMP/window.png"
  convert "$E2E_TMP/window.png" -crop "$VIEW_GEOMETRY" +repage "$E2E_TMP/shown.png"
  diff_pixels=$(compare -metric AE "$E2E_TMP/view.png" "$E2E_TMP/shown.png" null: 2>&1 || true)
  [ "$diff_pixels" = "0" ]
}
e2e_wait_for 60 shown_as_exported || fail "view.png differs from the view in $diff_pixels pixels"
# The overlay's text is in it: not all red.
colours=$(convert "$E2E_TMP/view.png" -unique-colors -format '%w' info:)
[ "$colours" -gt 1 ] || fail "view.png is one colour: no overlay text"
pass "Ctrl+E wrote the view as it is shown"

# --- Ctrl+O: another scene through the chooser, with a green background.
sed -e 's/"background": \[1, 0, 0\]/"background": [0, 1, 0]/' "$E2E_TMP/red.quillow" \
  >"$E2E_TMP/green.quillow"
chord "$MAIN" ctrl+o
choose_file "Abrir escena" green.quillow
e2e_find_window "green - $E2E_TITLE" >/dev/null
e2e_wait_pixel "$MAIN" "$E2E_TMP/green.png" 1100 60 "0 255 0"
pass "Ctrl+O opened the scene typed into the chooser"

# --- Quitting. Escape keeps the program; a change marks the title; the close
# box asks whether to save ("Cancelar" by Escape keeps all), and so does
# Ctrl+Q ("Guardar" by Return saves and ends).
chord "$MAIN" Escape
# The events come in order: once the palette's click has marked the title,
# the Escape before it has been handled.
PALETTE=$(e2e_find_window "Paleta de controles")
xdotool windowmove "$PALETTE" 1140 20
click "$PALETTE" 60 38   # "Mapear sobre una esfera"
e2e_find_window "*green - $E2E_TITLE" >/dev/null
kill -0 "$QUILLOW_PID" 2>/dev/null || fail "Escape ended the program"
e2e_close "$MAIN"
QUESTION=$(question) || fail "closing with a change asked nothing"
xdotool mousemove --window "$QUESTION" 20 20 key Escape
e2e_wait_gone "Quillow"
# Ctrl+Q asks again: the program still runs after "Cancelar" (the question
# comes after whatever "Cancelar" did), and nothing was saved.
chord "$MAIN" ctrl+q
QUESTION=$(question) || fail "Ctrl+Q with a change asked nothing"
grep -q '"mapping": "plane"' "$E2E_TMP/green.quillow" || fail "\"Cancelar\" saved the scene"
xdotool mousemove --window "$QUESTION" 20 20 key Return
e2e_wait_exit 300
[ "$E2E_STATUS" = 0 ] || fail "exit status $E2E_STATUS"
grep -q '"mapping": "sphere"' "$E2E_TMP/green.quillow" || fail "\"Guardar\" did not save"
pass "Escape keeps the program; closing asks; Ctrl+Q saves on \"Guardar\" and ends"
