# Sourced by the scripts that drive the Windows programs under Wine, after
# they have read their arguments: the end-to-end helpers of tests/e2e/lib.sh
# for a program that runs in Wine, Wine kept quiet, and the prefix's C:
# drive (WINEPREFIX comes from the test's environment).
QUILLOW=wine
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
export WINEDEBUG=-all
drive=$WINEPREFIX/drive_c

# On the way out every Windows program of the prefix ends too: one that a
# failed script left (an uninstaller waiting for an answer) would keep the
# next script waiting for Wine to wind down.
wine_cleanup() {
  e2e_cleanup
  wineserver -k 2>/dev/null || true
}
trap wine_cleanup EXIT

# wine_keys WINDOW X Y KEYS COMMAND...: clicks at (X, Y) in WINDOW and
# presses KEYS (one xdotool key list), until COMMAND succeeds; returns 1 if
# it has not after 60 s. Wine hands keys to the window it holds active, not
# to the one under the pointer (there is no window manager here), and a
# click makes a window active once the program has taken it in, which
# nothing outside the program can see: keys that came too early went
# elsewhere, and are pressed again until what they do is seen. So KEYS
# must do no harm when pressed twice or to another of the program's
# windows (Ctrl+S, Return on a box, Escape on a box), and (X, Y) must be a
# place where a click does nothing. With KEYS empty, the click alone is
# what is repeated (a button's).
wine_keys() {
  local window=$1 x=$2 y=$3 keys=$4 deadline=$((SECONDS + 60))
  shift 4
  while :; do
    xdotool mousemove --sync --window "$window" "$x" "$y" click 1 2>/dev/null || true
    # shellcheck disable=SC2086  # a list of keys
    [ -z "$keys" ] || xdotool key $keys
    e2e_wait_for 3 "$@" && return 0
    [ "$SECONDS" -lt "$deadline" ] || return 1
  done
}

# wine_ended: the program started last has ended.
wine_ended() { ! kill -0 "$QUILLOW_PID" 2>/dev/null; }

# wine_close TITLE: sends the window titled TITLE the window manager's close
# request (CLOSE_WINDOW, the close helper) until the program ends; returns
# 1 if it has not after 60 s. The window is looked up anew each time: Wine
# may replace a GL window's X window while it sets it up, and a request sent
# to the one it replaces is lost.
wine_close() {
  local deadline=$((SECONDS + 60)) wid
  while :; do
    wid=$(e2e_window_now "$1")
    [ -z "$wid" ] || "$CLOSE_WINDOW" "$wid" 2>/dev/null || true
    e2e_wait_for 3 wine_ended && return 0
    [ "$SECONDS" -lt "$deadline" ] || return 1
  done
}
