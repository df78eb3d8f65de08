#!/usr/bin/env bash
# quillow's command line: --help (-h) and --version print and exit 0; any other
# argument gets one line and status 2; no X display one clear line and
# status 1, each in the user's language; a bad scene file at start is told
# and the program runs on.
#   e2e_command_line.sh QUILLOW CLOSE_WINDOW
set -euo pipefail
QUILLOW=$1
CLOSE_WINDOW=$2
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

# Runs the program with arguments "$@" (no window is ever shown: one that
# starts instead ends by the timeout, status 124) under the language of
# RUN_LANG (LANG alone; unset: the C locale, whose texts are the program's
# own Spanish); sets STATUS, OUT and ERR.
run() {
  STATUS=0
  if [ -n "${RUN_LANG:-}" ]; then
    env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="$RUN_LANG" timeout 30 "$QUILLOW" "$@" \
      >"$E2E_TMP/out" 2>"$E2E_TMP/err" || STATUS=$?
  else
    env -u LANGUAGE LC_ALL=C timeout 30 "$QUILLOW" "$@" \
      >"$E2E_TMP/out" 2>"$E2E_TMP/err" || STATUS=$?
  fi
  OUT=$(cat "$E2E_TMP/out")
  ERR=$(cat "$E2E_TMP/err")
}

expect() {  # status, standard output, standard error, what
  [ "$STATUS" = "$1" ] || fail "$4: status $STATUS, expected $1"
  [ "$OUT" = "$2" ] || fail "$4: printed '$OUT'"
  [ "$ERR" = "$3" ] || fail "$4: said '$ERR'"
  pass "$4"
}

# The command line speaks the user's language, as the windows do: Spanish
# (the program's own texts) under a Spanish or the C locale, English under
# an English one.
for RUN_LANG in "" es_ES.UTF-8 en_US.UTF-8; do
  language=${RUN_LANG:-C}
  run --version
  expect 0 "quillow 1.0" "" "--version ($language)"
  if [ "$RUN_LANG" = en_US.UTF-8 ]; then
    usage='Usage: quillow [FILE.quillow]'
    menu='File > Save'
    lone='a lone - is refused'
    bogus="quillow: unknown option '--bogus' (see --help)"
    two="quillow: one scene file at most, not both 'a.quillow' and 'b.quillow' (see --help)"
    empty="quillow: the scene file's name is empty (see --help)"
    dash="quillow: '-': scenes are read from files, not from standard input; ./- names a file called - (see --help)"
  else
    usage='Uso: quillow [ARCHIVO.quillow]'
    menu='Archivo > Guardar'
    lone='un - solo se rechaza'
    bogus="quillow: opción desconocida «--bogus» (véase --help)"
    two="quillow: un archivo de escena como mucho, no «a.quillow» y «b.quillow» a la vez (véase --help)"
    empty="quillow: el nombre del archivo de escena está vacío (véase --help)"
    dash="quillow: «-»: las escenas se leen de archivos, no de la entrada estándar; ./- nombra un archivo llamado - (véase --help)"
  fi
  for help in --help -h; do
    run "$help"
    [ "$STATUS" = 0 ] && [ -z "$ERR" ] || fail "$help ($language): status $STATUS, '$ERR'"
    grep -qxF "$usage" "$E2E_TMP/out" || fail "$help ($language) has no usage line '$usage': $OUT"
    grep -qF "$menu" "$E2E_TMP/out" || fail "$help ($language) does not name $menu: $OUT"
    # A lone - is standard input's name, never a scene (as in quillow-export).
    grep -qF "$lone" "$E2E_TMP/out" || fail "$help ($language) does not say what a lone - does"
    pass "$help ($language)"
  done
  run --bogus
  expect 2 "" "$bogus" "an unknown option ($language)"
  run a.quillow b.quillow
  expect 2 "" "$two" "two files ($language)"
  run ""
  expect 2 "" "$empty" "an empty name ($language)"
  run -
  expect 2 "" "$dash" "a lone - ($language)"
  run -- -
  expect 2 "" "$dash" "a lone - after -- ($language)"
done

STATUS=0
env -u DISPLAY -u LANGUAGE LC_ALL=C "$QUILLOW" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || STATUS=$?
OUT=$(cat "$E2E_TMP/out") ERR=$(cat "$E2E_TMP/err")
expect 1 "" "quillow: no se puede abrir la pantalla X: DISPLAY no está definida (Quillow necesita una sesión gráfica)" \
  "no DISPLAY"
STATUS=0
env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=en_US.UTF-8 DISPLAY=:9876 "$QUILLOW" \
  >"$E2E_TMP/out" 2>"$E2E_TMP/err" || STATUS=$?
OUT=$(cat "$E2E_TMP/out") ERR=$(cat "$E2E_TMP/err")
expect 1 "" "quillow: cannot open the X display \":9876\" (no X server there, or it refused the connection)" \
  "a display with no server (English)"

# A missing scene at start: the message on standard error and in a dialog,
# and the program runs as usual.
e2e_start "$E2E_TMP/none.quillow"
MAIN=$(e2e_find_window "$E2E_TITLE")
e2e_find_window "Quillow" >/dev/null   # the message's window
grep -qx "quillow: No se puede abrir la escena. $E2E_TMP/none.quillow: no se puede leer (No such file or directory)" \
  "$E2E_TMP/quillow.log" || fail "no message for the missing scene: $(cat "$E2E_TMP/quillow.log")"
pass "a missing scene at start is told"
kill "$QUILLOW_PID"
