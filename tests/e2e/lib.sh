# shellcheck shell=bash disable=SC2034  # variables for the sourcing script
# Helpers for the end-to-end scripts: start the program under the test X
# server, find its windows, take screenshots, read pixels, close windows the
# way a window manager would. Source it after setting QUILLOW (the program)
# and CLOSE_WINDOW (the close helper).
#
# The machine may be busy and the program slow (the sanitizer build): every
# step waits for what it needs (a window, a title, a pixel, a file) within a
# generous bound, never for a fixed time. Input needs no pause: the X server
# hands the program its events in the order they were sent.

E2E_TITLE="Quillow 1.0 - Morvent 2004"
E2E_BACKGROUND="128 178 230"
E2E_TMP=$(mktemp -d)
# The program's settings (recent scenes, the window's place and size) go to
# a folder of the script's own: each script starts from none, and the
# user's own are never touched.
export XDG_CONFIG_HOME=$E2E_TMP/config
QUILLOW_PID=

# A home and settings folders of the test's own: the program never reads or
# writes the user's real settings (recent scenes, the toolkit's options).
export HOME=$E2E_TMP/home XDG_CONFIG_HOME=$E2E_TMP/home/.config \
  XDG_DATA_HOME=$E2E_TMP/home/.local/share XDG_CACHE_HOME=$E2E_TMP/home/.cache
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"

# e2e_fltk_chooser_home: makes E2E_TMP the home, where the dialogs start,
# with the toolkit's own file chooser rather than the desktop's (the
# toolkit's option, in its user settings where 1.3 and 1.4 look for them).
e2e_fltk_chooser_home() {
  export HOME=$E2E_TMP
  local dir
  for dir in "$HOME/.fltk/fltk.org" "$XDG_CONFIG_HOME/fltk.org"; do
    mkdir -p "$dir"
    printf '; FLTK preferences file format 1.0\n[.]\n\n[./options]\nFNFCUsesGTK:0\n' \
      >"$dir/fltk.prefs"
  done
}

# Ends the program if it still runs, and waits for it, so that its windows
# are gone before the next test looks for its own.
e2e_cleanup() {
  if [ -n "$QUILLOW_PID" ] && kill -0 "$QUILLOW_PID" 2>/dev/null; then
    kill "$QUILLOW_PID" 2>/dev/null || true
    wait "$QUILLOW_PID" 2>/dev/null || true
  fi
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -s "$E2E_TMP/quillow.log" ]; then
    echo "--- program output:" >&2
    cat "$E2E_TMP/quillow.log" >&2
  fi
  exit 1
}

pass() { echo "ok: $*"; }

# Starts the program in the background; QUILLOW_PID is its process id. The
# scripts look for the program's written (Spanish) texts, so it runs in the C
# locale whatever the caller's language; with E2E_LANG set it runs under
# LANG=$E2E_LANG instead, with no other language variable.
e2e_start() {
  [ -n "${DISPLAY:-}" ] || fail "no X display (DISPLAY is unset)"
  if [ -n "${E2E_LANG:-}" ]; then
    env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="$E2E_LANG" "$QUILLOW" "$@" \
      >"$E2E_TMP/quillow.log" 2>&1 &
  else
    LC_ALL=C "$QUILLOW" "$@" >"$E2E_TMP/quillow.log" 2>&1 &
  fi
  QUILLOW_PID=$!
}

# Prints the id of the program's visible window whose title is exactly $1,
# or nothing. Only this program's windows count (_NET_WM_PID), not those of
# a program a test before this one left ending. A window that goes away
# while xdotool reads the list makes it fail with an X error: then nothing
# is printed, and the callers ask again.
e2e_window_now() {
  local title_re
  title_re="^$(printf '%s' "$1" | sed 's/[].[^$*+?(){}|\\]/\\&/g')\$"
  # Under Wine the window belongs to a Wine process of its own (a program
  # started through "cmd /c start" is not even a child): the title alone.
  local owner=(--pid "$QUILLOW_PID")
  [ "$QUILLOW" = wine ] && owner=()
  xdotool search --all --onlyvisible "${owner[@]}" --name "$title_re" 2>/dev/null |
    head -n1 || true
}

# Prints the id of the program's visible window whose title is exactly $1,
# waiting up to 120 s for it (a busy machine or the sanitizer build may take
# long); fails if the program dies first.
e2e_find_window() {
  local wid deadline=$((SECONDS + 120))
  while [ "$SECONDS" -lt "$deadline" ]; do
    wid=$(e2e_window_now "$1")
    if [ -n "$wid" ]; then
      echo "$wid"
      return 0
    fi
    kill -0 "$QUILLOW_PID" 2>/dev/null || fail "the program ended before showing \"$1\""
    sleep 0.1
  done
  fail "no window titled \"$1\" after 120 s"
}

# Waits up to 120 s until the program shows no window titled $1 (a dialog
# answered, a window closed).
e2e_wait_gone() {
  e2e_wait_for 120 e2e_no_window "$1" || fail "the window \"$1\" is still shown after 120 s"
}
e2e_no_window() { [ -z "$(e2e_window_now "$1")" ]; }

