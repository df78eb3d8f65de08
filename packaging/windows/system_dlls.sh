#!/usr/bin/env bash
# Fails unless every program given imports only DLLs that every 64-bit
# Windows has (the compiler's runtime, winpthreads and FLTK must be linked
# in statically). Prints each program's DLLs.
#   system_dlls.sh PROGRAM.exe...
set -euo pipefail
system_dlls='^(KERNEL32|USER32|GDI32|OPENGL32|GLU32|COMCTL32|WS2_32|OLE32|OLEAUT32|SHELL32|ADVAPI32|COMDLG32|IMM32|msvcrt|gdiplus)\.dll$|^WINSPOOL\.DRV$'
status=0
for exe in "$@"; do
  dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\tDLL Name: //p' | sort -u)
  [ -n "$dlls" ] || { echo "FAIL: $(basename "$exe"): no DLL imports found" >&2; status=1; continue; }
  others=$(grep -v -i -E "$system_dlls" <<<"$dlls" || true)
  if [ -n "$others" ]; then
    echo "FAIL: $(basename "$exe") needs DLLs that Windows does not have:" $others >&2
    status=1
  else
    echo "ok: $(basename "$exe") imports only system DLLs:" $dlls
  fi
done
exit $status
