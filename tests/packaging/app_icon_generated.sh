#!/usr/bin/env bash
# The committed application icons and window-icon pixels are exactly what
# tools/make_app_icon draws now (regenerate_app_icon rewrites them).
#   app_icon_generated.sh MAKE_APP_ICON SOURCE_DIR
set -euo pipefail
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$1" "$tmp/icons" "$tmp/AppIconPixels.cpp"
diff -r "$tmp/icons" "$2/packaging/icons" ||
  { echo "FAIL: packaging/icons is not the generator's output; build regenerate_app_icon" >&2; exit 1; }
cmp "$tmp/AppIconPixels.cpp" "$2/ui/AppIconPixels.cpp" ||
  { echo "FAIL: ui/AppIconPixels.cpp is not the generator's output; build regenerate_app_icon" >&2; exit 1; }
echo "ok: committed icons match the generator"
