#!/bin/sh
# Installs the Debian packages that building, running and testing need, when any is missing.
# As root it runs apt-get itself; otherwise through sudo, or it says what to install.
set -eu

packages="make cmake g++ qt6-base-dev libgtest-dev fonts-ipafont-gothic"
# The sanitizer and fuzz build (libFuzzer and the sanitizer runtimes come with
# libclang-rt-14-dev, which clang does not pull in) and the benchmark.
packages="$packages clang libclang-rt-14-dev libbenchmark-dev"
# The Debian package and its test: dpkg-shlibdeps (dpkg-dev) finds the libraries it depends on,
# and the desktop entry's and AppStream entry's validators. Then make lint and make format.
packages="$packages dpkg-dev desktop-file-utils appstream clang-tidy clang-format"

missing=""
for package in $packages; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing="$missing $package"
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
  run=""
elif command -v sudo >/dev/null 2>&1; then
  run="sudo"
else
  echo "Please install these packages as root: apt-get install$missing" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$run apt-get update -q
# shellcheck disable=SC2086
$run apt-get install -y -q --no-install-recommends $missing
