# shellcheck shell=sh
# Sourced by the scripts that need a virtual screen:
#   start_xvfb WORK_DIR [WIDTHxHEIGHT]
#                          starts Xvfb (1024 x 768 unless given) on a free display, exports
#                          DISPLAY and leaves the server's process id in $xvfb_pid for the
#                          caller to end.
start_xvfb() {
  # Xvfb picks a free display and tells its number.
  Xvfb -displayfd 3 -screen 0 "${2:-1024x768}x24" -nolisten tcp 3>"$1/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    [ -s "$1/display" ] && break
    sleep 0.1
  done
  if [ ! -s "$1/display" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
    echo "Xvfb did not start" >&2
    return 1
  fi
  DISPLAY=:$(cat "$1/display")
  export DISPLAY
}
