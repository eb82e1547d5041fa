#!/bin/sh
# Installs the Debian packages that building, running and testing need, when any is missing.
# As root it runs apt-get itself; otherwise through sudo, or it says what to install.
set -eu

packages="make cmake g++ qt6-base-dev libgtest-dev fonts-ipafont-gothic"
# The sanitizer and fuzz build (libFuzzer and the sanitizer runtimes come with
# libclang-rt-14-dev, which clang does not pull in) and the benchmarks: the window's meter
# watches the X server draw through its DAMAGE extension.
packages="$packages clang libclang-rt-14-dev libbenchmark-dev libxcb-damage0-dev"
# The Windows build and its tests: mingw-w64 (win32 threads), 32-bit Wine with its own fonts,
# a virtual screen, and the Japanese locale that gives Wine's prefix the code page 932.
packages="$packages g++-mingw-w64-i686-win32 wine wine32:i386 fonts-wine xvfb xauth locales"
# The Debian package and its test: dpkg-shlibdeps (dpkg-dev) finds the libraries it depends on
# in the files that `file` tells CPack are programs; the desktop entry's and AppStream entry's
# validators. Then make lint (clang-tidy, shellcheck) and make format, which take the files
# to check from git.
packages="$packages dpkg-dev file desktop-file-utils appstream clang-tidy clang-format git"
packages="$packages shellcheck"
# Real Windows volumes for the tests that find an installation by themselves: NTFS images
# through ntfs-3g, FAT32 images made with mkfs.vfat and mounted with fusefat.
packages="$packages ntfs-3g fusefat dosfstools"
# The window under a real desktop: GTK's platform theme with its dark Adwaita and GNOME's
# font, and a headless Wayland compositor with Qt's Wayland plugin.
packages="$packages qt6-gtk-platformtheme fonts-cantarell qt6-wayland weston"

missing=""
for package in $packages; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing="$missing $package"
done
locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$' && has_locale=yes || has_locale=no
[ -z "$missing" ] && [ "$has_locale" = yes ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  run=""
elif command -v sudo >/dev/null 2>&1; then
  run="sudo"
else
  echo "Please, as root: dpkg --add-architecture i386; apt-get install$missing;" \
    "and generate the locale ja_JP.UTF-8" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  # wine32 is a package of the i386 architecture.
  dpkg --print-foreign-architectures | grep -qx i386 || $run dpkg --add-architecture i386
  $run apt-get update -q
  # shellcheck disable=SC2086
  $run apt-get install -y -q --no-install-recommends $missing
fi
if [ "$has_locale" = no ]; then
  $run sed -i 's/^# *\(ja_JP\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ja_JP\.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' | $run tee -a /etc/locale.gen >/dev/null
  $run locale-gen
fi
