#!/bin/sh
# Installs the Debian packages that one set of the project's commands needs, when any is
# missing:
#   tools/install-deps.sh run    what `make run` needs to build and start the Linux program
#   tools/install-deps.sh test   that and all that `make test` needs besides (the default)
# As root it runs apt-get itself; otherwise through sudo, or it says what to install.
set -eu

set=${1:-test}
case $set in
  run | test) ;;
  *) echo "usage: $0 [run | test]" >&2; exit 2 ;;
esac

# The program: the compiler, CMake and Qt 6 Widgets (qt6-base-dev brings Qt's X11 plugin), the
# font that stands in for the window's Japanese one, and Qt's plugin for a Wayland desktop
# that runs no X server.
run_packages="make cmake g++ qt6-base-dev fonts-ipafont-gothic qt6-wayland"

# The tests.
packages="libgtest-dev"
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
# font, and a headless Wayland compositor.
packages="$packages qt6-gtk-platformtheme fonts-cantarell weston"

if [ "$set" = run ]; then
  packages=$run_packages
else
  packages="$run_packages $packages"
fi

missing=""
for package in $packages; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing="$missing $package"
done
# The locale is for Wine.
has_locale=yes
if [ "$set" = test ]; then
  locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$' || has_locale=no
fi
[ -z "$missing" ] && [ "$has_locale" = yes ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  run=""
elif command -v sudo >/dev/null 2>&1; then
  run="sudo"
else
  if [ "$set" = run ]; then
    echo "Please, as root: apt-get install$missing" >&2
  else
    echo "Please, as root: dpkg --add-architecture i386; apt-get install$missing;" \
      "and generate the locale ja_JP.UTF-8" >&2
  fi
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  # wine32 is a package of the i386 architecture.
  if [ "$set" = test ]; then
    dpkg --print-foreign-architectures | grep -qx i386 || $run dpkg --add-architecture i386
  fi
  $run apt-get update -q
  # shellcheck disable=SC2086
  $run apt-get install -y -q --no-install-recommends $missing
fi
if [ "$has_locale" = no ]; then
  $run sed -i 's/^# *\(ja_JP\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ja_JP\.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' | $run tee -a /etc/locale.gen >/dev/null
  $run locale-gen
fi
