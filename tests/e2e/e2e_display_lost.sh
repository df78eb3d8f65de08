#!/usr/bin/env bash
# The X server goes away under the running program (the session ends): the
# program ends within a second, by itself rather than by a signal, with a
# non-zero status and one line naming the display it lost.
#   e2e_display_lost.sh QUILLOW CLOSE_WINDOW
set -euo pipefail
QUILLOW=$1
CLOSE_WINDOW=$2
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tools/xvfb.sh
source "$(dirname "$0")/../../tools/xvfb.sh"

# A server of its own, so that stopping it leaves every other test alone.
start_xvfb || fail "cannot start a private Xvfb"
trap 'stop_xvfb; e2e_cleanup' EXIT
display=$DISPLAY

ulimit -c 0  # a core dump would be a failure, not something to keep
"$QUILLOW" >"$E2E_TMP/out.log" 2>"$E2E_TMP/err.log" &
QUILLOW_PID=$!
MAIN=$(e2e_find_window "$E2E_TITLE")
e2e_frames "$MAIN" 3  # frames are being drawn
kill -0 "$QUILLOW_PID" 2>/dev/null || fail "the program ended before the server was stopped"

kill -KILL "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
XVFB_PID=
# Polled: the program must be gone within 60 s (it ends at once; the bound
# is for a busy machine and the sanitizer build's exit).
ended() { ! kill -0 "$QUILLOW_PID" 2>/dev/null; }
e2e_wait_for 60 ended ||
  { kill -KILL "$QUILLOW_PID"; fail "the program still runs 60 s after the X server went away"; }
status=0
wait "$QUILLOW_PID" || status=$?
QUILLOW_PID=
pass "the program ended on losing the display"

[ "$status" -ne 0 ] || fail "it ended with status 0"
[ "$status" -lt 128 ] || fail "it ended by signal $((status - 128)) (status $status)"
pass "it ended by itself with status $status"

expected="quillow: lost the connection to the X display $display"
[ "$(wc -l <"$E2E_TMP/err.log")" -eq 1 ] || fail "standard error is not one line: $(cat "$E2E_TMP/err.log")"
[ "$(cat "$E2E_TMP/err.log")" = "$expected" ] || fail "standard error is \"$(cat "$E2E_TMP/err.log")\", expected \"$expected\""
pass "it said: $expected"
