#!/usr/bin/env bash
# What both programs tell a Windows user, under Wine as the user José:
#   - in a console (cmd in a pseudo-terminal made by script), text outside
#     ASCII reads as written (C:\users\José\Música\ñ), from both programs;
#   - Quillow.exe /? started without a console shows its help in a box;
#   - the system's reason comes in the user's language ("Ruta no encontrada",
#     "Acceso denegado" on a Spanish Windows), and a scene held open by
#     another program is "in use by another program" (quillow-export.exe),
#     "en uso por otro programa" / "in use by another program" (Quillow.exe);
#   - quillow-export.exe's refusal of a scene points to README.txt, which has
#     the section SCENE FILES;
#   - a scene whose path is over 260 characters is read, drawn and saved;
#   - the settings live in %APPDATA%\Quillow (an older folder named after
#     the placeholder domain is moved there), and a scene opened by a
#     relative path is remembered once, absolute, with backslashes.
#   messages_under_wine.sh QUILLOW_EXE STAGED_QUILLOW_EXE EXPORT_EXE HOLD_FILE_EXE README_TXT
# Wine's prefix comes from WINEPREFIX.
set -euo pipefail
quillow_exe=$1
staged_exe=$2
export_exe=$3
hold_exe=$4
readme=$5
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/windows/wine_lib.sh
source "$here/wine_lib.sh"
export LC_ALL=C.UTF-8 E2E_LANG=C.UTF-8
profile=users/${USER:?}
[ -d "$drive/$profile" ] || fail "no profile folder C:\\${profile//\//\\}"
work=$drive/mensajes
rm -rf "$work" "$drive/$profile/Música"
mkdir -p "$work" "$drive/$profile/Música"
scene_text='{"format": "quillow-scene", "version": "1.0", "pattern": {"points": 500, "mapping": "plane"}}'

# Ends the program started last and every dialog it left, then waits for
# Wine to wind down, unless told that another Windows program (the one that
# holds a scene open) is meant to go on running: wineserver -w would wait
# for that one too.
stop() {
  kill "$QUILLOW_PID" 2>/dev/null || true
  wine taskkill /f /im "$(basename "$1")" >/dev/null 2>&1 || true
  wait "$QUILLOW_PID" 2>/dev/null || true
  QUILLOW_PID=
  [ "${2:-}" = others-running ] || wineserver -w
}

# --- A console: cmd in a pseudo-terminal. Wine's console draws spaces as
# cursor moves, dropped here with them.
on_console() {
  timeout 120 script -qec "wine cmd /c $*" /dev/null | sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' |
    tr -d ' \r' || true
}
missing="C:\\users\\$USER\\Música\\ñ.quillow"
want=$(tr -d ' ' <<<"$missing")
out=$(on_console "$(printf '%q' "$(winepath -w "$export_exe")")" --scene "$(printf '%q' "$missing")")
grep -qF "$want" <<<"$out" || fail "quillow-export.exe wrote on the console: $out"
pass "quillow-export.exe writes $missing on a console as written"
out=$(on_console "$(printf '%q' "$(winepath -w "$quillow_exe")")" "$(printf '%q' "--$missing")")
grep -qF -- "--$want" <<<"$out" || fail "Quillow.exe wrote on the console: $out"
pass "Quillow.exe writes its refusal of --$missing on a console as written"

# --- Without a console, /? shows the help in a message box.
wine cmd /c start "" /wait "$(winepath -w "$quillow_exe")" '/?' >"$E2E_TMP/start.log" 2>&1 &
QUILLOW_PID=$!
box=$(e2e_find_window Quillow)
wine_keys "$box" 20 20 Return wine_ended || fail "Return did not close the help box"
e2e_wait_exit 20
[ "$E2E_STATUS" = 0 ] || fail "Quillow.exe /? without a console: status $E2E_STATUS"
pass "Quillow.exe /? without a console shows the help in a message box (status 0)"

# --- The system's reason in the user's language, on a Spanish Windows: a
# scene in a folder that does not exist, a picture where a folder is.
# (quillow-export.exe's own words stay English.)
spanish() { env -u LC_ALL LANG=es_ES.UTF-8 wine "$@" 2>&1 || true; }
out=$(spanish "$export_exe" --scene 'C:\mensajes\no hay\escena.quillow' -o 'C:\mensajes\x.svg')
grep -qF 'escena.quillow: cannot read it (Ruta no encontrada)' <<<"$out" ||
  fail "a scene in a missing folder: $out"
mkdir -p "$work/carpeta.svg"
out=$(spanish "$export_exe" -o 'C:\mensajes\carpeta.svg')
grep -qF "cannot write 'C:\mensajes\carpeta.svg': Acceso denegado" <<<"$out" ||
  fail "a picture where a folder is: $out"
pass "the system's reasons in Spanish: Ruta no encontrada, Acceso denegado"

# --- A scene held open by another program, in Spanish and in English (the
# staged program, with its catalogue).
printf '%s\n' "$scene_text" >"$work/bloqueada.quillow"
wine "$hold_exe" 'C:\mensajes\bloqueada.quillow' 600 >"$E2E_TMP/hold.log" 2>&1 &
hold_pid=$!
e2e_wait_for 60 grep -q held "$E2E_TMP/hold.log" || fail "hold_file did not hold the scene: $(cat "$E2E_TMP/hold.log")"
out=$(wine "$export_exe" --scene 'C:\mensajes\bloqueada.quillow' -o 'C:\mensajes\x.svg' 2>&1 || true)
grep -qF 'bloqueada.quillow: cannot read it (in use by another program)' <<<"$out" ||
  fail "quillow-export.exe said of a locked scene: $out"
