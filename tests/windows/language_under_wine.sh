#!/usr/bin/env bash
# Quillow.exe's language under Wine, the installed layout (the catalogues in
# share\locale beside the program): the palette's title is English under an
# English Windows display language with no language variable in the
# program's environment, and under LANG=en_US.UTF-8; it is the written
# Spanish under a Spanish display language and under LC_ALL=C.
#   language_under_wine.sh STAGED_QUILLOW_EXE
# Wine's prefix comes from WINEPREFIX; Wine takes its display language from
# the Unix locale it is started under.
set -euo pipefail
quillow_exe=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/windows/wine_lib.sh
source "$here/wine_lib.sh"
exe=$(winepath -w "$quillow_exe")

# run_case WHAT TITLE WINE_LOCALE WINDOWS_VARIABLES: starts Quillow.exe
# through cmd, which first sets exactly WINDOWS_VARIABLES (and clears the
# other language variables that Wine copied from the Unix environment),
# and expects the palette titled TITLE.
run_case() {
  local what=$1 title=$2 locale=$3 vars=$4 setting="" v
  for v in LANGUAGE LC_ALL LC_MESSAGES LANG; do setting+="set $v=&& "; done
  for v in $vars; do setting+="set $v&& "; done
  env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$locale" \
    wine cmd /c "$setting start \"\" /wait \"$exe\"" >"$E2E_TMP/quillow.log" 2>&1 &
  QUILLOW_PID=$!
  main=$(e2e_find_window "$E2E_TITLE")
  e2e_find_window "$title" >/dev/null
  pass "$what: the palette is \"$title\""
  wine taskkill /f /im Quillow.exe >/dev/null 2>&1 || true
  wait "$QUILLOW_PID" 2>/dev/null || true
  QUILLOW_PID=
  wineserver -w
}

run_case "English Windows, no language variable" "Control palette" en_US.UTF-8 ""
run_case "Spanish Windows, no language variable" "Paleta de controles" es_ES.UTF-8 ""
run_case "Spanish Windows, LANG=en_US.UTF-8" "Control palette" es_ES.UTF-8 "LANG=en_US.UTF-8"
run_case "English Windows, LC_ALL=C" "Paleta de controles" en_US.UTF-8 "LC_ALL=C"
run_case "Spanish Windows, LANGUAGE=en_GB" "Control palette" es_ES.UTF-8 "LANGUAGE=en_GB"
