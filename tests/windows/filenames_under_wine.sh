#!/usr/bin/env bash
# File names outside ASCII under Wine, through both programs. For each name
# of the table (spaces; ñ ú Á, inside the ANSI code page; ł Ω 漢字, outside
# it; a folder Música; the user's own profile, C:\users\José\Música):
#   - quillow-export.exe --scene NAME -o OTHER.svg --families TABLE.csv reads
#     the scene and writes exactly those two names (seen from Linux), and no
#     other file appears in the folder;
#   - Quillow.exe NAME opens the scene, and Ctrl+S (save to the open scene's
#     own name) replaces exactly that file with the viewer's whole scene;
# a scene that does not exist is named unmangled in both programs' errors,
# and closing the main window after that start-up error dialog ends
# Quillow.exe; --help and /? print both programs' help, Quillow.exe's on
# cmd's console too; without a console its errors show in a message box.
#   filenames_under_wine.sh QUILLOW_EXE EXPORT_EXE
# Wine's prefix comes from WINEPREFIX.
set -euo pipefail
quillow_exe=$1
export_exe=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/windows/wine_lib.sh
source "$here/wine_lib.sh"
# Wine reads the Unix command line in the Unix locale's character set; the
# program's texts stay the written ones under C.
export LC_ALL=C.UTF-8 E2E_LANG=C.UTF-8
# The user's own profile folder (C:\users\José in the Windows tests).
profile=users/${USER:?}
[ -d "$drive/$profile" ] || fail "no profile folder C:\\${profile//\//\\}"
rm -rf "$drive/nombres" "$drive/$profile/Música"

# A scene that differs from the start-up one (a plane of 500 points).
scene_text='{"format": "quillow-scene", "version": "1.0", "pattern": {"points": 500, "mapping": "plane"}}'

# folder (under C:\, Unix form) | scene's base name | other names' stem
cases=(
  "nombres/ascii|my spiral with spaces|picture with spaces"
  "nombres/latin|mi espiral ñ ú Á|imagen ñ ú Á"
  "nombres/beyond|espiral ł Ω 漢字|imagen ł Ω 漢字"
  "nombres/Música|mi espiral ñ|imagen ñ"
  "$profile/Música|mi espiral ñ|imagen ñ"
)

listing() { (cd "$1" && find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort | tr '\n' '|'); }

for c in "${cases[@]}"; do
  IFS='|' read -r folder scene other <<<"$c"
  dir=$drive/$folder
  win_dir="C:\\${folder//\//\\}"
  mkdir -p "$dir"
  printf '%s\n' "$scene_text" >"$dir/$scene.quillow"

  # --- quillow-export.exe
  out=$(wine "$export_exe" --scene "$win_dir\\$scene.quillow" -o "$win_dir\\$other.svg" \
    --families "$win_dir\\$other.csv" 2>&1) || fail "quillow-export.exe failed for '$scene': $out"
  want=$(printf '%s\n' "$other.csv" "$other.svg" "$scene.quillow" | LC_ALL=C sort | tr '\n' '|')
  [ "$(listing "$dir")" = "$want" ] ||
    fail "in $folder quillow-export.exe left: $(listing "$dir") (expected $want)"
  grep -q '^<svg' "$dir/$other.svg" || fail "'$other.svg' is no SVG"
  head -n1 "$dir/$other.csv" | grep -q , || fail "'$other.csv' is no table"
  pass "quillow-export.exe reads '$folder/$scene.quillow', writes '$other.svg' and '$other.csv'"

  # --- Quillow.exe: opens the scene named on its command line (the title
  # names it, unchanged); Ctrl+S writes it back under that very name, now
  # with every setting (the file above names only two).
  e2e_start "$quillow_exe" "$win_dir\\$scene.quillow"
  main=$(e2e_find_window "$scene - $E2E_TITLE")
  e2e_find_window "Paleta de controles" >/dev/null
  grep -q . "$E2E_TMP/quillow.log" && fail "Quillow.exe complained: $(cat "$E2E_TMP/quillow.log")"
  saved() { grep -q '"density"' "$dir/$scene.quillow" &&
    grep -q '"points": 500' "$dir/$scene.quillow" && grep -q '"mapping": "plane"' "$dir/$scene.quillow"; }
  wine_keys "$main" 400 300 ctrl+s saved || fail "Ctrl+S did not save '$folder/$scene.quillow' whole: $(cat "$dir/$scene.quillow")"
  [ "$(listing "$dir")" = "$want" ] ||
    fail "after Ctrl+S the folder $folder holds: $(listing "$dir") (expected $want)"
  kill "$QUILLOW_PID"
  wait "$QUILLOW_PID" 2>/dev/null || true
  QUILLOW_PID=
  pass "Quillow.exe opens '$folder/$scene.quillow' and saves it under the same name"
