#!/usr/bin/env bash
# The Windows installer under Wine: a silent install (/S, /D= a folder of the
# test's choosing) puts down the programs, the README, the licence and the
# notices (every text with CRLF line ends), the catalogues, the Start-menu
# folder (the program with the user's profile as its working folder, the
# README), the "Apps & features" entry and the .quillow association; a
# double-click on a scene (start "" NAME) opens it in the installed
# Quillow.exe; a second install without /D= goes into the first one's
# folder; the silent uninstall while Quillow.exe runs fails and changes
# nothing; started by hand it asks in a box titled as the uninstaller; a
# program started while its confirm page stands open makes it ask again
# before it removes anything; an install into another folder uninstalls the first
# copy, or refuses while that runs; the silent uninstall then leaves no
# installed file, no shortcut, no entry and no association behind by the
# time it returns. The default folder is Program Files. The entry names no
# made-up web address.
# The portable zip holds the same files (but the uninstaller) in one folder.
#   installer_under_wine.sh INSTALLER ZIP
# Wine's prefix comes from WINEPREFIX (fresh for the test run).
set -euo pipefail
installer=$1
zip=$2
CLOSE_WINDOW=
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/windows/wine_lib.sh
source "$here/wine_lib.sh"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillow'
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Quillow"
shortcut=$menu/Quillow.lnk
expected_files="LICENSE.txt NOTICE.txt Quillow.exe README.txt Uninstall.exe notices/FLTK.txt
  notices/GCC-runtime.txt notices/MinGW-w64-runtime.txt notices/libpng.txt notices/zlib.txt
  quillow-export.exe quillow.ico share/locale/en/LC_MESSAGES/quillow.mo"

CLOSE_WINDOW=$E2E_TMP/close_window
c++ -O1 -o "$CLOSE_WINDOW" "$here/../e2e/CloseWindow.cpp" -lX11 ||
  fail "cannot build the close helper"

# Prints the value of $1 in the uninstall entry, or nothing.
entry() {
  wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}

# Silent uninstall of the install in $1 as a user or a deployment tool runs
# it: when it returns, every file but Uninstall.exe itself is gone, and the
# entry too (a running program's file cannot be removed: the uninstaller
# removes it and the folder the moment it ends).
uninstall() {
  local unix
  unix=$(winepath -u "$1")
  wine "$1\\Uninstall.exe" /S || fail "the uninstaller failed"
  local left
  left=$(cd "$unix" 2>/dev/null && find . -type f ! -name Uninstall.exe | tr '\n' ' ' || true)
  [ -z "$left" ] || fail "Uninstall.exe /S returned before the files were gone: $left"
  [ -z "$(entry DisplayName)" ] || fail "Uninstall.exe /S returned before the entry was gone"
  e2e_wait_for 30 test ! -e "$unix" || fail "the uninstaller's folder $1 stays"
}
# The uninstaller's windows, the confirm page and its boxes, newest last
# (NSIS ends the page's title with a space).
uninstaller_title='^Quillow 1\.0\.0 Uninstall *$'
uninstaller_windows() { xdotool search --onlyvisible --name "$uninstaller_title" 2>/dev/null || true; }
# A visible uninstaller window other than those in $1, waited for 120 s.
new_uninstaller_window() {
  local wid=
  e2e_wait_for 120 eval 'wid=$(uninstaller_windows | grep -vxF -e "${1:-none}" | tail -n1) && [ -n "$wid" ]' ||
    fail "no window titled \"Quillow 1.0.0 Uninstall\" after 120 s ($(cd "$unix_dir" 2>/dev/null && ls | tr '\n' ' '))"
  echo "$wid"
}
# Every file but Windows' own and the temporary ones (where an uninstaller
# that runs leaves its copies until the next restart).
snapshot() {
  (cd "$drive" && find . -path ./windows -prune -o -path './users/*/AppData/Local/Temp' -prune \
    -o -path './users/*/Temp' -prune -o -print | sort)
}
# What has come or gone since snapshot $1.
changes() { diff <(echo "$1") <(snapshot) | grep '^[<>]' | tr '\n' ' '; }
association() { wine reg query 'HKCR\.quillow' /ve 2>/dev/null | tr -d '\r' | grep -o 'Quillow.Scene' || true; }