# e2e_wait_for SECONDS COMMAND...: runs COMMAND until it succeeds, for
# about SECONDS at most; returns 1 if it never does. For what takes a number
# of frames: their pace depends on the machine's load and on the build.
# COMMAND is run anew each time: a condition that reads the screen must be a
# function, not an argument expanded once ("$(...)").
e2e_wait_for() {
  local deadline=$((SECONDS + $1))
  until "${@:2}"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

# Waits up to 60 s for file $1 to exist with something in it.
e2e_wait_file() {
  e2e_wait_for 60 test -s "$1" || fail "no file $1 after 60 s"
}

# e2e_wait_drawn WINDOW PNG X Y: screenshots WINDOW into PNG until pixel
# (X, Y) shows the background, i.e. the view has drawn; 60 s at most.
e2e_wait_drawn() {
  e2e_wait_for 60 e2e_drawn "$@" || fail "the view shows no background after 60 s"
}

# e2e_wait_pixel WINDOW PNG X Y "R G B": screenshots WINDOW into PNG until
# pixel (X, Y) is "R G B"; fails after 60 s, saying what it showed.
e2e_wait_pixel() {
  e2e_wait_for 60 e2e_shows_pixel "$@" ||
    fail "pixel ($3, $4) is ($(e2e_pixel "$2" "$3" "$4")) after 60 s, expected ($5)"
}
e2e_shows_pixel() {
  e2e_screenshot "$1" "$2" && [ "$(e2e_pixel "$2" "$3" "$4")" = "$5" ]
}

# e2e_still_shot WINDOW PNG: screenshots a window that does not animate (the
# palette, a dialog) until two pictures in a row are the same, so that what
# it redraws after being raised or changed is in the picture; 60 s at most.
e2e_still_shot() {
  e2e_screenshot "$1" "$2"
  e2e_wait_for 60 e2e_same_again "$1" "$2" || fail "window $1 does not stop changing"
}
e2e_same_again() {
  local before
  before=$(e2e_window_sum "$1")
  [ "$(e2e_window_sum "$1")" = "$before" ] || return 1
  e2e_screenshot "$1" "$2"
  [ "$(e2e_window_sum "$1")" = "$before" ]
}
e2e_drawn() {
  e2e_screenshot "$1" "$2" && [ "$(e2e_pixel "$2" "$3" "$4")" = "$E2E_BACKGROUND" ]
}

# Fails unless window $1 (called $2 in the message) has the program's
# WM_CLASS, the one the desktop entry's StartupWMClass names.
e2e_expect_wm_class() {
  local got
  got=$(xprop -id "$1" WM_CLASS 2>&1)
  [ "$got" = 'WM_CLASS(STRING) = "quillow", "Quillow"' ] || fail "WM_CLASS of $2: $got"
}

# Prints "WIDTH HEIGHT" of window $1.
e2e_size() {
  xwininfo -id "$1" | awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w, h}'
}

# e2e_settled WINDOW: waits until window WINDOW shows the same picture twice
# in a row: a motion of the view has ended (nothing else may animate).
e2e_settled() {
  e2e_still_shot "$1" "$E2E_TMP/settled.png"
}

# e2e_frames WINDOW N: waits until the animated window WINDOW has shown N
# new pictures (each one frame or more later than the one before); 600 s at
# most (the sanitizer build on a busy machine draws a few frames a second). For what takes a number of frames to happen while the view animates.
# The pictures are compared by a checksum of the window's dump: cheap enough
# to see most frames on a busy machine.
e2e_frames() {
  local seen=0 last now deadline=$((SECONDS + 600))
  last=$(e2e_window_sum "$1")
  while [ "$seen" -lt "$2" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "window $1 showed $seen new pictures in 600 s, not $2"
    now=$(e2e_window_sum "$1")
    [ "$now" = "$last" ] || seen=$((seen + 1))
    last=$now
  done
}
e2e_window_sum() { xwd -silent -id "$1" | md5sum; }

# Raises window $1 (another window may lie over it: there is no window
# manager to place them) and saves its contents as PNG file $2. What the
# program redraws once raised may come later: callers wait for the pixels
# they need (e2e_wait_pixel, e2e_still_shot, e2e_wait_for).
e2e_screenshot() {
  xdotool windowraise "$1" || fail "window $1 is gone"
  xwd -silent -id "$1" | convert xwd:- "png:$2" || fail "screenshot of window $1 failed"
}

# Prints "R G B" (0..255) of pixel x=$2, y=$3 (from the top left) of image $1.
e2e_pixel() {
  convert "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- |
    sed -n 's/^0,0: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}

# Fails unless pixel ($2, $3) of image $1 is "R G B" $4.
e2e_expect_pixel() {
  local got
  got=$(e2e_pixel "$1" "$2" "$3")
  [ "$got" = "$4" ] || fail "pixel ($2, $3) is ($got), expected ($4)"
}

# Fails if pixel ($2, $3) of image $1 is "R G B" $4.
e2e_expect_pixel_not() {
  local got
  got=$(e2e_pixel "$1" "$2" "$3")
  [ -n "$got" ] || fail "cannot read pixel ($2, $3)"
  [ "$got" != "$4" ] || fail "pixel ($2, $3) is ($got), expected anything else"
}

# Sends window $1 the window manager's close request (WM_DELETE_WINDOW).
e2e_close() {
  "$CLOSE_WINDOW" "$1" || fail "could not send the close request to window $1"
}

# Waits up to $1 seconds for the program to end and sets E2E_STATUS to its
# exit status. (Not in a command substitution: only this shell can wait.)
e2e_wait_exit() {
  local deadline=$((SECONDS + $1))
  while [ "$SECONDS" -lt "$deadline" ]; do
    if ! kill -0 "$QUILLOW_PID" 2>/dev/null; then
      E2E_STATUS=0
      wait "$QUILLOW_PID" || E2E_STATUS=$?
      QUILLOW_PID=
      return 0
    fi
    sleep 0.1
  done
  fail "the program still runs $1 s after the close request"
}