done

# --- A scene that does not exist: its name, as typed, in the error.
missing='C:\nombres\no está ł 漢字.quillow'
status=0
out=$(wine "$export_exe" --scene "$missing" -o 'C:\nombres\x.svg' 2>&1) || status=$?
[ "$status" = 2 ] || fail "quillow-export.exe gave status $status for a missing scene"
grep -qF "$missing: cannot read it" <<<"$out" || fail "quillow-export.exe said: $out"
pass "quillow-export.exe names the missing scene as typed: $out"
e2e_start "$quillow_exe" "$missing"
# The viewer tells it in the user's language (Spanish or English here).
e2e_wait_for 60 grep -qF -e "$missing: no se puede leer" -e "$missing: cannot read it" \
  "$E2E_TMP/quillow.log" ||
  fail "Quillow.exe said: $(cat "$E2E_TMP/quillow.log")"
pass "Quillow.exe names the missing scene as typed: $(cat "$E2E_TMP/quillow.log")"

# --- After that start-up error dialog, closing the main window ends the
# program: Return dismisses the dialog, Alt+F4 closes the main window.
dialog=$(e2e_find_window Quillow)
wine_keys "$dialog" 20 20 Return e2e_no_window Quillow ||
  fail "Return did not dismiss the error dialog"
main=$(e2e_find_window "$E2E_TITLE")
wine_keys "$main" 300 300 alt+F4 wine_ended || fail "Alt+F4 did not end Quillow.exe"
e2e_wait_exit 20
[ "$E2E_STATUS" = 0 ] || fail "Quillow.exe ended with status $E2E_STATUS"
pass "after the start-up error dialog, Alt+F4 on the main window ends Quillow.exe (status 0)"

# --- --help and /? print the help; a wrong option is refused on one line.
for ask in --help '/?'; do
  out=$(wine "$quillow_exe" "$ask" 2>&1) || fail "Quillow.exe $ask failed: $out"
  grep -q '^Uso: quillow \[ARCHIVO.quillow\]' <<<"$out" || fail "Quillow.exe $ask printed: $out"
  out=$(wine "$export_exe" "$ask" 2>&1) || fail "quillow-export.exe $ask failed: $out"
  grep -q 'Usage: quillow-export' <<<"$out" || fail "quillow-export.exe $ask printed: $out"
done
pass "--help and /? print the help of both programs"

# --- From a console (cmd in a terminal, here a pseudo-terminal made by
# script): Quillow.exe, a GUI program given no standard streams, prints its
# help on cmd's console. A wrong option started without any console (start,
# as Explorer starts it) is shown in a message box, and the status is 2.
exe=$(winepath -w "$quillow_exe")
for ask in --help '/?'; do
  out=$(timeout 120 script -qec "wine cmd /c $(printf '%q' "$exe") '$ask'" /dev/null |
    sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' | tr -d ' \r') || true
  # Wine's console draws the spaces as cursor moves, dropped here with them.
  # Under LC_ALL=C.UTF-8 the program speaks its own Spanish.
  grep -q 'Uso:quillow\[ARCHIVO.quillow\]' <<<"$out" ||
    fail "cmd /c Quillow.exe $ask showed on its console: $out"
done
pass "cmd /c Quillow.exe --help (and /?) prints the help on cmd's console"
wine cmd /c start "" /wait "$exe" --no-such-option >"$E2E_TMP/start.log" 2>&1 &
QUILLOW_PID=$!
box=$(e2e_find_window Quillow)
wine_keys "$box" 20 20 Return wine_ended || fail "Return did not close the box"
e2e_wait_exit 20
[ "$E2E_STATUS" = 2 ] || fail "Quillow.exe --no-such-option without a console: status $E2E_STATUS"
pass "without a console a wrong option is shown in a message box (status 2)"
status=0
out=$(wine "$quillow_exe" --no-such-option 2>&1) || status=$?
[ "$status" = 2 ] && [ "$(wc -l <<<"$out")" = 1 ] ||
  fail "Quillow.exe --no-such-option: status $status, said: $out"
pass "Quillow.exe refuses a wrong option in one line: $out"
