#!/usr/bin/env bash
# The packaged program, unpacked with dpkg -x, starts under the test X
# server: its main window appears with its title and draws the pattern, the
# window manager finds the application icon on it (_NET_WM_ICON: the 16, 32
# and 48 pixel pictures, the 16 and 48 ones identical to the installed
# theme icons), and closing the window ends it with status 0. Under
# LANG=en_US.UTF-8 it finds its English catalogue. The packaged
# quillow-export writes a PNG and an SVG.
# PACKAGE is the .deb, unpacked here, or an installed tree holding usr/ (the
# sanitizer build's, whose programs then run under the sanitizers).
#   package_run.sh PACKAGE CLOSE_WINDOW
set -euo pipefail
root=$(mktemp -d)
if [ -d "$1" ]; then
  cp -a "$1/." "$root"
else
  dpkg -x "$1" "$root"
fi
QUILLOW=$root/usr/bin/quillow
CLOSE_WINDOW=$2
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"
trap 'e2e_cleanup; rm -rf "$root"' EXIT

e2e_start
wid=$(e2e_find_window "$E2E_TITLE")
pass "packaged program shows \"$E2E_TITLE\""

shot=$E2E_TMP/start.png
# The pattern grows in the middle of the view, over the background: many
# colours there once a few frames have grown it.
grown() {
  e2e_drawn "$wid" "$shot" 2 32 &&
    colours=$(convert "$shot" -crop 300x300+414+213 +repage -format %k info:) &&
    [ "$colours" -gt 20 ]
}
colours=0
e2e_wait_for 60 grown || fail "the view shows no background or only $colours colours in its middle"
pass "view cleared to the background with the pattern in the middle ($colours colours)"

# _NET_WM_ICON is a list of pictures: width, height, then width * height
# pixels as 0xAARRGGBB, rows top first.
icon=$(xprop -id "$wid" -f _NET_WM_ICON 32c _NET_WM_ICON | sed -n 's/^_NET_WM_ICON(CARDINAL) = //p' |
  tr -d ' ' | tr ',' '\n')
[ -n "$icon" ] || fail "the main window has no _NET_WM_ICON"
sizes=$(awk 'NR == next_at { w = $1 } NR == next_at + 1 { print w "x" $1; next_at = NR + 1 + w * $1 }
             BEGIN { next_at = 1 }' <<<"$icon" | paste -sd' ')
[ "$sizes" = "16x16 32x32 48x48" ] || fail "_NET_WM_ICON holds $sizes, expected 16x16 32x32 48x48"
# Pixels of one picture as 0xAARRGGBB numbers, from the icon list and from
# the installed PNG.
from_window() {
  awk -v want="$1" 'NR == next_at { w = $1 } NR == next_at + 1 { take = (w == want); start = NR + 1;
                      next_at = NR + 1 + w * $1; next }
                    take && NR >= start && NR < next_at { print }
                    BEGIN { next_at = 1 }' <<<"$icon"
}
from_png() {
  convert "$root/usr/share/icons/hicolor/${1}x$1/apps/org.example.Quillow.png" -depth 8 rgba:- |
    od -An -v -tu1 -w4 | awk '{ printf "%.0f\n", (($4 * 256 + $1) * 256 + $2) * 256 + $3 }'
}
for s in 16 48; do
  diff -q <(from_window "$s") <(from_png "$s") >/dev/null ||
    fail "the ${s}x$s window icon differs from the installed ${s}x$s icon"
done
pass "_NET_WM_ICON on the main window: $sizes, the installed icon's pictures"

e2e_close "$wid"
e2e_wait_exit 300
[ "$E2E_STATUS" = 0 ] || fail "closing the window ended the program with status $E2E_STATUS"
pass "closing the window ends the program with status 0"

# Under an English locale the packaged program finds its installed catalogue
# (in the unpacked tree beside it, not the build's): the palette's title is
# English, the main window's stays.
if ! locale -a | grep -qix 'en_US.utf-\?8'; then
  localedef -i en_US -f UTF-8 en_US.UTF-8 >/dev/null 2>&1 ||
    fail "the locale en_US.UTF-8 is missing and localedef could not make it (needs root)"
fi
E2E_LANG=en_US.UTF-8 e2e_start
e2e_find_window "Control palette" >/dev/null
wid=$(e2e_find_window "$E2E_TITLE")
e2e_close "$wid"
e2e_wait_exit 300
[ "$E2E_STATUS" = 0 ] || fail "the English program ended with status $E2E_STATUS"
pass "LANG=en_US.UTF-8: the packaged program shows \"Control palette\""

# The packaged quillow-export makes a picture off-screen and a vector one.
export_tool=$root/usr/bin/quillow-export
"$export_tool" --version | grep -q . || fail "quillow-export --version printed nothing"
"$export_tool" --points 377 --size 200x120 -o "$E2E_TMP/export.png" ||
  fail "the packaged quillow-export could not write a PNG"
[ "$(identify -format '%w %h' "$E2E_TMP/export.png")" = "200 120" ] ||
  fail "the packaged quillow-export's PNG is not 200x120"
"$export_tool" --points 377 -o "$E2E_TMP/export.svg" && xmllint --noout "$E2E_TMP/export.svg" ||
  fail "the packaged quillow-export's SVG does not parse"
pass "packaged quillow-export writes a 200x120 PNG and a well-formed SVG"
