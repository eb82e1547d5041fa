#!/bin/sh
# Takes a screenshot of the program's window, frame included, on a virtual screen:
#   tools/screenshot.sh [OUT.png]     (default docs/screenshot.png)
# The environment may choose more:
#   SCREEN=WIDTHxHEIGHT   the screen's size (1024x768)
#   THEME=dark            GTK's dark Adwaita with Cantarell 11, as a GNOME desktop sets them
#   KEYS="Tab Tab Return" keys pressed first (xdotool's names); the shot is then of the window
#                         that has the keyboard, here the restore prompt (the buttons take
#                         the focus in the order 1, 3, 2, so one Tab and Return would exit)
#   READ_ONLY=1           the sample setup file without write permission, for the warning
# Runs build/kelto2000 on a throwaway copy of the sample Windows folder under Xvfb, framed by
# openbox. openbox draws the same title-bar buttons on every window, whatever the window
# allows, so it is set to show what the program asks for: the icon, the caption and the
# close box, as a window manager that follows the window's hints shows them.
# Needs the packages xvfb, openbox, imagemagick and xdotool, and a built program (make build).
set -eu
cd "$(dirname "$0")/.."
out=${1:-docs/screenshot.png}

for tool in Xvfb openbox import xdotool; do
  command -v "$tool" >/dev/null 2>&1 ||
    { echo "$tool is missing: apt-get install xvfb openbox imagemagick xdotool" >&2; exit 1; }
done
[ -x build/kelto2000 ] || { echo "build/kelto2000 is missing: make build" >&2; exit 1; }

work=$(mktemp -d)
pids=""
cleanup() {
  for pid in $pids; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/WINNT/inf" "$work/openbox"
cp examples/WINNT/inf/sysoc.inf "$work/WINNT/inf/"
[ -z "${READ_ONLY:-}" ] || chmod a-w "$work/WINNT/inf/sysoc.inf"
cat >"$work/openbox/rc.xml" <<'XML'
<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><name>Clearlooks</name><titleLayout>NLC</titleLayout></theme>
</openbox_config>
XML

. tools/xvfb.sh
start_xvfb "$work" "${SCREEN:-1024x768}" || exit 1
pids="$pids $xvfb_pid"
display=$DISPLAY
DISPLAY=$display openbox --config-file "$work/openbox/rc.xml" >/dev/null 2>&1 &
pids="$pids $!"
sleep 1
if [ "${THEME:-}" = dark ]; then
  mkdir -p "$work/config/gtk-3.0"
  printf '[Settings]\ngtk-font-name=Cantarell 11\n' >"$work/config/gtk-3.0/settings.ini"
  export XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
  export XDG_CURRENT_DESKTOP=GNOME
fi
DISPLAY=$display WINDIR="$work/WINNT" build/kelto2000 >/dev/null 2>&1 &
pids="$pids $!"

window=""
for _ in $(seq 50); do
  window=$(DISPLAY=$display xdotool search --name '^Kelto! 2000$' 2>/dev/null | head -n 1) || true
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { echo "the window did not appear" >&2; exit 1; }
sleep 1
for key in ${KEYS:-}; do
  DISPLAY=$display xdotool key "$key"
  sleep 0.5
done
[ -z "${KEYS:-}" ] || window=$(DISPLAY=$display xdotool getactivewindow)
mkdir -p "$(dirname "$out")"
DISPLAY=$display import -frame -window "$window" "$out"
echo "$out"
