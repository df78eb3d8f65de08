#!/usr/bin/env bash
# quillow's command line: --help (-h) and --version print and exit 0; any other
# argument gets one line and status 2; no X display one clear line and
# status 1; a bad scene file at start is told and the program runs on.
#   e2e_command_line.sh QUILLOW CLOSE_WINDOW
set -euo pipefail
QUILLOW=$1
CLOSE_WINDOW=$2
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

# Runs the program with arguments "$@" (no window is ever shown: one that
# starts instead ends by the timeout, status 124); sets STATUS, OUT and ERR.
run() {
  STATUS=0
  timeout 30 "$QUILLOW" "$@" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || STATUS=$?
  OUT=$(cat "$E2E_TMP/out")
  ERR=$(cat "$E2E_TMP/err")
}

expect() {  # status, standard output, standard error, what
  [ "$STATUS" = "$1" ] || fail "$4: status $STATUS, expected $1"
  [ "$OUT" = "$2" ] || fail "$4: printed '$OUT'"
  [ "$ERR" = "$3" ] || fail "$4: said '$ERR'"
  pass "$4"
}

run --version
expect 0 "quillow 1.0" "" "--version"
for help in --help -h; do
  run "$help"
  [ "$STATUS" = 0 ] && [ -z "$ERR" ] || fail "$help: status $STATUS, '$ERR'"
  grep -q '^Usage: quillow \[FILE.quillow\]$' "$E2E_TMP/out" || fail "$help has no usage line"
  pass "$help"
done
run --bogus
expect 2 "" "quillow: unknown option '--bogus' (see --help)" "an unknown option"
run a.quillow b.quillow
expect 2 "" "quillow: one scene file at most, not both 'a.quillow' and 'b.quillow' (see --help)" \
  "two files"
run ""
expect 2 "" "quillow: the scene file's name is empty (see --help)" "an empty name"
# A lone - is standard input's name, never a scene (as in quillow-export).
dash="quillow: '-': scenes are read from files, not from standard input; ./- names a file called - (see --help)"
run -
expect 2 "" "$dash" "a lone -"
run -- -
expect 2 "" "$dash" "a lone - after --"
run --help
grep -q 'a lone - is refused' "$E2E_TMP/out" || fail "--help does not say what a lone - does"
pass "--help says what a lone - does"

STATUS=0
env -u DISPLAY "$QUILLOW" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || STATUS=$?
OUT=$(cat "$E2E_TMP/out") ERR=$(cat "$E2E_TMP/err")
expect 1 "" "quillow: cannot open the X display: DISPLAY is not set (Quillow needs a graphical session)" \
  "no DISPLAY"
STATUS=0
DISPLAY=:9876 "$QUILLOW" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || STATUS=$?
OUT=$(cat "$E2E_TMP/out") ERR=$(cat "$E2E_TMP/err")
expect 1 "" "quillow: cannot open the X display \":9876\" (no X server there, or it refused the connection)" \
  "a display with no server"

# A missing scene at start: the message on standard error and in a dialog,
# and the program runs as usual.
e2e_start "$E2E_TMP/none.quillow"
MAIN=$(e2e_find_window "$E2E_TITLE")
e2e_find_window "Quillow" >/dev/null   # the message's window
grep -qx "quillow: No se puede abrir la escena. $E2E_TMP/none.quillow: no se puede leer (No such file or directory)" \
  "$E2E_TMP/quillow.log" || fail "no message for the missing scene: $(cat "$E2E_TMP/quillow.log")"
pass "a missing scene at start is told"
kill "$QUILLOW_PID"
