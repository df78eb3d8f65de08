#!/usr/bin/env bash
# Files that are no scene, as a user may hand them over: a FIFO, a socket,
# a device, a folder, a picture renamed .quillow, an empty file. quillow-export
# --scene refuses each within a second with one line and writes nothing;
# (pointing to the manual's list of scene keys); `quillow FILE` tells each on one line, draws its start-up view and stays
# responsive (a FIFO used to block it in open() before its window was drawn).
#   e2e_strange_files.sh QUILLOW CLOSE_WINDOW QUILLOW_EXPORT
set -euo pipefail
QUILLOW=$1
CLOSE_WINDOW=$2
QUILLOW_EXPORT=$3
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

cd "$E2E_TMP"
mkfifo fifo.quillow
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' socket.quillow
mkdir folder.quillow
printf '\x89PNG\r\n\x1a\n\0\0\0\rIHDR[[[[[[[[[[[[[[[[[[[[[[[[' >picture.quillow
: >empty.quillow

# name, then the reason told (the viewer runs in the C locale: its texts as
# written, Spanish), then quillow-export's (English)
cases=(
  "$E2E_TMP/fifo.quillow|es una tubería con nombre (FIFO), no un archivo|it is a named pipe (FIFO), not a file"
  "$E2E_TMP/socket.quillow|es un socket, no un archivo|it is a socket, not a file"
  "/dev/zero|es un dispositivo, no un archivo|it is a device, not a file"
  "$E2E_TMP/folder.quillow|es una carpeta, no un archivo|it is a folder, not a file"
  "$E2E_TMP/picture.quillow|no es un archivo JSON|not a JSON file"
  "$E2E_TMP/empty.quillow|vacío|empty"
)

for c in "${cases[@]}"; do
  IFS='|' read -r file spanish english <<<"$c"
  start=$(date +%s%N)
  status=0
  # A read that waits on the FIFO (no writer) or the device would never end:
  # the timeout's status 124, not the refusal's 2.
  timeout 60 "$QUILLOW_EXPORT" --scene "$file" -o out.png 2>err || status=$?
  elapsed=$((($(date +%s%N) - start) / 1000000))
  [ "$status" = 2 ] || fail "quillow-export --scene $file: status $status"
  [ "$(wc -l <err)" = 1 ] || fail "quillow-export --scene $file said: $(cat err)"
  grep -qx "quillow-export: --scene: $file: $english (see SCENE FILES in man quillow)" err ||
    fail "quillow-export --scene $file said: $(cat err)"
  [ ! -e out.png ] || fail "quillow-export --scene $file wrote out.png"
  pass "quillow-export --scene $file: refused in $elapsed ms"

  e2e_start "$file"
  MAIN=$(e2e_find_window "$E2E_TITLE")
  e2e_find_window "Quillow" >/dev/null # the message's window
  e2e_wait_drawn "$MAIN" "$E2E_TMP/shot.png" 1100 60
  [ "$(cat "$E2E_TMP/quillow.log")" = "quillow: No se puede abrir la escena. $file: $spanish" ] ||
    fail "quillow $file said: $(cat "$E2E_TMP/quillow.log")"
  kill -0 "$QUILLOW_PID" 2>/dev/null || fail "quillow $file ended"
  pass "quillow $file: told, and the view is drawn"
  kill "$QUILLOW_PID"
  wait "$QUILLOW_PID" 2>/dev/null || true
  QUILLOW_PID=
done
