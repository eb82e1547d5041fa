#!/bin/sh
# The Debian package as a machine receives it: built by CPack from a build folder, unpacked with
# dpkg -x into a scratch root, and each file checked where the desktop looks for it; the
# desktop entry and the AppStream entry go through their validators, and the packaged program
# is started.
# Usage: package_test.sh BUILD_DIR APP_ID
set -eu
build=$1
app_id=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

if ! cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  exit 1
fi
set -- "$scratch"/out/*.deb
{ [ $# -eq 1 ] && [ -f "$1" ]; } || { echo "FAIL: CPack made not one package but: $*" >&2; exit 1; }
deb=$1
root=$scratch/root
dpkg -x "$deb" "$root"
desktop=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
manual=$root/usr/share/man/man1/kelto2000.1.gz
program=$root/usr/bin/kelto2000

# The control fields: the package's name, place and version, and what it needs installed.
field() { dpkg-deb -f "$deb" "$1"; }
version=$(field Version)
[ "$(field Package)" = kelto2000 ] || fail "package name: $(field Package)"
[ "$(field Section)" = utils ] || fail "section: $(field Section)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture: $(field Architecture)"
[ "$(basename "$deb")" = "kelto2000_${version}_$(field Architecture).deb" ] || fail "file name: $deb"
field Maintainer | grep -Eq '^[^<]+ <[^@> ]+@[^> ]+>$' || fail "maintainer: $(field Maintainer)"
field Homepage | grep -q '^https://' || fail "homepage: $(field Homepage)"
field Description | grep -qF 'inf\sysoc.inf' || fail "description: $(field Description)"
for needed in fonts-ipafont-gothic libqt6widgets6 libqt6gui6 libqt6core6; do
  field Depends | tr ',' '\n' | grep -Eq "^ *$needed( |\$)" || fail "Depends lacks $needed: $(field Depends)"
done
# A Wayland desktop without X needs Qt's Wayland plugin.
field Recommends | tr ',' '\n' | grep -Eq "^ *qt6-wayland( |\$)" ||
  fail "Recommends lacks qt6-wayland: $(field Recommends)"

# Every file the package holds, and nothing else: no headers, libraries or tests.
(cd "$root" && find . -type f -o -type l) | sort >"$scratch/files"
sort >"$scratch/expected" <<EOF
./usr/bin/kelto2000
./usr/share/applications/$app_id.desktop
./usr/share/doc/kelto2000/changelog.gz
./usr/share/doc/kelto2000/copyright
./usr/share/icons/hicolor/16x16/apps/kelto2000.png
./usr/share/icons/hicolor/256x256/apps/kelto2000.png
./usr/share/icons/hicolor/32x32/apps/kelto2000.png
./usr/share/icons/hicolor/48x48/apps/kelto2000.png
./usr/share/man/man1/kelto2000.1.gz
./usr/share/metainfo/$app_id.metainfo.xml
EOF
diff -u "$scratch/expected" "$scratch/files" >&2 || fail "the package's files differ from the list above"

# The program: executable, stripped, naming its desktop entry, and able to start from the
# package, as the offscreen platform shows: it waits in its window until the time-out ends it.
{ [ -f "$program" ] && [ -x "$program" ]; } || fail "$program is not an executable file"
! grep -q -a -F .debug_info "$program" || fail "the program keeps its debugging information"
grep -q -a -F "$app_id" "$program" || fail "the program does not name its desktop entry $app_id"
status=0
env -u WINDIR QT_QPA_PLATFORM=offscreen timeout 3 "$program" >"$scratch/run.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$scratch/run.log" >&2; fail "the packaged program ended with $status"; }

# The desktop entry: valid (hints are allowed), and naming the program and icon installed.
if ! desktop-file-validate "$desktop" >"$scratch/desktop.log" 2>&1 ||
  grep -Eq ': (error|warning):' "$scratch/desktop.log"; then
  fail "desktop-file-validate: $(cat "$scratch/desktop.log")"
fi
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Exec)" = kelto2000 ] || fail "Exec=$(entry Exec)"
[ "$(entry Icon)" = kelto2000 ] || fail "Icon=$(entry Icon)"
[ "$(entry Categories)" = 'Utility;System;' ] || fail "Categories=$(entry Categories)"
[ "$(entry Name)" = 'Kelto! 2000' ] || fail "Name=$(entry Name)"
[ -n "$(entry 'Comment\[ja\]')" ] || fail "no Japanese Comment"
# The window's class, as the window system is told it, so that a task bar finds the entry.
[ "$(entry StartupWMClass)" = kelto2000 ] || fail "StartupWMClass=$(entry StartupWMClass)"

# The icons: PNG files, each exactly the size of its folder in the icon theme.
for size in 16 32 48 256; do
  icon=$root/usr/share/icons/hicolor/${size}x$size/apps/kelto2000.png
  # The signature's letters, the first chunk's name, then width and height, big-endian: one
  # argument a byte.
  # shellcheck disable=SC2046
  set -- $(od -A n -t u1 -j 1 -N 23 "$icon" 2>/dev/null)
  if [ $# -ne 23 ] || [ "$1$2$3" != 807871 ] || [ "${12}${13}${14}${15}" != 73726882 ]; then
    fail "$icon is not a PNG file"
    continue
  fi
  shift 15
  width=$(($1 << 24 | $2 << 16 | $3 << 8 | $4))
  height=$(($5 << 24 | $6 << 16 | $7 << 8 | $8))
  [ "$width x $height" = "$size x $size" ] || fail "$icon is $width x $height pixels"
done

# The AppStream entry: valid without the network, about this package's program and version.
if ! appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" 2>&1; then
  fail "appstreamcli validate: $(cat "$scratch/appstream.log")"
fi
grep -q "<id>$app_id</id>" "$metainfo" || fail "the AppStream id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the AppStream entry does not launch $app_id.desktop"
grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$metainfo" ||
  fail "the AppStream entry has no release $version"
grep -q "<binary>kelto2000</binary>" "$metainfo" || fail "the AppStream entry provides no binary"

# The manual page and the changelog: compressed as Debian does (gzip -9n: flags, time and the
# file's name all empty). The page is filled in with this version; the changelog's newest
# entry is this version's.
changelog=$root/usr/share/doc/kelto2000/changelog.gz
for compressed in "$manual" "$changelog"; do
  gzip -t "$compressed" 2>/dev/null || fail "$compressed is not gzip data"
  [ "$(od -A n -t u1 -j 3 -N 5 "$compressed" | tr -s ' ')" = ' 0 0 0 0 0' ] ||
    fail "the gzip header of $compressed keeps a name or a time"
done
gzip -dc "$changelog" >"$scratch/changelog" 2>/dev/null || true
logged=$(dpkg-parsechangelog -l "$scratch/changelog" -S Version 2>&1 || true)
[ "$logged" = "$version" ] || fail "the changelog's newest entry is not $version: $logged"
if gzip -dc "$manual" >"$scratch/kelto2000.1" 2>/dev/null; then
  grep -q "^\.TH KELTO2000 1 .*$version" "$scratch/kelto2000.1" || fail "the manual page's title"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT FILES; do
    grep -q "^\.SH $section\$" "$scratch/kelto2000.1" || fail "the manual page has no $section"
  done
fi
! grep -l '@[A-Z_]*@' "$metainfo" "$scratch/kelto2000.1" 2>/dev/null || fail "unfilled @NAME@ above"

grep -q 'Copyright (c) 2026 Wexo. All rights reserved.' "$root/usr/share/doc/kelto2000/copyright" ||
  fail "the copyright file holds no copyright notice"

if [ "$failures" -ne 0 ]; then
  echo "$failures checks of the package failed" >&2
  exit 1
fi
echo "package $(basename "$deb"): every check passed"
