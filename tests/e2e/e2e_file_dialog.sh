#!/usr/bin/env bash
# Names typed into the file dialog as a user types them: a bare name, a
# relative path, an absolute path (over the whole text and over the offered
# name alone), a name that is the start of existing files, a folder that does
# not exist. Each is saved exactly where typed, the extension added once;
# replacing asks once. Run with the desktop's dialog (GTK) where the machine
# has it, and always with the toolkit's own (switched on through the
# toolkit's preferences in a private home).
#   e2e_file_dialog.sh QUILLOW CLOSE_WINDOW
set -euo pipefail
QUILLOW=$1
CLOSE_WINDOW=$2
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

TOOLKIT_CHOOSER_SIZE="490 380"

# The main window has the keyboard while the pointer is over it (no window
# manager): sends chord $1 there.
chord() {
  xdotool mousemove --window "$MAIN" 400 300 key "$1"
}

# Opens the chooser titled $2 with chord $1 and checks it is the one the
# mode asks for; CHOOSER is its window.
open_chooser() {
  chord "$1"
  CHOOSER=$(e2e_find_window "$2")
  local size
  size=$(e2e_size "$CHOOSER")
  if [ "$MODE" = toolkit ]; then
    [ "$size" = "$TOOLKIT_CHOOSER_SIZE" ] || fail "$MODE: the chooser is $size, not the toolkit's"
  else
    [ "$size" != "$TOOLKIT_CHOOSER_SIZE" ] || fail "$MODE: the toolkit's chooser showed"
  fi
  xdotool mousemove --window "$CHOOSER" 200 20
}

# Types $1 into the open chooser's name field and presses Return; with
# $2 = all, over the whole text (Ctrl+A first), else over what is selected.
# GTK's Open dialog shows its name field on Ctrl+L.
type_name() {
  if [ "${2:-}" = all ]; then
    if [ "$MODE" = gtk ] && [ "$(xdotool getwindowname "$CHOOSER")" = "Abrir escena" ]; then
      xdotool key ctrl+l
    else
      xdotool key ctrl+a
    fi
  fi
  xdotool type --delay 60 "$1"
  xdotool key Return
}

# Lists the program's visible windows other than the main window, the
# palette and the chooser: the questions and messages.
dialogs() {
  local w
  for w in $(xdotool search --all --onlyvisible --pid "$QUILLOW_PID" --class quillow 2>/dev/null ||
    true); do
    [ "$w" = "$MAIN" ] || [ "$w" = "$PALETTE" ] || [ "$w" = "${CHOOSER:-}" ] || echo "$w"
  done
}
# Presses key $2 in window $1 (the pointer over it gives it the keyboard).
key_in() {
  xdotool mousemove --window "$1" 20 20 key "$2"
}
no_dialog() { [ -z "$(dialogs)" ]; }
gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
one_dialog() { [ "$(dialogs | wc -l)" = 1 ]; }

saved() {  # $1 was written as a scene within 60 s
  e2e_wait_for 60 grep -q '"format": "quillow-scene"' "$1" 2>/dev/null ||
    fail "$MODE: $CASE: $1 was not written"
}

shows_red() {
  e2e_screenshot "$MAIN" "$E2E_TMP/main.png" &&
    [ "$(e2e_pixel "$E2E_TMP/main.png" 1100 60)" = "255 0 0" ]
}

