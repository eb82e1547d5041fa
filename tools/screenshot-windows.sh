#!/bin/sh
# Takes a screenshot of Kelto2000.exe's window under Wine, frame included:
#   tools/screenshot-windows.sh [OUT.png]     (default docs/screenshot-windows.png)
# Runs build-windows/Kelto2000.exe (make windows) in a throwaway Japanese Wine prefix
# (tools/wine-run.sh) on the sample setup file, and cuts the window out of Wine's desktop.
# Needs ImageMagick besides what make windows installs.
set -eu
cd "$(dirname "$0")/.."
out=${1:-docs/screenshot-windows.png}

command -v import >/dev/null 2>&1 || { echo "import is missing: apt-get install imagemagick" >&2; exit 1; }
[ -f build-windows/Kelto2000.exe ] || { echo "build-windows/Kelto2000.exe is missing: make windows" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$(dirname "$out")"
sh tools/wine-run.sh "$work/prefix" sh -c '
  cp examples/WINNT/inf/sysoc.inf "$WINEPREFIX/drive_c/windows/inf/sysoc.inf"
  wine build-windows/Kelto2000.exe &
  # Wine draws its windows inside its desktop, out of reach of X tools: give it time.
  sleep 6
  import -window root "$1"
  wineserver -k' sh "$work/desktop.png"
# The window is all that differs from the desktop's plain colour.
convert "$work/desktop.png" -trim +repage "$out"
echo "$out"
