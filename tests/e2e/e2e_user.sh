#!/usr/bin/env bash
# shellcheck disable=SC2119  # the program takes no arguments
# Quillow as a user meets it: the growing, animated sphere; left drags turn
# the picture and right drags change its size; palette buttons (plane,
# fixed spirals, overlay); closing and reopening the palette; the About
# window; "&Salir" and closing the main window both end with status 0.
#   e2e_user.sh QUILLOW CLOSE_WINDOW
set -euo pipefail
QUILLOW=$1
CLOSE_WINDOW=$2
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

PALETTE_TITLE="Paleta de controles"
VIEW_TOP=30               # the view lies under the 30-pixel menu bar
VIEW_GEOMETRY=1128x666+0+30
BG="rgb(${E2E_BACKGROUND// /,})"

# Clicks button 1 at ($2, $3) inside window $1.
click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

# Moves the "Velocidad" slider's knob from x $1 (where it stands) to x $2:
# a click beside the knob does not move this slider, so its knob is dragged.
slide_speed() {
  local x
  xdotool mousemove --window "$PALETTE" "$1" 347 mousedown 1
  for x in $(seq "$1" $(( ($2 - $1) / 8 )) "$2") "$2"; do
    xdotool mousemove --window "$PALETTE" "$x" 347
  done
  xdotool mouseup 1
}

# Drags button $2 in window $1 from ($3, $4) by ($5, $6) in 15 steps, one
# every 50 ms, and holds the button until the motion has settled (the view
# shows the same picture again; nothing else animates by then): the view
# moves a fraction of the drag's speed every frame, and the release stops it.
drag() {
  local w=$1 b=$2 x=$3 y=$4 dx=$5 dy=$6 i
  xdotool mousemove --window "$w" "$x" "$y" mousedown "$b"
  for i in $(seq 1 15); do
    xdotool mousemove --window "$w" $((x + dx * i / 15)) $((y + dy * i / 15))
    sleep 0.05  # the drag's pace, not a wait
  done
  e2e_settled "$w"
  xdotool mouseup "$b"
}

# Saves the main window as PNG $1.
shot() { e2e_screenshot "$MAIN" "$1"; }

# Saves the palette as PNG $1, the pointer away so that no tooltip covers it.
palette_shot() {
  xdotool mousemove 1500 1100
  e2e_still_shot "$PALETTE" "$1"
}

# Prints the share of the view covered by the picture (not the background)
# and the size WxH of its bounding box.
coverage() {
  convert "$1" -crop "$VIEW_GEOMETRY" +repage -fill white +opaque "$BG" -fill black -opaque "$BG" \
    -format "%[fx:mean] %@" info: | sed 's/+[0-9]*+[0-9]*$//'
}

# Prints how many pixels differ between PNGs $1 and $2.
changed() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1 || true; }

# Prints 1 if the awk condition $2 holds for the number(s) $1, else 0.
holds() { awk -v a="$1" "BEGIN { split(a, v, \" \"); print (($2) ? 1 : 0) }"; }

