#!/bin/sh
# The window under GTK's dark Adwaita with Cantarell 11 as the desktop's font, as a GNOME
# desktop gives them to Qt through its GTK platform theme, against the same window under
# Qt's default theme:
#   tests/window_theme_test.sh TEST_PROGRAM
set -eu
program=$1
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config/gtk-3.0"
printf '[Settings]\ngtk-font-name=Cantarell 11\n' >"$work/config/gtk-3.0/settings.ini"

env -u QT_QPA_PLATFORMTHEME -u GTK_THEME KELTO_THEME_MODE=reference KELTO_THEME_DIR="$work" \
  sh "$here/under_xvfb.sh" 1024x768 "$program"
env KELTO_THEME_MODE=compare KELTO_THEME_DIR="$work" XDG_CONFIG_HOME="$work/config" \
  QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark XDG_CURRENT_DESKTOP=GNOME \
  sh "$here/under_xvfb.sh" 1024x768 "$program"
