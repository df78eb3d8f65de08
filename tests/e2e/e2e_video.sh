#!/usr/bin/env bash
# Archivo → "Exportar vídeo..." as a user drives it: the settings typed into
# their dialog, a name into the file chooser; the file decodes to the frames
# and size asked (MP4 and GIF). A long export's progress bar moves, and
# "Cancelar" halfway leaves no file (nor a temporary one), says so, and the
# program goes on answering. Killed during an export, it leaves no file.
#   e2e_video.sh QUILLOW CLOSE_WINDOW VIDEO_INFO
set -euo pipefail
QUILLOW=$1
CLOSE_WINDOW=$2
VIDEO_INFO=$3
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

# The windows' titles as patterns: the toolkit writes a title's UTF-8 bytes
# into WM_NAME as if they were Latin-1, where xdotool's search cannot match
# "í" as typed.
SETTINGS='^Ajustes del v.+deo$'
CHOOSER='^Exportar v.+deo$'
PROGRESS='^Exportando v.+deo$'
BAR_BLUE="0 70 200"   # the progress bar's fill

# Prints the id of the program's visible window whose title matches $1.
window_like() {
  xdotool search --all --onlyvisible --pid "$QUILLOW_PID" --name "$1" 2>/dev/null |
    head -n1 || true
}
shown_like() { [ -n "$(window_like "$1")" ]; }
gone_like() { [ -z "$(window_like "$1")" ]; }
# Waits up to 120 s for a window whose title matches $1 and prints its id.
find_like() {
  e2e_wait_for 120 shown_like "$1" || fail "no window titled like $1 after 120 s"
  window_like "$1"
}
wait_gone_like() {
  e2e_wait_for 120 gone_like "$1" || fail "a window titled like $1 is still shown after 120 s"
}

# Presses key chord $2 with the pointer over window $1 (which then has the
# keyboard: there is no window manager).
chord() {
  xdotool mousemove --window "$1" 400 300 key "$2"
}

# Types $3 over the whole text of the settings dialog's field at y = $2 of
# window $1 (a triple click selects it all).
set_field() {
  xdotool mousemove --window "$1" 250 "$2" click --repeat 3 --delay 80 1
  xdotool type --delay 60 "$3"
}

# Opens the video settings with Ctrl+Shift+E, types SECONDS FPS WIDTH HEIGHT
# ($1 to $4) and accepts with Return, then types name $5 into the chooser.
export_video() {
  chord "$MAIN" ctrl+shift+e
  local dialog chooser
  dialog=$(find_like "$SETTINGS")
  # Drawn and settled before the keys come (a loaded machine is slow).
  e2e_still_shot "$dialog" "$E2E_TMP/dialog.png"
  set_field "$dialog" 27 "$1"
  set_field "$dialog" 57 "$2"
  set_field "$dialog" 87 "$3"
  set_field "$dialog" 117 "$4"
  xdotool key Return
  wait_gone_like "$SETTINGS"
  chooser=$(find_like "$CHOOSER")
  e2e_still_shot "$chooser" "$E2E_TMP/chooser.png"
  xdotool mousemove --window "$chooser" 20 20 type --delay 80 "$5"
  xdotool key Return
  wait_gone_like "$CHOOSER"
}

# Prints how many pixels of the progress bar's row are filled, from a
# screenshot of the progress window $1.
bar_fill() {
  e2e_screenshot "$1" "$E2E_TMP/progress.png"
  convert "$E2E_TMP/progress.png" -crop 366x1+17+49 +repage -depth 8 txt:- |
    grep -c "($(tr ' ' ',' <<<"$BAR_BLUE")" || true
}
filled_beyond() {  # the bar of window $1 is filled more than $2 pixels
  shown_like "$PROGRESS" || fail "the export ended while the bar showed ${FILL:-nothing}"
  FILL=$(bar_fill "$1")
  [ "$FILL" -gt "$2" ]
}

cd "$E2E_TMP"
e2e_fltk_chooser_home

e2e_start
MAIN=$(e2e_find_window "$E2E_TITLE")
PALETTE=$(e2e_find_window "Paleta de controles")
xdotool windowmove "$PALETTE" 1140 20

# --- Written whole: each file decodes to the frames and size asked.
# 1.5 s at 10 fps is 15 frames; a GIF's 10 fps is 10 cs a frame.
for format in mp4 gif; do
  export_video 1.5 10 160 120 "growth.$format"
  e2e_wait_for 120 test -s "$E2E_TMP/growth.$format" || fail "growth.$format was not written"
  wait_gone_like "$PROGRESS"
  got=$("$VIDEO_INFO" "$E2E_TMP/growth.$format") || fail "growth.$format does not decode"
  [ "${got#* }" = "160x120 15" ] || fail "growth.$format decodes to '$got', not 160x120 15"
  pass "Exportar vídeo wrote growth.$format: $got"
done

# --- A long one: the bar moves, then "Cancelar" halfway.
export_video 40 30 320 240 long.mp4   # 1200 frames
BAR=$(find_like "$PROGRESS")
e2e_wait_for 300 filled_beyond "$BAR" 0 || fail "the progress bar never filled"
FIRST=$FILL
e2e_wait_for 300 filled_beyond "$BAR" $((FIRST + 20)) || fail "the progress bar stays at $FIRST"
pass "the progress bar moved from $FIRST to $FILL pixels"
e2e_wait_for 300 filled_beyond "$BAR" 100 || fail "the progress bar stopped at $FILL"
[ "$FILL" -lt 360 ] || fail "the export ended before it could be cancelled"
xdotool mousemove --window "$BAR" 337 95 click 1   # "Cancelar"
wait_gone_like "$PROGRESS"
MESSAGE=$(e2e_find_window "Quillow")   # the one line that says why
xdotool mousemove --window "$MESSAGE" 20 20 key Return
e2e_wait_gone "Quillow"
[ ! -e "$E2E_TMP/long.mp4" ] || fail "the cancelled export left long.mp4"
leftovers=$(find "$E2E_TMP" -maxdepth 1 -name '*long*')
[ -z "$leftovers" ] || fail "the cancelled export left $leftovers"
pass "Cancelar at $FILL of 366 pixels left no file"

# The program goes on: the view still grows, the menu still answers.
e2e_frames "$MAIN" 3
chord "$MAIN" ctrl+shift+e
DIALOG=$(find_like "$SETTINGS")
xdotool mousemove --window "$DIALOG" 20 20 key Escape
wait_gone_like "$SETTINGS"
pass "the program answers after the cancel"

e2e_close "$MAIN"
e2e_wait_exit 300
[ "$E2E_STATUS" = 0 ] || fail "exit status $E2E_STATUS"

# --- Killed in the middle of an export: the temporary file goes too.
e2e_start
MAIN=$(e2e_find_window "$E2E_TITLE")
export_video 40 30 320 240 killed.mp4
BAR=$(find_like "$PROGRESS")
e2e_wait_for 300 filled_beyond "$BAR" 0 || fail "the progress bar never filled"
[ -n "$(find "$E2E_TMP" -maxdepth 1 -name '*killed*')" ] || fail "no temporary file while writing"
kill -TERM "$QUILLOW_PID"
e2e_wait_exit 300
[ "$E2E_STATUS" = $((128 + 15)) ] || fail "exit status $E2E_STATUS after SIGTERM"
leftovers=$(find "$E2E_TMP" -maxdepth 1 -name '*killed*')
[ -z "$leftovers" ] || fail "the killed export left $leftovers"
pass "killed in the middle of an export, the program left no file"
