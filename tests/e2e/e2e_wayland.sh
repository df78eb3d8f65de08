#!/usr/bin/env bash
# Quillow natively on Wayland: a Weston compositor (Debian's) runs as a
# window of a private X server, and Quillow starts with WAYLAND_DISPLAY set
# and no DISPLAY at all, so it can only be a Wayland client. Its windows must
# appear in the compositor's output and its view draw the pattern on the
# background colour. (Weston's headless back end offers no pointer, which
# FLTK 1.4.5 does not survive: the X11 back end gives one.)
#   e2e_wayland.sh QUILLOW CLOSE_WINDOW
set -euo pipefail
QUILLOW=$1
CLOSE_WINDOW=$2
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tools/xvfb.sh
source "$(dirname "$0")/../../tools/xvfb.sh"
command -v weston >/dev/null || fail "no weston (tools/install-deps installs it)"
start_xvfb 1920x1200 || fail "cannot start a private Xvfb"
WESTON_PID=
trap '[ -z "$WESTON_PID" ] || kill "$WESTON_PID" 2>/dev/null; stop_xvfb; e2e_cleanup' EXIT

export XDG_RUNTIME_DIR=$E2E_TMP/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=x11-backend.so --socket=quillow-test --width=1600 --height=1000 \
  --use-pixman --idle-time=0 >"$E2E_TMP/weston.log" 2>&1 &
WESTON_PID=$!
e2e_wait_for 60 test -S "$XDG_RUNTIME_DIR/quillow-test" ||
  { cat "$E2E_TMP/weston.log" >&2; fail "Weston did not start within 60 s"; }
pass "Weston runs on its own X server"

# The compositor's whole output, as the X server shows it.
output() { xwd -silent -root | convert xwd:- "png:$E2E_TMP/output.png"; }
# How many pixels of the output have colour "R G B", give or take a level
# (EGL rounds 0.7 of 255 up where GLX rounds it down).
count() {
  convert "$E2E_TMP/output.png" -fuzz 1% -fill black +opaque "rgb(${1// /,})" \
    -fill white -opaque "rgb(${1// /,})" -format '%[fx:int(mean*w*h+0.5)]' info:
}
# The view drawn: a large area of background with a pattern in it (its
# red, the sphere's first colours, somewhere).
view_drawn() {
  kill -0 "$QUILLOW_PID" 2>/dev/null || fail "Quillow ended without showing its view in Weston"
  output
  [ "$(count "$E2E_BACKGROUND")" -gt 100000 ] || return 1
  [ "$(convert "$E2E_TMP/output.png" -fuzz 20% -fill black +opaque red -fill white -opaque red \
    -format '%[fx:int(mean*w*h+0.5)]' info:)" -gt 1000 ]
}

output
[ "$(count "$E2E_BACKGROUND")" -lt 1000 ] || fail "the background colour shows before Quillow runs"
# Started by hand: e2e_start wants an X display, which this run must not have.
env -u DISPLAY WAYLAND_DISPLAY=quillow-test LC_ALL=C "$QUILLOW" >"$E2E_TMP/quillow.log" 2>&1 &
QUILLOW_PID=$!
e2e_wait_for 120 view_drawn || fail "no drawn view in Weston's output after 120 s"
kill -0 "$QUILLOW_PID" 2>/dev/null || fail "Quillow ended"
pass "Quillow, a Wayland client only, shows its windows and draws its view"