# --- Install into a folder of our choosing.
dir='C:\QuillowTest'  # /D= takes no quotes, so no spaces
unix_dir=$drive/QuillowTest
rm -rf "$unix_dir"
wine "$installer" /S "/D=$dir" || fail "the silent install failed"
wineserver -w
got=$(cd "$unix_dir" && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ')
want=$(echo "$expected_files" | tr -s ' \n' '\n' | sed '/^$/d' | sort | tr '\n' ' ')
[ "$got" = "$want" ] || fail "installed files: $got; expected: $want"
pass "the installer puts down $want"
zipped=$(unzip -Z1 "$zip" | grep -v '/$' | sed 's|^quillow-1.0.0-win64/||' | sort | tr '\n' ' ')
# shellcheck disable=SC2086  # word lists
[ "$(echo $zipped)" = "$(echo ${want/Uninstall.exe /})" ] ||
  fail "the zip holds $zipped"
pass "the zip holds the same files in quillow-1.0.0-win64/"
[ -f "$shortcut" ] || fail "no Start-menu shortcut at $shortcut"
[ "$(find "$menu" -name '*.lnk' | wc -l)" = 2 ] || fail "the Start-menu folder holds: $(ls "$menu")"
strings -el "$shortcut" | grep -qx '%USERPROFILE%' ||
  fail "the shortcut's working folder is not the user's profile: $(strings -el "$shortcut" | tr '\n' ' ')"
pass "Start-menu folder Quillow: the program (working folder %USERPROFILE%) and the README"
for f in $(cd "$unix_dir" && find . -name '*.txt'); do
  lines=$(wc -l <"$unix_dir/$f")
  crlf=$(grep -c $'\r$' "$unix_dir/$f" || true)
  [ "$lines" -gt 0 ] && [ "$crlf" = "$lines" ] || fail "$f: $crlf of $lines lines end in CRLF"
done
pass "every .txt has CRLF line ends"
[ "$(entry DisplayName)" = Quillow ] || fail "uninstall entry DisplayName is '$(entry DisplayName)'"
[ "$(entry DisplayVersion)" = 1.0.0 ] || fail "DisplayVersion is '$(entry DisplayVersion)'"
[ -n "$(entry Publisher)" ] || fail "no Publisher in the uninstall entry"
[ "$(entry DisplayIcon)" = "$dir\\Quillow.exe,0" ] || fail "DisplayIcon is '$(entry DisplayIcon)'"
[ "$(entry UninstallString)" = "\"$dir\\Uninstall.exe\"" ] ||
  fail "UninstallString is '$(entry UninstallString)'"
[ "$(entry InstallLocation)" = "$dir" ] || fail "InstallLocation is '$(entry InstallLocation)'"
[ -z "$(entry URLInfoAbout)" ] || fail "URLInfoAbout is '$(entry URLInfoAbout)'"
size=$(($(entry EstimatedSize)))
kib=$(du -sk "$unix_dir" | cut -f1)
[ "$size" -gt $((kib / 2)) ] && [ "$size" -lt $((kib * 2)) ] ||
  fail "EstimatedSize is $size KiB for a folder of $kib KiB"
pass "\"Apps & features\" entry: Quillow 1.0.0, publisher, icon, uninstaller, location, size $size KiB, no link"

# --- The association: a double-click on a scene with ñ in its name opens it
# in the installed program, which Ctrl+S then saves under the same name.
[ "$(association)" = Quillow.Scene ] || fail ".quillow is not associated with Quillow.Scene"
command=$(wine reg query 'HKCR\Quillow.Scene\shell\open\command' /ve | tr -d '\r' |
  sed -n 's/^ *(Default) *REG_SZ *//p')
[ "$command" = "\"$dir\\Quillow.exe\" \"%1\"" ] || fail "the open command is '$command'"
# The scene lies in the user's own profile (C:\users\José in these tests).
mkdir -p "$drive/users/${USER:?}/Música"
scene="$drive/users/$USER/Música/mi espiral ñ.quillow"
printf '%s\n' '{"format": "quillow-scene", "version": "1.0", "pattern": {"points": 500, "mapping": "plane"}}' >"$scene"
# Wine's start answered "File not found." for this file once in a full run
# (never when the test ran alone): one more try is given for that answer
# only; any other end of the program still fails below.
shown_or_ended() {
  xdotool search --onlyvisible --name "^mi espiral ñ - " >/dev/null 2>&1 ||
    ! kill -0 "$QUILLOW_PID" 2>/dev/null
}
for try in 1 2; do
  E2E_LANG=C.UTF-8 e2e_start cmd /c start "" /wait "C:\\users\\$USER\\Música\\mi espiral ñ.quillow"
  e2e_wait_for 60 shown_or_ended || true
  kill -0 "$QUILLOW_PID" 2>/dev/null && break
  [ "$try" = 1 ] && grep -q 'File not found' "$E2E_TMP/quillow.log" || break
  echo "start said: $(cat "$E2E_TMP/quillow.log"); trying once more"
done
main=$(e2e_find_window "mi espiral ñ - $E2E_TITLE")
e2e_find_window "Paleta de controles" >/dev/null
# Written by the program: every setting, where the file above names two.
saved() { grep -q '"mapping": "plane"' "$scene" && grep -q '"points": 500' "$scene" &&
  grep -q '"density"' "$scene"; }
wine_keys "$main" 400 300 ctrl+s saved || fail "the scene opened by double-click was not saved back: $(cat "$scene")"
pass "start \"\" \"C:\\users\\$USER\\Música\\mi espiral ñ.quillow\" opens the scene in the installed Quillow.exe"

# --- The uninstaller refuses while Quillow.exe runs, and changes nothing.
before=$(snapshot)
status=0
wine "$dir\\Uninstall.exe" /S || status=$?
[ "$status" != 0 ] || fail "the silent uninstall succeeded while Quillow.exe runs"
[ "$(snapshot)" = "$before" ] ||
  fail "the refused uninstall changed files"
[ "$(entry DisplayName)" = Quillow ] && [ "$(association)" = Quillow.Scene ] ||
  fail "the refused uninstall changed the registry"
pass "the silent uninstall while Quillow.exe runs fails (status $status) and leaves everything"
# Started by hand, it asks to close Quillow in a box of its own title;
# Cancel leaves everything.
wine "$dir\\Uninstall.exe" >"$E2E_TMP/uninstall.log" 2>&1 &
uninstaller=$!
box=$(new_uninstaller_window)
uninstaller_ended() { ! kill -0 "$uninstaller" 2>/dev/null; }
wine_keys "$box" 20 20 Escape uninstaller_ended || fail "Escape did not cancel the uninstaller's box"
status=0
wait "$uninstaller" || status=$?
[ "$status" = 2 ] || fail "Cancel in the uninstaller's box ended it with status $status"
[ "$(snapshot)" = "$before" ] || fail "the cancelled uninstall changed files"
pass "by hand, the uninstaller's box \"Quillow 1.0.0 Uninstall\" asks to close Quillow; Cancel changes nothing"
wine taskkill /f /im Quillow.exe >/dev/null 2>&1 || true
wait "$QUILLOW_PID" 2>/dev/null || true
QUILLOW_PID=
wineserver -w

# --- Quillow started while the uninstaller's confirm page stands open: the
# uninstaller asks again before it removes anything.
wine "$dir\\Uninstall.exe" >"$E2E_TMP/uninstall.log" 2>&1 &
uninstaller=$!
confirm=$(new_uninstaller_window)
e2e_start "$dir\\Quillow.exe"
e2e_find_window "$E2E_TITLE" >/dev/null
# Taken once Quillow.exe runs: a starting program may make its own settings
# folder, which is not the uninstaller's doing.
before=$(snapshot)
box=
asked() { box=$(uninstaller_windows | grep -vxF -e "$confirm" | tail -n1) && [ -n "$box" ]; }
# The confirm page's Uninstall button (where NSIS puts it at 96 dpi).
wine_keys "$confirm" 421 337 "" asked || fail "Uninstall on the confirm page brought no question"
[ "$(snapshot)" = "$before" ] || fail "the uninstaller removed files before it asked: $(changes "$before")"
wine_keys "$box" 20 20 Escape uninstaller_ended || fail "Escape did not cancel the uninstaller's question"
status=0
wait "$uninstaller" || status=$?
[ "$status" != 0 ] || fail "the uninstall went on while Quillow.exe runs"
[ "$(snapshot)" = "$before" ] || fail "the refused uninstall changed files: $(changes "$before")"
[ "$(entry DisplayName)" = Quillow ] || fail "the refused uninstall removed the entry"
pass "Quillow started while the confirm page is open: asked before anything is removed; Cancel leaves everything"
wine taskkill /f /im Quillow.exe >/dev/null 2>&1 || true
wait "$QUILLOW_PID" 2>/dev/null || true
QUILLOW_PID=
wineserver -w

# --- A second install without /D= goes into the first one's folder.
wine "$installer" /S || fail "the second install failed"
wineserver -w
[ ! -e "$drive/Program Files/Quillow" ] || fail "the second install went to Program Files"
[ "$(entry InstallLocation)" = "$dir" ] || fail "after the second install InstallLocation is '$(entry InstallLocation)'"
pass "a second install goes into the first one's folder"

# --- An install into another folder uninstalls the first copy first, and
# refuses (status 2, nothing changed) while that copy runs.
other='C:\QuillowOther'
unix_other=$drive/QuillowOther
wine "$installer" /S "/D=$other" || fail "the install into $other failed"
wineserver -w
[ ! -e "$unix_dir" ] || fail "the first copy is left in $dir: $(cd "$unix_dir" && find . | tr '\n' ' ')"
[ -f "$unix_other/Quillow.exe" ] || fail "nothing installed in $other"
[ "$(entry InstallLocation)" = "$other" ] || fail "InstallLocation is '$(entry InstallLocation)'"
pass "an install into another folder uninstalls the first copy"
e2e_start "$other\\Quillow.exe"
e2e_find_window "$E2E_TITLE" >/dev/null
before=$(snapshot)
status=0
wine "$installer" /S "/D=$dir" || status=$?
[ "$status" = 2 ] || fail "the install beside a running copy ended with status $status"
[ "$(snapshot)" = "$before" ] || fail "the refused install changed files"
[ "$(entry InstallLocation)" = "$other" ] || fail "InstallLocation is '$(entry InstallLocation)'"
pass "while the first copy runs, an install elsewhere refuses (status 2) and changes nothing"
wine taskkill /f /im Quillow.exe >/dev/null 2>&1 || true
wait "$QUILLOW_PID" 2>/dev/null || true
QUILLOW_PID=
wineserver -w
wine "$installer" /S "/D=$dir" || fail "the install back into $dir failed"
wineserver -w
[ ! -e "$unix_other" ] && [ "$(entry InstallLocation)" = "$dir" ] || fail "the move back to $dir failed"

# --- The installed program runs.
e2e_start "$dir\\Quillow.exe"
main=$(e2e_find_window "$E2E_TITLE")
pass "the installed Quillow.exe shows \"$E2E_TITLE\""
wine_close "$E2E_TITLE" || fail "the installed Quillow.exe did not close"
e2e_wait_exit 20
[ "$E2E_STATUS" = 0 ] || fail "the installed Quillow.exe ended with status $E2E_STATUS"
pass "the installed Quillow.exe closes with status 0"

# --- Uninstall: nothing left.
uninstall "$dir"
[ ! -e "$unix_dir" ] || fail "left behind: $(cd "$unix_dir" && find . | tr '\n' ' ')"
[ ! -e "$menu" ] || fail "the Start-menu folder is left behind"
[ -z "$(entry DisplayName)" ] || fail "the uninstall entry is left behind"
[ -z "$(association)" ] || fail "the .quillow association is left behind"
wine reg query 'HKCR\Quillow.Scene' >/dev/null 2>&1 && fail "the Quillow.Scene type is left behind"
pass "the silent uninstall removes every file, the folder, the shortcuts, the entry and the association"

# --- Without /D= (and no earlier install) the program goes to Program Files.
wine "$installer" /S || fail "the silent install into the default folder failed"
wineserver -w
[ -f "$drive/Program Files/Quillow/Quillow.exe" ] ||
  fail "the default install is not in C:\\Program Files\\Quillow"
uninstall 'C:\Program Files\Quillow'
[ ! -e "$drive/Program Files/Quillow" ] || fail "the default folder is left behind"
pass "by default into C:\\Program Files\\Quillow, removed again"
