# Sourced by the scripts that drive the Windows programs under Wine, after
# they have read their arguments: the end-to-end helpers of tests/e2e/lib.sh
# for a program that runs in Wine, Wine kept quiet, and the prefix's C:
# drive (WINEPREFIX comes from the test's environment).
QUILLOW=wine
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
export WINEDEBUG=-all
drive=$WINEPREFIX/drive_c

# wine_keys WINDOW X Y KEYS COMMAND...: puts the pointer at (X, Y) in WINDOW
# and presses KEYS (one xdotool key list), until COMMAND succeeds; returns 1
# if it has not after 60 s. There is no window manager here, so the keyboard follows the
# pointer, and Wine hands keys to a window only once it has taken in the
# pointer's arrival, which nothing outside the program can see. Keys that
# came too early are lost: they are pressed again until what they do is
# seen. So KEYS must do no harm when pressed twice (Ctrl+S, Return on a
# box, Escape).
wine_keys() {
  local window=$1 x=$2 y=$3 keys=$4 deadline=$((SECONDS + 60))
  shift 4
  while :; do
    xdotool mousemove --sync --window "$window" "$x" "$y" 2>/dev/null || true
    # shellcheck disable=SC2086  # a list of keys
    xdotool key $keys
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
