# Sourced by ./test and ./run: a private X server for GUI tests and
# screenshots. The caller stops it (stop_xvfb) from its EXIT trap.
#   start_xvfb [WIDTHxHEIGHT]   (1600x1200 unless given)
start_xvfb() {
  local fd_file size=${1:-1600x1200}
  fd_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$fd_file" \
    >/dev/null 2>&1 &
  XVFB_PID=$!
  local i
  # A busy machine may take long to start it: 60 s at most.
  for i in $(seq 1 600); do
    [ -s "$fd_file" ] && break
    sleep 0.1
  done
  if [ ! -s "$fd_file" ]; then
    echo "error: Xvfb did not start" >&2
    rm -f "$fd_file"
    return 1
  fi
  export DISPLAY=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"
}

stop_xvfb() {
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
}
