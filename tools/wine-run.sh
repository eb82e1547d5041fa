#!/bin/sh
# Runs a command against a new Wine prefix on a virtual screen, then throws both away:
#   tools/wine-run.sh PREFIX COMMAND [ARGUMENT...]
# The prefix is made under a Japanese locale, so that its ANSI code page is 932 as on a
# Japanese Windows 2000, with Wine's virtual desktop (which draws window frames and keeps
# the focus itself, with no window manager) and IPA's proportional Gothic standing in for
# the Windows fonts it lacks. COMMAND sees WINEPREFIX and DISPLAY.
# Needs wine, wine32, fonts-wine, xvfb and the ja_JP.UTF-8 locale (tools/install-deps.sh).
set -eu
[ $# -ge 2 ] || { echo "usage: $0 PREFIX COMMAND [ARGUMENT...]" >&2; exit 2; }
prefix=$1
shift

for tool in wine wineboot wineserver Xvfb; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing: sh tools/install-deps.sh" >&2; exit 1; }
done

rm -rf "$prefix"
mkdir -p "$prefix"
WINEPREFIX=$(cd "$prefix" && pwd)
export WINEPREFIX
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
export WINEDEBUG=-all
# No offer to install Mono or Gecko, which nothing here needs.
export WINEDLLOVERRIDES="mscoree,mshtml="

work=$(mktemp -d)
xvfb_pid=""
# Run by the trap below, which shellcheck does not follow.
# shellcheck disable=SC2317
cleanup() {
  wineserver -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work" "$WINEPREFIX"
}
trap cleanup EXIT
# A signal ends the script through its exit, so that the clean-up runs then too.
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# shellcheck source=tools/xvfb.sh
. "$(dirname "$0")/xvfb.sh"
start_xvfb "$work" || exit 1

wineboot -i >/dev/null 2>&1
wineserver -w
# Debian's Wine does not find its own fonts (fonts-wine) where it looks; in the prefix's
# font folder it does. Without Marlett, the caption's close box shows an "r".
cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
# The program is made for Windows 2000: the prefix says it is one (GetVersion 5.0).
wine reg add 'HKCU\Software\Wine' /v Version /d win2k /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
for face in 'ＭＳ Ｐゴシック' 'MS PGothic' 'ＭＳ Ｕ Ｉゴシック' 'MS UI Gothic'; do
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d IPAPGothic /f >/dev/null 2>&1
done
for face in 'ＭＳ ゴシック' 'MS Gothic'; do
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d IPAGothic /f >/dev/null 2>&1
done
wineserver -w

# In the background, so that a signal is taken at once rather than when the command ends.
status=0
"$@" &
wait $! || status=$?
exit "$status"