run_table() {
  T=$E2E_TMP/$MODE
  export HOME=$T/home
  # Settings of this table's own: the program keeps the last folder used
  # across runs, and each table starts as a user who has chosen none.
  export XDG_CONFIG_HOME=$T/config
  mkdir -p "$HOME/sub" "$T/abs" "$HOME/.fltk/fltk.org"
  printf '; FLTK preferences file format 1.0\n[.]\n\n[./options]\nFNFCUsesGTK:%s\n' "$([ "$MODE" = gtk ] && echo 1 || echo 0)" \
    >"$HOME/.fltk/fltk.org/fltk.prefs"
  cd "$T"
  e2e_start
  MAIN=$(e2e_find_window "$E2E_TITLE")
  PALETTE=$(e2e_find_window "Paleta de controles")
  xdotool windowmove "$PALETTE" 1140 20

  CASE="bare name, the dialog in the home folder"
  open_chooser ctrl+shift+s "Guardar escena como"
  type_name bare all
  saved "$HOME/bare.quillow"

  CASE="relative path from the scene's folder"
  open_chooser ctrl+shift+s "Guardar escena como"
  type_name sub/rel.quillow all
  saved "$HOME/sub/rel.quillow"

  CASE="absolute path without the extension"
  open_chooser ctrl+shift+s "Guardar escena como"
  type_name "$T/abs/abs" all
  saved "$T/abs/abs.quillow"

  CASE="absolute path typed over the offered name"
  open_chooser ctrl+shift+s "Guardar escena como"
  type_name "$T/abs/over"
  saved "$T/abs/over.quillow"

  CASE="a name that begins existing names: replaced after one question"
  echo old >"$T/abs/saved.quillow"
  echo old >"$T/abs/saved.orig.quillow"
  open_chooser ctrl+shift+s "Guardar escena como"
  type_name saved all
  e2e_wait_for 60 one_dialog || fail "$MODE: $CASE: no replace question"
  key_in "$(dialogs)" Return   # "Reemplazar", the default
  saved "$T/abs/saved.quillow"
  # The title names the scene once the command is over: no question after.
  e2e_find_window "saved - $E2E_TITLE" >/dev/null
  no_dialog || fail "$MODE: $CASE: asked again"
  grep -qx old "$T/abs/saved.orig.quillow" || fail "$MODE: $CASE: saved.orig.quillow changed"
  [ "$(find "$T/abs" -name '*..*' | wc -l)" = 0 ] || fail "$MODE: $CASE: a name with '..'"

  CASE="a folder that does not exist: one message"
  open_chooser ctrl+shift+s "Guardar escena como"
  type_name "$T/nope/x" all
  e2e_wait_for 60 one_dialog || fail "$MODE: $CASE: no message"
  MESSAGE=$(dialogs)
  key_in "$MESSAGE" Return
  e2e_wait_for 60 gone "$MESSAGE" || fail "$MODE: $CASE: the message stays"
  # The desktop's dialog stays open to correct the name.
  if [ -n "$(e2e_window_now "Guardar escena como")" ]; then
    key_in "$CHOOSER" Escape
    e2e_wait_gone "Guardar escena como"
  fi
  # Another command runs only once this one is over: then no message shows.
  CHOOSER=
  open_chooser ctrl+e "Exportar imagen"
  no_dialog || fail "$MODE: $CASE: more than one message"
  [ ! -e "$T/nope" ] || fail "$MODE: $CASE: the folder was made"

  CASE="export: a bare name in the scene's folder"
  type_name pic all
  e2e_wait_for 60 test -s "$T/abs/pic.png" || fail "$MODE: $CASE: pic.png was not written"

  CASE="open: a relative path from the scene's folder"
  tr -d '\n' <"$HOME/bare.quillow" |
    sed 's/"background": \[[^]]*\]/"background": [1, 0, 0]/' >"$HOME/red.quillow"
  CHOOSER=
  open_chooser ctrl+o "Abrir escena"
  type_name ../home/red.quillow all
  e2e_wait_for 60 shows_red || fail "$MODE: $CASE: the scene did not open"

  CHOOSER=
  local expected written
  expected=$(printf '%s\n' abs/abs abs/over abs/saved abs/saved.orig home/bare home/red \
    home/sub/rel)
  written=$(cd "$T" && find . -name '*.quillow' | sed 's|^\./||; s|\.quillow$||' | sort)
  [ "$written" = "$expected" ] || fail "$MODE: the scenes written are:\n$written"
  pass "$MODE dialog: each typed name saved exactly there"
  e2e_close "$MAIN"
  e2e_wait_exit 300
  QUILLOW_PID=
}

MODE=toolkit run_table
if ldconfig -p | grep -q 'libgtk-x11-2.0.so\|libgtk-3.so'; then
  MODE=gtk run_table
else
  echo "skip: no GTK here: the desktop's dialog is the toolkit's"
fi
