#!/usr/bin/env bash
# The Windows installer under Wine: a silent install (/S, /D= a folder of the
# test's choosing) puts down the programs, the licence and the notices, the
# Start-menu shortcut and the "Apps & features" entry; the installed
# Quillow.exe shows its main window and closes with status 0; the silent
# uninstall leaves no installed file, no shortcut and no entry behind. The
# default folder is Program Files.
# The portable zip holds the same files (but the uninstaller) in one folder.
#   installer_under_wine.sh INSTALLER ZIP
# Wine's prefix comes from WINEPREFIX (fresh for the test run).
set -euo pipefail
installer=$1
zip=$2
QUILLOW=wine
CLOSE_WINDOW=
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/lib.sh
source "$here/../e2e/lib.sh"
export WINEDEBUG=-all
drive=$WINEPREFIX/drive_c
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillow'
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Quillow.lnk"
expected_files="LICENSE.txt NOTICE.txt Quillow.exe Uninstall.exe notices/FLTK.txt
  notices/GCC-runtime.txt notices/MinGW-w64-runtime.txt notices/libpng.txt notices/zlib.txt
  quillow-export.exe quillow.ico"

CLOSE_WINDOW=$E2E_TMP/close_window
c++ -O1 -o "$CLOSE_WINDOW" "$here/../e2e/CloseWindow.cpp" -lX11 ||
  fail "cannot build the close helper"

# Prints the value of $1 in the uninstall entry, or nothing.
entry() {
  wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}

# Silent uninstall: the uninstaller copies itself away and runs from there,
# so wait for every process of the prefix to end.
uninstall() {
  wine "$1\\Uninstall.exe" /S || fail "the uninstaller failed"
  wineserver -w
}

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
pass "Start-menu shortcut Quillow.lnk"
[ "$(entry DisplayName)" = Quillow ] || fail "uninstall entry DisplayName is '$(entry DisplayName)'"
[ "$(entry DisplayVersion)" = 1.0.0 ] || fail "DisplayVersion is '$(entry DisplayVersion)'"
[ -n "$(entry Publisher)" ] || fail "no Publisher in the uninstall entry"
[ "$(entry DisplayIcon)" = "$dir\\Quillow.exe,0" ] || fail "DisplayIcon is '$(entry DisplayIcon)'"
[ "$(entry UninstallString)" = "\"$dir\\Uninstall.exe\"" ] ||
  fail "UninstallString is '$(entry UninstallString)'"
pass "\"Apps & features\" entry: Quillow 1.0.0, publisher, icon, uninstaller"

# --- The installed program runs.
e2e_start "$dir\\Quillow.exe"
main=$(e2e_find_window "$E2E_TITLE")
pass "the installed Quillow.exe shows \"$E2E_TITLE\""
sleep 1
e2e_close "$main"
e2e_wait_exit 20
[ "$E2E_STATUS" = 0 ] || fail "the installed Quillow.exe ended with status $E2E_STATUS"
pass "the installed Quillow.exe closes with status 0"

# --- Uninstall: nothing left.
uninstall "$dir"
[ ! -e "$unix_dir" ] || fail "left behind: $(cd "$unix_dir" && find . | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the shortcut is left behind"
[ -z "$(entry DisplayName)" ] || fail "the uninstall entry is left behind"
pass "the silent uninstall removes every file, the folder, the shortcut and the entry"

# --- Without /D= the program goes to Program Files.
wine "$installer" /S || fail "the silent install into the default folder failed"
wineserver -w
[ -f "$drive/Program Files/Quillow/Quillow.exe" ] ||
  fail "the default install is not in C:\\Program Files\\Quillow"
uninstall 'C:\Program Files\Quillow'
[ ! -e "$drive/Program Files/Quillow" ] || fail "the default folder is left behind"
pass "by default into C:\\Program Files\\Quillow, removed again"
