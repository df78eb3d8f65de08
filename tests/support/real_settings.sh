#!/usr/bin/env bash
# The user's real settings, before and after a test run: every file under
# the folders where Quillow and its toolkit keep them, with its size and a
# checksum of its contents. A test that lets the program run in the real
# home (recent scenes, the toolkit's chooser options) changes this list.
#   real_settings.sh record STATE    before the tests
#   real_settings.sh compare STATE   after them; fails on any difference
set -euo pipefail
mode=$1
state=$2

listing() {
  local folder
  for folder in "${XDG_CONFIG_HOME:-$HOME/.config}/quillow" "$HOME/.fltk" \
    "${XDG_DATA_HOME:-$HOME/.local/share}/recently-used.xbel" "$HOME/.recently-used.xbel"; do
    if [ ! -e "$folder" ]; then
      echo "absent $folder"
      continue
    fi
    find "$folder" -printf '%y %s %p\n' | sort
    find "$folder" -type f -print0 | sort -z | xargs -0 -r md5sum
  done
}

case $mode in
  record) listing >"$state" ;;
  compare)
    [ -f "$state" ] || { echo "no record of the settings before the run: $state" >&2; exit 1; }
    if ! diff -u "$state" <(listing) >&2; then
      echo "FAIL: the tests changed the user's real settings (above)" >&2
      exit 1
    fi
    echo "ok: the user's real settings are as they were before the tests"
    ;;
  *) echo "usage: $0 record|compare STATE" >&2; exit 2 ;;
esac
