#!/bin/sh
# The program on a Wayland desktop without X: under a headless Weston, its window maps at
# the size it was designed for (the banner's 400 pixels wide) and names the desktop entry it
# belongs to, as the compositor is told it on the wire.
#   tests/wayland_test.sh PROGRAM APP_ID SAMPLE_SETUP_FILE
set -eu
program=$1
app_id=$2
sample=$3
work=$(mktemp -d)
chmod 700 "$work"
weston_pid=""
# Run by the trap, which shellcheck does not follow.
# shellcheck disable=SC2317
cleanup() {
  if [ -n "$weston_pid" ]; then kill "$weston_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "wayland test: $*" >&2
  exit 1
}

export XDG_RUNTIME_DIR="$work"
weston --backend=headless-backend.so --socket=kelto --no-config >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 50); do
  [ -S "$work/kelto" ] && break
  sleep 0.1
done
[ -S "$work/kelto" ] || { cat "$work/weston.log" >&2; fail "Weston did not start"; }

mkdir -p "$work/WINNT/inf"
cp "$sample" "$work/WINNT/inf/sysoc.inf"
# The window's own size, without the frame that Qt would draw around it. The program waits
# for its user; it is ended once it has drawn its window, or after 30 seconds.
env -u DISPLAY WINDIR="$work/WINNT" WAYLAND_DISPLAY=kelto QT_QPA_PLATFORM=wayland \
  QT_WAYLAND_DISABLE_WINDOWDECORATION=1 WAYLAND_DEBUG=client \
  "$program" 2>"$work/client.log" &
program_pid=$!
for _ in $(seq 300); do
  grep -q 'wl_surface@[0-9]*\.commit()' "$work/client.log" 2>/dev/null && break
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
sleep 0.5
kill -0 "$program_pid" 2>/dev/null || { tail -20 "$work/client.log" >&2; fail "the program ended"; }
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true

grep -q "xdg_toplevel@[0-9]*\.set_app_id(\"$app_id\")" "$work/client.log" ||
  fail "the window does not name $app_id"
geometry=$(grep -o 'set_window_geometry(0, 0, [0-9]*, [0-9]*)' "$work/client.log" | tail -n 1)
width=$(echo "$geometry" | sed 's/.*(0, 0, \([0-9]*\), \([0-9]*\))/\1/')
height=$(echo "$geometry" | sed 's/.*(0, 0, \([0-9]*\), \([0-9]*\))/\2/')
[ "$width" = 400 ] || fail "the window is ${width:-no} pixels wide, not 400"
[ "${height:-0}" -gt 0 ] || fail "the window has no height"
grep -q "create_buffer(new id wl_buffer@[0-9]*, [0-9]*, $width, $height," "$work/client.log" ||
  fail "nothing was drawn at $width x $height"
echo "wayland test: the window maps at $width x $height as $app_id"