# Chooses the last command of the menu whose title is at x = $1 in the menu
# bar: opens the menu with a click and clicks the bottom item of the list
# that drops down below the bar.
last_menu_item() {
  local before list geo x y h deadline=$((SECONDS + 60))
  before=$(menu_windows)
  click "$MAIN" "$1" 15
  while [ "$SECONDS" -lt "$deadline" ]; do
    # A window may go between the listing and the reading of its geometry.
    list=$(comm -13 <(echo "$before") <(menu_windows) | while read -r w; do
      geo=$(xdotool getwindowgeometry "$w" 2>/dev/null |
        awk '/Position/ {print $2} /Geometry/ {print $2}' | tr '\n' ' ' || true)
      [ -n "$geo" ] && echo "$w $geo"
    done | awk -v top="$MAIN_Y" '{split($2, p, ","); if (p[2] >= top + 20) print}' | head -n1 || true)
    [ -n "$list" ] && break
    sleep 0.1
  done
  [ -n "$list" ] || fail "the menu at x = $1 did not open"
  read -r _ geo h <<<"$list"
  x=${geo%,*}
  y=${geo#*,}
  h=${h#*x}
  xdotool mousemove $((x + 30)) $((y + h - 14)) click 1
}
# The program's visible windows, titled or not (menus have no title).
menu_windows() {
  xdotool search --all --onlyvisible --pid "$QUILLOW_PID" --name '' 2>/dev/null | sort || true
}

e2e_start
MAIN=$(e2e_find_window "$E2E_TITLE")
PALETTE=$(e2e_find_window "$PALETTE_TITLE")
# The palette opens beside the main window where the screen has room; put it
# there in any case, and take the first picture at once, while the pattern is
# still growing.
xdotool windowmove "$PALETTE" 1140 20
# The first picture, as soon as the view has drawn its first frame (the
# window may show before the view has drawn, longer on a busy machine).
first_drawn() {
  xwd -silent -id "$MAIN" | convert xwd:- "png:$E2E_TMP/first.png" &&
    [ "$(e2e_pixel "$E2E_TMP/first.png" 2 $((VIEW_TOP + 2)))" = "$E2E_BACKGROUND" ]
}
e2e_wait_for 60 first_drawn || fail "the view shows no background 60 s after the window appeared"
pass "both windows shown: \"$E2E_TITLE\" and \"$PALETTE_TITLE\""
e2e_expect_wm_class "$MAIN" "the main window"
e2e_expect_wm_class "$PALETTE" "the palette"
pass "both windows have WM_CLASS quillow"
MAIN_Y=$(xdotool getwindowgeometry "$MAIN" | awk -F'[ ,]+' '/Position/ {print $4}')

# --- The first picture: a sphere growing over the background, animated.
# The later pictures are taken until they show the change (at the frame
# rate of a busy machine or of the sanitizer build, that takes longer).
read -r first_cover _ <<<"$(coverage "$E2E_TMP/first.png")"
[ "$(holds "$first_cover" 'v[1] > 0.001')" = 1 ] || fail "the first picture shows nothing over the background"
grown() {
  shot "$E2E_TMP/later.png"
  read -r later_cover _ <<<"$(coverage "$E2E_TMP/later.png")"
  [ "$(holds "$first_cover $later_cover" 'v[2] > v[1] + 0.005')" = 1 ]
}
e2e_wait_for 60 grown ||
  fail "the pattern does not grow (covers $first_cover, then $later_cover of the view)"
pass "the first picture grows over the background (covers $first_cover, then $later_cover)"
moved() {
  shot "$E2E_TMP/next.png"
  [ "$(changed "$E2E_TMP/later.png" "$E2E_TMP/next.png")" -gt 1000 ]
}
e2e_wait_for 60 moved || fail "the picture is still"
pass "the picture changes from frame to frame"

# --- Growth at full speed until the sphere is whole, then growth and colour
# flow stopped, so that only the mouse changes the picture.
slide_speed 26 170         # "Velocidad" from its start-up value to the right end
# Whole when the outline has stopped growing: three like pictures ten frames
# apart.
last_cover=0 alike=0
whole() {
  e2e_frames "$MAIN" 10
  shot "$E2E_TMP/growing.png"
  read -r cover _ <<<"$(coverage "$E2E_TMP/growing.png")"
  if [ "$(holds "$last_cover $cover" 'v[2] - v[1] < 0.0005 && v[1] - v[2] < 0.0005')" = 1 ]; then
    alike=$((alike + 1))
  else
    alike=0
  fi
  last_cover=$cover
  [ "$alike" -ge 2 ]
}
e2e_wait_for 900 whole || fail "the sphere does not become whole at full speed (covers $last_cover)"
click "$PALETTE" 8 347     # left end: no growth
click "$PALETTE" 69 393    # "Stop": the colour period stands still
e2e_wait_for 60 e2e_same_again "$MAIN" "$E2E_TMP/still2.png" ||
  fail "the picture still moves with growth and colour flow stopped"
read -r sphere_cover sphere_box <<<"$(coverage "$E2E_TMP/still2.png")"
pass "growth and colour flow stopped from the palette (sphere covers $sphere_cover, box $sphere_box)"

# --- A left drag sideways turns the picture about the view's centre: the
# sphere's outline stays, its surface moves.
drag "$MAIN" 1 300 400 500 0
shot "$E2E_TMP/turned.png"
read -r turned_cover _ <<<"$(coverage "$E2E_TMP/turned.png")"
[ "$(changed "$E2E_TMP/still2.png" "$E2E_TMP/turned.png")" -gt 20000 ] ||
  fail "a left drag does not turn the picture"
[ "$(holds "$sphere_cover $turned_cover" 'v[2] - v[1] < 0.01 && v[1] - v[2] < 0.01')" = 1 ] ||
  fail "a left drag changed the sphere's size (covers $sphere_cover, then $turned_cover)"
pass "a left drag turns the picture"

# --- A right drag upwards moves the viewer away: the sphere gets smaller.
drag "$MAIN" 3 560 500 0 -200
shot "$E2E_TMP/far.png"
read -r far_cover _ <<<"$(coverage "$E2E_TMP/far.png")"
[ "$(holds "$turned_cover $far_cover" 'v[2] < v[1] - 0.03')" = 1 ] ||
  fail "a right drag does not change the size (covers $turned_cover, then $far_cover)"
pass "a right drag changes the size (covers $turned_cover, then $far_cover)"

# --- Seen obliquely (a left drag upwards), the sphere stays round and the
# plane becomes a flat ellipse.
drag "$MAIN" 1 560 640 0 -560
drag "$MAIN" 1 560 640 0 -560
# The far side, hidden until now, was still filling when growth stopped if
# frames came slowly (the sanitizer build): growth runs again until the
# outline is round, then stops.
round() {
  shot "$E2E_TMP/oblique.png"
  read -r _ box <<<"$(coverage "$E2E_TMP/oblique.png")"
  [ "$(holds "${box/x/ }" 'v[2] > 0.9 * v[1] && v[2] < 1.1 * v[1]')" = 1 ]
}
if ! round; then
  slide_speed 12 170         # "Velocidad" from the left end to the right end
  e2e_wait_for 900 round || fail "the sphere seen obliquely is not round (box $box)"
  click "$PALETTE" 8 347     # left end: no growth
fi
click "$PALETTE" 24 38   # "Mapear sobre un plano"
flat() {
  shot "$E2E_TMP/plane.png"
  read -r _ plane_box <<<"$(coverage "$E2E_TMP/plane.png")"
  [ "$(holds "${plane_box/x/ }" 'v[2] < 0.8 * v[1]')" = 1 ]
}
e2e_wait_for 60 flat ||
  fail "the plane button does not turn the sphere into a disc (box $box, then $plane_box)"
pass "the plane button turns the sphere (box $box) into a disc (box $plane_box)"

# --- "Espirales fijas" activates the fixed-spirals group: its label and
# the spiral buttons' numbers turn from grey to black.
black_in_group() {
  convert "$1" -crop 168x120+168+360 +repage -fill white +opaque black -fill black -opaque black \
    -negate -format "%[fx:mean*w*h]" info:
}
palette_shot "$E2E_TMP/palette-adaptive.png"
click "$PALETTE" 108 38   # "Espirales fijas"
palette_shot "$E2E_TMP/palette-fixed.png"
inactive=$(black_in_group "$E2E_TMP/palette-adaptive.png")
active=$(black_in_group "$E2E_TMP/palette-fixed.png")
[ "$(holds "$inactive $active" 'v[2] > v[1] + 200')" = 1 ] ||
  fail "\"Espirales fijas\" leaves its group inactive (black pixels $inactive, then $active)"
pass "\"Espirales fijas\" activates the fixed-spirals group"

# --- "OSD" shows "Periodo: ..." at the lower left: white text over its
# black shadow, where there was only background before.
osd_pixels() {  # white and black pixels of the overlay's corner of the view
  convert "$1" -crop 240x40+10+$((696 - 50)) +repage -fill black +opaque "rgb(255,255,255)" \
    -format "%[fx:mean*w*h]" info:
}
shot "$E2E_TMP/no-osd.png"
click "$PALETTE" 135 393   # "OSD"
[ "$(osd_pixels "$E2E_TMP/no-osd.png")" = 0 ] || fail "white text at the lower left before OSD"
osd_shown() {
  shot "$E2E_TMP/osd.png"
  [ "$(holds "$(osd_pixels "$E2E_TMP/osd.png")" 'v[1] > 100')" = 1 ]
}
e2e_wait_for 60 osd_shown || fail "\"OSD\" shows no text at the lower left"
pass "\"OSD\" shows the period at the lower left"

# --- Closing the palette leaves the main window animating; the menu brings
# the palette back as it was.
# Back to the sphere, whose lit colours show the flow at any distance;
# colour flow and growth go on.
click "$PALETTE" 60 38     # "Mapear sobre una esfera"
click "$PALETTE" 27 393    # "Start"
slide_speed 12 84          # "Velocidad" at half way
palette_shot "$E2E_TMP/palette-before.png"
e2e_close "$PALETTE"
e2e_wait_gone "$PALETTE_TITLE"
shot "$E2E_TMP/alone1.png"
animating() {
  shot "$E2E_TMP/alone2.png"
  [ "$(changed "$E2E_TMP/alone1.png" "$E2E_TMP/alone2.png")" -gt 1000 ]
}
e2e_wait_for 60 animating || fail "the main window stopped animating when the palette was closed"
pass "closing the palette leaves the main window animating"

last_menu_item 85   # "&Ver" > "&Paleta de controles..."
PALETTE=$(e2e_find_window "$PALETTE_TITLE")
palette_shot "$E2E_TMP/palette-after.png"
[ "$(changed "$E2E_TMP/palette-before.png" "$E2E_TMP/palette-after.png")" -lt 100 ] ||
  fail "the palette came back with other settings"
pass "\"&Paleta de controles...\" brings the palette back with its settings"

# --- "A&cerca de..." opens the About window.
last_menu_item 130   # "Ayuda" > "A&cerca de..."
ABOUT=$(e2e_find_window "Acerca de Quillow")
xdotool windowmove "$ABOUT" 1140 540   # off the menu bar
e2e_expect_wm_class "$ABOUT" "the About window"
pass "\"A&cerca de...\" opens the About window, WM_CLASS quillow"

# --- "&Salir" ends the program with status 0 while the palette is open.
[ -n "$(e2e_window_now "$PALETTE_TITLE")" ] || fail "the palette is not shown before \"&Salir\""
last_menu_item 30   # "&Archivo" > "&Salir"
e2e_wait_exit 300
[ "$E2E_STATUS" = 0 ] || fail "\"&Salir\" ended the program with status $E2E_STATUS"
pass "\"&Salir\" ends the program with status 0 while both windows are open"

# --- Closing the main window ends it with status 0, the palette open.
e2e_start
MAIN=$(e2e_find_window "$E2E_TITLE")
e2e_find_window "$PALETTE_TITLE" >/dev/null
e2e_close "$MAIN"
e2e_wait_exit 300
[ "$E2E_STATUS" = 0 ] || fail "closing the main window ended the program with status $E2E_STATUS"
pass "closing the main window ends the program with status 0 while the palette is open"
