#!/usr/bin/env bash
# The Windows file dialog under Wine, driven from the keyboard as a user
# drives it, in the user's own profile (C:\users\José in the Windows tests):
# Archivo -> Guardar como... with "C:\users\José\Música\mi espiral ñ.quillow"
# typed into the dialog's name box writes exactly that file (seen from
# Linux) and names the main window after it; Archivo -> Abrir... with the
# same name typed reads it back (changed meanwhile from Linux): a second
# Guardar como... writes the scene that was read.
#   file_dialog_under_wine.sh QUILLOW_EXE
# Wine's prefix comes from WINEPREFIX.
set -euo pipefail
quillow_exe=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/windows/wine_lib.sh
source "$here/wine_lib.sh"
export LC_ALL=C.UTF-8 E2E_LANG=C.UTF-8
music="C:\\users\\${USER:?}\\Música"
unix_music=$WINEPREFIX/drive_c/users/$USER/Música
rm -rf "$unix_music"
mkdir -p "$unix_music"
# The letters typed below outside ASCII get keys of their own first.
map_keys=$E2E_TMP/map_keys
c++ -O1 -o "$map_keys" "$here/MapKeys.cpp" -lX11 || fail "cannot build the key map helper"
"$map_keys" ntilde uacute eacute || fail "cannot map the letters ñ ú é to keys"
listing() { (cd "$unix_music" && find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort | tr '\n' '|'); }
holds() { grep -q "$2" "$unix_music/$1" 2>/dev/null; }

# The menus FLTK pops up are windows without a title.
popups() { xdotool search --onlyvisible --name '^$' 2>/dev/null | wc -l; }

# file_menu KEY TITLE: a click on Archivo in the main window's menu bar,
# then, once its menu shows, the item whose underlined letter is KEY, until
# the dialog TITLE shows (up to 3 tries: a click that reaches Wine before
# it has settled a window is lost).
file_menu() {
  local try before
  for try in 1 2 3; do
    before=$(popups)
    xdotool mousemove --sync --window "$main" 35 12 click 1
    # shellcheck disable=SC2317  # called through e2e_wait_for
    menu_shown() { [ "$(popups)" -gt "$before" ]; }
    e2e_wait_for 10 menu_shown || continue
    xdotool key "$1"
    timeout 20 xdotool search --sync --onlyvisible --name "^$2\$" >/dev/null 2>&1 && return
  done
  fail "Archivo -> \"$2\" showed no dialog"
}

# in_dialog TITLE NAME: waits for the dialog TITLE, types NAME over the text
# of its name box (which has the keyboard when it opens), presses Return,
# and waits for the dialog to close; typed again while it stays open (keys
# that reach Wine before it has taken in the pointer are lost).
in_dialog() {
  local dialog deadline=$((SECONDS + 60))
  dialog=$(e2e_find_window "$1")
  while :; do
    xdotool mousemove --sync --window "$dialog" 60 10 2>/dev/null || true
    xdotool key Home shift+End
    xdotool type --delay 60 "$2"
    xdotool key Return
    e2e_wait_for 5 e2e_no_window "$1" && return
    [ "$SECONDS" -lt "$deadline" ] || fail "the dialog \"$1\" stayed open"
  done
}

e2e_start "$quillow_exe"
main=$(e2e_find_window "$E2E_TITLE")
e2e_find_window "Paleta de controles" >/dev/null

# --- Guardar como...
file_menu c "Guardar escena como"
in_dialog "Guardar escena como" "$music\\mi espiral ñ.quillow"
e2e_wait_for 20 holds "mi espiral ñ.quillow" '"format": "quillow-scene"' ||
  fail "Guardar como... wrote: $(listing)"
[ "$(listing)" = "mi espiral ñ.quillow|" ] || fail "Música holds: $(listing)"
e2e_find_window "mi espiral ñ - $E2E_TITLE" >/dev/null
pass "Guardar como... through the Windows dialog writes $music\\mi espiral ñ.quillow"

# --- Abrir... the same file, changed from Linux into a plane of 500 points.
printf '%s\n' '{"format": "quillow-scene", "version": "1.0", "pattern": {"points": 500, "mapping": "plane"}}' \
  >"$unix_music/mi espiral ñ.quillow"
file_menu a "Abrir escena"
in_dialog "Abrir escena" "$music\\mi espiral ñ.quillow"
file_menu c "Guardar escena como"
in_dialog "Guardar escena como" "$music\\copia ñ.quillow"
e2e_wait_for 20 holds "copia ñ.quillow" '"mapping": "plane"' ||
  fail "after Abrir... the scene saved is: $(cat "$unix_music/copia ñ.quillow" 2>/dev/null)"
holds "copia ñ.quillow" '"points": 500' || fail "the scene read back lost its 500 points"
[ "$(listing)" = "copia ñ.quillow|mi espiral ñ.quillow|" ] || fail "Música holds: $(listing)"
e2e_find_window "copia ñ - $E2E_TITLE" >/dev/null
pass "Abrir... through the Windows dialog reads $music\\mi espiral ñ.quillow back"
kill "$QUILLOW_PID"
wait "$QUILLOW_PID" 2>/dev/null || true
QUILLOW_PID=