pass "quillow-export.exe: $out"
for c in "es_ES.UTF-8|no se puede leer (en uso por otro programa)" \
  "en_US.UTF-8|cannot read it (in use by another program)"; do
  IFS='|' read -r lang said <<<"$c"
  E2E_LANG=$lang e2e_start "$staged_exe" 'C:\mensajes\bloqueada.quillow'
  e2e_wait_for 60 grep -qF "bloqueada.quillow: $said" "$E2E_TMP/quillow.log" ||
    fail "under $lang Quillow.exe said: $(cat "$E2E_TMP/quillow.log")"
  pass "under $lang a locked scene is: $(cat "$E2E_TMP/quillow.log")"
  stop "$staged_exe" others-running
done
kill "$hold_pid" 2>/dev/null || true
wine taskkill /f /im hold_file.exe >/dev/null 2>&1 || true
wait "$hold_pid" 2>/dev/null || true
wineserver -w

# --- quillow-export.exe's refusal of a scene points to README.txt.
printf '%s\n' '{"format": "quillow-scene", "version": "1.0", "pattern": {"points": 7}}' >"$work/mala.quillow"
status=0
out=$(wine "$export_exe" --scene 'C:\mensajes\mala.quillow' -o 'C:\mensajes\x.svg' 2>&1) || status=$?
[ "$status" = 2 ] || fail "quillow-export.exe gave status $status for a bad scene: $out"
grep -qF '(see SCENE FILES in README.txt)' <<<"$out" || fail "quillow-export.exe said: $out"
grep -q '^SCENE FILES' "$readme" && grep -q '^pattern\.points' "$readme" ||
  fail "README.txt has no SCENE FILES section listing the keys"
pass "a bad scene points to README.txt's SCENE FILES, which lists the keys"

# --- A path over 260 characters: read by both programs, saved by the viewer.
long=$work
win_long='C:\mensajes'
for i in 1 2 3 4 5 6; do
  part="carpeta larga número $i con un nombre de muchas letras ñ"
  long=$long/$part
  win_long=$win_long\\$part
done
mkdir -p "$long"
printf '%s\n' "$scene_text" >"$long/escena ñ.quillow"
win_scene="$win_long\\escena ñ.quillow"
[ "${#win_scene}" -gt 260 ] || fail "the long path has only ${#win_scene} characters"
out=$(wine "$export_exe" --scene "$win_scene" -o "$win_long\\imagen ñ.svg" 2>&1) ||
  fail "quillow-export.exe failed on a path of ${#win_scene} characters: $out"
grep -q '^<svg' "$long/imagen ñ.svg" || fail "no SVG written at the long path"
e2e_start "$quillow_exe" "$win_scene"
main=$(e2e_find_window "escena ñ - $E2E_TITLE")
wine_keys "$main" 400 300 ctrl+s grep -q '"density"' "$long/escena ñ.quillow" ||
  fail "Ctrl+S did not save the scene at the long path"
stop "$quillow_exe"
pass "a scene at a path of ${#win_scene} characters is read, drawn and saved"

# --- The settings: %APPDATA%\Quillow, moved from the older folder; a scene
# opened by a relative path is kept absolute, once.
roaming=$drive/$profile/AppData/Roaming
rm -rf "$roaming/Quillow" "$roaming/quillow.example.org"
mkdir -p "$roaming/quillow.example.org"
printf '%s\n' "$scene_text" >"$work/escena ñ.quillow"
printf '; FLTK preferences file format 1.0\n; vendor: quillow.example.org\n; application: quillow\n\n[.]\n\n[./recent scenes]\n\n1:C:/mensajes/escena ñ.quillow\n2:C:/mensajes/otra.quillow\n' \
  >"$roaming/quillow.example.org/quillow.prefs"
cd "$work"
e2e_start "$quillow_exe" 'escena ñ.quillow'
cd - >/dev/null
main=$(e2e_find_window "escena ñ - $E2E_TITLE")
prefs=$roaming/Quillow/quillow.prefs
e2e_wait_for 30 grep -q 'escena' "$prefs" 2>/dev/null || fail "no settings in %APPDATA%\\Quillow"
stop "$quillow_exe"
[ ! -e "$roaming/quillow.example.org" ] || fail "the older settings folder is left"
recent=$(sed -n '/^\[.*recent scenes\]/,/^\[/p' "$prefs" | grep '^[0-9]:' | tr -d '\r')
want_recent=$(printf '1:C:\\mensajes\\escena ñ.quillow\n2:C:\\mensajes\\otra.quillow')
# (FLTK writes a backslash doubled and a byte outside ASCII as \ooo)
unescaped=$(perl -pe 's/\\(\\|[0-7]{3})/$1 eq "\\" ? "\\" : chr(oct($1))/ge' <<<"$recent")
[ "$unescaped" = "$want_recent" ] ||
  fail "the recent scenes are: $recent"
pass "settings moved to %APPDATA%\\Quillow; recent scenes: $(tr '\n' ' ' <<<"$recent")"
